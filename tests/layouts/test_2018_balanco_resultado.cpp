// The result, control-account, placeholder and trial-balance files of the
// 2018 balance run (REP, COM, DDA, BAC), on diaries of test entities.

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

// The tests post rows for two entities, run one writer and compare the whole output file, line by
// line, with records rebuilt from padded fields. A test must therefore post its rows before
// calling the writer, and it must expect the trailer, whose number follows the last record's. The
// accounts and entities set up here are shared, while amounts belong to the single test, so an
// account without rows has no effect on the expected files.
class BalancoResultado : public BaseBalanco2018 {
protected:
    void SetUp() override {
        // The second number is the organ the records carry (55 and 56). The third appears in the
        // COM record as "07".
        entidade(90, 55, 7);
        entidade(91, 56, 8);
        conta(QStringLiteral("411100000"), QStringLiteral("Receita Teste"), QStringLiteral("F"));
        conta(QStringLiteral("311100000"), QStringLiteral("Despesa Teste"), QStringLiteral("F"));
        conta(QStringLiteral("111110100"), QStringLiteral("Caixa Teste"), QStringLiteral("F"));
        conta(QStringLiteral("211110100"), QStringLiteral("Fornecedores Teste"), QStringLiteral("P"));
        conta(QStringLiteral("631100000"), QStringLiteral("Resultado Teste"), QStringLiteral("F"));
    }
    static QDate d(int m, int dia) { return QDate(2018, m, dia); }
};

TEST_F(BalancoResultado, RepWritesTheYearsResultAndEquityOfTheWholeRunPerEntity) {
    // The third argument is a kind of movement, not a month: rows dated May, June, March and April
    // all use 5. The expected files treat 0 as the opening balance, 5 as movement of the year, and
    // 31 and 33 as closing rows.
    lancamento(90, QStringLiteral("411100000"), 5, d(5, 10), "0", "1000");
    lancamento(90, QStringLiteral("311100000"), 5, d(5, 10), "1200", "0");
    lancamento(90, QStringLiteral("111110100"), 0, d(1, 1), "5000", "0");
    lancamento(91, QStringLiteral("211110100"), 0, d(1, 1), "0", "3000");
    lancamento(90, QStringLiteral("631100000"), 5, d(6, 1), "0", "100");
    // Outside the sums: a later year, an intra-entity account (fifth digit 2).
    lancamento(90, QStringLiteral("411100000"), 5, QDate(2019, 1, 2), "0", "999");
    conta(QStringLiteral("111120100"), QStringLiteral("Caixa Intra"), QStringLiteral("F"));
    // Counted, it would raise the assets from 5000,00 to 5777,00 and show up in the equity.
    lancamento(90, QStringLiteral("111120100"), 0, d(1, 1), "777", "0");

    // Increases 1000,00, decreases 1200,00: result "02", 200,00. Assets 5000,00
    // above liabilities 3000,00: "01"; equity 5000 - 3000 - 100 = 1900,00.
    const auto registro = [](int orgao, int seq) {
        // The result is written without a sign, its direction carried by the code before it: 1000
        // - 1200 gives "02" and 200,00. The equity pair is expected twice with the same figures.
        return QStringLiteral("10") + N(orgao, 2) + QStringLiteral("2018") + QStringLiteral("02") +
               Vl(QStringLiteral("200,00")) + QStringLiteral("01") + Vl(QStringLiteral("1900,00")) +
               QStringLiteral("01") + Vl(QStringLiteral("1900,00")) + N(seq, 6);
    };
    quarv::gen::escreverREP_BAL(gerador(QStringLiteral("90,91")));
    // Both records hold identical amounts because the sums run over 90 and 91 together; just the
    // organ and the number differ.
    EXPECT_EQ(linhas(QStringLiteral("REP2018.txt")), (QStringList{registro(55, 1), registro(56, 2), trailer(51, 3)}));

    // One entity alone: its own rows only; no row of group 3 counts as zero.
    quarv::gen::escreverREP_BAL(gerador(QStringLiteral("91")));
    // The revenue and expense rows belong to 90, so the result here is 0,00, and a zero result is
    // coded "02", not "01". Equity is 0 - 3000 and, unlike the result, keeps its minus sign beside
    // the code "02".
    EXPECT_EQ(linhas(QStringLiteral("REP2018.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("56") + QStringLiteral("2018") + QStringLiteral("02") +
                               Vl(QStringLiteral("0,00")) + QStringLiteral("02") + Vl(QStringLiteral("-3000,00")) +
                               QStringLiteral("02") + Vl(QStringLiteral("-3000,00")) + N(1, 6),
                           trailer(51, 2)}));
}

