// The permanent-asset file of the 2018 balance run (APC), on a test entity's
// diary.

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

// Posts a small diary for entity 90 and compares the whole APC file with lines rebuilt by a local
// lambda. Accounts come first, then their entries, then the writer runs. The account's third
// argument decides whether it is a permanent asset, and the entry's kind helps decide the column
// its amount lands in.
class BalancoAtivo : public BaseBalanco2018 {
protected:
    void SetUp() override { entidade(90, 55, 7); }
};

TEST_F(BalancoAtivo, ApcWritesPermanentCreditsPerKindDatedByTheirOpeningBalance) {
    conta(QStringLiteral("112510100"), QStringLiteral("Créditos a Longo Prazo"), QStringLiteral("P"));
    conta(QStringLiteral("115610000"), QStringLiteral("Estoques Permanentes"), QStringLiteral("P"));
    conta(QStringLiteral("111110100"), QStringLiteral("Caixa Teste"), QStringLiteral("F"));
    const QDate d(2018, 6, 1);
    // An entry of kind 0 is the opening balance; it dates the record 2017, whereas the account
    // without one gets 2018.
    lancamento(90, QStringLiteral("112510100"), 0, QDate(2018, 1, 1), "500", "0");
    lancamento(90, QStringLiteral("112510100"), 5, d, "200", "0");
    lancamento(90, QStringLiteral("112510100"), 4, d, "0", "100");
    lancamento(90, QStringLiteral("112510100"), 6, d, "0", "30");
    // The closing entry (kind 33) brings the current balance to zero.
    lancamento(90, QStringLiteral("112510100"), 33, QDate(2018, 12, 31), "0", "570");
    // 1156: kind 4 is an entry, never a receipt.
    lancamento(90, QStringLiteral("115610000"), 4, d, "80", "0");
    lancamento(90, QStringLiteral("111110100"), 5, d, "999", "0");  // financial: not a permanent asset

    quarv::gen::escreverAPC_BAL(gerador(QStringLiteral("90")));
    const auto registro = [](const char* ano, const char* titulo, const char* tipo, const char* ant,
                             const char* insc, const char* rec, const char* canc, const char* atual, int seq) {
        // Six amounts of 13 characters bring the record to 296, the trailer's width; the fifth
        // amount is fixed at 0,00.
        return QStringLiteral("10") + QStringLiteral("55") + QStringLiteral("07") + QString::fromLatin1(ano) +
               S(QString::fromUtf8(titulo), 200) + QString::fromLatin1(tipo) + Vl(QString::fromLatin1(ant)) +
               Vl(QString::fromLatin1(insc)) + Vl(QString::fromLatin1(rec)) + Vl(QString::fromLatin1(canc)) +
               Vl(QStringLiteral("0,00")) + Vl(QString::fromLatin1(atual)) + N(seq, 6);
    };
    EXPECT_EQ(linhas(QStringLiteral("APC2018.txt")),
              (QStringList{registro("2017", "Créditos a Longo Prazo", "01", "500,00", "200,00", "100,00", "30,00",
                                    "0,00", 1),
                           registro("2018", "Estoques Permanentes", "04", "0,00", "80,00", "0,00", "0,00", "80,00", 2),
                           trailer(288, 3)}));
    EXPECT_TRUE(codigos().isEmpty());
}

}  // namespace