TEST_F(BalancoResultado, ComWritesTheControlAccountsOfTheYearAndReportsANegativeBalance) {
    conta(QStringLiteral("711100000"), QStringLiteral("Controle A"), QStringLiteral("F"));
    conta(QStringLiteral("712100000"), QStringLiteral("Controle B"), QStringLiteral("F"));
    // Account A covers the three kinds of movement: 300 opening, 200 debited in the year, 50
    // credited at closing, which leaves 300 + 200 - 50 = 450,00.
    lancamento(90, QStringLiteral("711100000"), 0, d(1, 1), "300", "0");
    lancamento(90, QStringLiteral("711100000"), 5, d(3, 1), "200", "0");
    lancamento(90, QStringLiteral("711100000"), 31, d(12, 31), "0", "50");
    // With a credit and no opening, the balance ends at 0 - 80 = -80,00, which is what triggers
    // the log entry. Were the next row of entity 91 included, it would be -90,00.
    lancamento(90, QStringLiteral("712100000"), 5, d(6, 1), "0", "80");
    lancamento(91, QStringLiteral("712100000"), 5, d(6, 1), "0", "10");  // another entity

    quarv::gen::escreverCOM_BAL(gerador(QStringLiteral("90")));
    const auto registro = [](const char* titulo, const char* tipo, const char* anterior, const char* inscricao,
                             const char* baixa, const char* atual, int seq) {
        // The two fixed 0,00 amounts are columns that no row of this test fills.
        return QStringLiteral("10") + QStringLiteral("55") + QStringLiteral("07") + QStringLiteral("2018") +
               S(QString::fromLatin1(titulo), 200) + QString::fromLatin1(tipo) + Vl(QString::fromLatin1(anterior)) +
               Vl(QString::fromLatin1(inscricao)) + Vl(QStringLiteral("0,00")) + Vl(QString::fromLatin1(baixa)) +
               Vl(QStringLiteral("0,00")) + Vl(QString::fromLatin1(atual)) + N(seq, 6);
    };
    // The credit of 80 is expected as -80,00 in the inscricao column, not as 80,00 in baixa; the
    // closing credit of account A is what lands in baixa.
    EXPECT_EQ(linhas(QStringLiteral("COM2018.txt")),
              (QStringList{registro("Controle A", "01", "300,00", "200,00", "50,00", "450,00", 1),
                           registro("Controle B", "02", "0,00", "-80,00", "0,00", "-80,00", 2), trailer(288, 3)}));
    // The negative balance is reported but the record is still written, so the file and the log
    // must both be checked.
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("B.COM.00001")});
    // The logged line is that of account B, the second record of the file, not the position of the
    // entry in the log.
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("2"));
    EXPECT_EQ(campoLog(1, "Arquivo"), QStringLiteral("COM2018.txt"));
    EXPECT_TRUE(campoLog(1, "problema").endsWith(QStringLiteral("Conta contábil: 712100000")));
}

TEST_F(BalancoResultado, DdaHoldsOneEmptyRecord) {
    // No rows are posted here, yet the file still gets a record ahead of its trailer.
    quarv::gen::escreverDDA_BAL(gerador(QStringLiteral("90")));
    // This record starts with "00", not with the "10" of the other files. Numeric fields are
    // filled with zeros and text fields with blanks, so their widths still count towards the line
    // length.
    QString vazio = QStringLiteral("00") + QStringLiteral("00") + N(0, 15) + B(100) + QStringLiteral("0") + N(0, 14) +
                    B(100) + QStringLiteral("0") + QStringLiteral("00000000") + B(15) + QStringLiteral("0");
    for (int i = 0; i < 19; ++i)
        vazio += Vl(QStringLiteral("0,00"));
    EXPECT_EQ(linhas(QStringLiteral("DDA2018.txt")), (QStringList{vazio + N(1, 6), trailer(504, 2)}));
}

TEST_F(BalancoResultado, BacWritesEachAccountsTrialBalanceWithItsNatures) {
    lancamento(90, QStringLiteral("111110100"), 0, d(1, 1), "100", "0");
    lancamento(90, QStringLiteral("111110100"), 5, d(4, 1), "40", "10");
    // The closing credit of 130 goes to the closing columns and brings the account to 100 + 40 -
    // 10 - 130 = 0.
    lancamento(90, QStringLiteral("111110100"), 33, d(12, 31), "0", "130");
    lancamento(90, QStringLiteral("211110100"), 5, d(4, 1), "0", "150");
    lancamento(90, QStringLiteral("411100000"), 5, d(4, 1), "0", "20");
    // Another entity's rows on the same account are not the run's.
    lancamento(91, QStringLiteral("111110100"), 5, d(4, 1), "999", "0");

    quarv::gen::escreverBAC_BAL(gerador(QStringLiteral("90")));
    const auto registro = [](const char* conta, const char* atributo, const char* titulo, const char* inicial,
                             const char* natIni, const char* nd, const char* nc, const char* ed, const char* ec,
                             const char* final_, const char* natFim, int seq) {
        // Eight amounts are 15 wide here, against the default width used in the other files. The
        // record comes to 261 characters, and the trailer's 253 is that less two for the type and
        // six for the number.
        return QStringLiteral("10") + N(QString::fromLatin1(conta), 30) + QString::fromLatin1(atributo) +
               S(QString::fromLatin1(titulo), 100) + Vl(QString::fromLatin1(inicial), 15) + QString::fromLatin1(natIni) +
               Vl(QString::fromLatin1(nd), 15) + Vl(QString::fromLatin1(nc), 15) + Vl(QStringLiteral("0,00"), 15) +
               Vl(QStringLiteral("0,00"), 15) + Vl(QString::fromLatin1(ed), 15) + Vl(QString::fromLatin1(ec), 15) +
               Vl(QString::fromLatin1(final_), 15) + QString::fromLatin1(natFim) + N(seq, 6);
    };
    // Amounts are unsigned and the letter gives the side: 150,00 "C" for a credit balance, while a
    // zero balance takes "D" at either end. The records follow account order, and the set-up
    // accounts 311100000 and 631100000 have no rows and so no record. The attribute does not
    // follow the letter given to conta() alone: 111110100 and 411100000 both have "F" but expect
    // "1" and "0".
    EXPECT_EQ(linhas(QStringLiteral("BAC2018.txt")),
              (QStringList{registro("111110100", "1", "Caixa Teste", "100,00", "D", "40,00", "10,00", "0,00", "130,00",
                                    "0,00", "D", 1),
                           registro("211110100", "2", "Fornecedores Teste", "0,00", "D", "0,00", "150,00", "0,00",
                                    "0,00", "150,00", "C", 2),
                           registro("411100000", "0", "Receita Teste", "0,00", "D", "0,00", "20,00", "0,00", "0,00",
                                    "20,00", "C", 3),
                           trailer(253, 4)}));
    EXPECT_TRUE(codigos().isEmpty());
}

}  // namespace
