// The balance-sheet file of the 2018 balance run (BLP) and its completion of
// the opening rows: added once, in one transaction under the entity's diary
// lock, nothing changed when it fails.

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

class BalancoBlp : public BaseBalanco2018 {
protected:
    void SetUp() override {
        entidade(90, 55, 7);
        entidade(91, 56, 8);
        executa(QStringLiteral("update tabempresa set travadiario = '2018-06-30' where empresa = 90"));
        conta(QStringLiteral("111110100"), QStringLiteral("Caixa Teste"), QStringLiteral("F"));
        conta(QStringLiteral("113100000"), QStringLiteral("Creditos Teste"), QStringLiteral("F"));
        // Opening row of 237110100 only; 631710000 moved in March.
        lancamento(90, QStringLiteral("111110100"), 0, QDate(2018, 1, 1), "1000", "0");
        lancamento(90, QStringLiteral("113100000"), 5, QDate(2018, 4, 1), "0", "50");
        lancamento(90, QStringLiteral("237110100"), 0, QDate(2018, 1, 1), "0", "500");
        lancamento(90, QStringLiteral("631710000"), 5, QDate(2018, 3, 10), "0", "120");
    }
    int aberturasNovas(int ug) {
        return umValor(QStringLiteral("select count(*) from condia_tce where ug = ? and ie = 0 and datae = "
                                      "'2018-01-01' and (debit = 0.01 or credi = 0.01)"),
                       {quarv::db::val(ug)})
            .toInt();
    }
    int linhasDiario() { return umValor(QStringLiteral("select count(*) from condia_tce")).toInt(); }
    QString trava(int empresa) {
        return umValor(QStringLiteral("select travadiario from tabempresa where empresa = ?"),
                       {quarv::db::val(empresa)});
    }
};

TEST_F(BalancoBlp, WritesTheBalancesByEntryAndAccountTypeAfterAddingTheMissingOpeningRowsOnce) {
    const QString travaAntes = trava(90);
    ASSERT_FALSE(travaAntes.isEmpty());
    const int antes = linhasDiario();
    quarv::gen::escreverBLP_BAL(gerador(QStringLiteral("90")));

    // Three accounts without an opening row: a cancelling pair each.
    EXPECT_EQ(linhasDiario(), antes + 6);
    EXPECT_EQ(aberturasNovas(90), 6);
    EXPECT_EQ(umValor(QStringLiteral("select sum(debit - credi) from condia_tce where ug = 90 and balco in "
                                     "('237110200', '631100000') ")),
              QStringLiteral("0"));
    EXPECT_EQ(trava(90), travaAntes);
    EXPECT_EQ(trava(91), QString());

    // 237110100: -500,00 less 631710000's -120,00 is -380,00, written 380,00
    // for the liabilities; its opening balance -500,00 as 500,00.
    const auto registro = [](const char* tl, const char* tc, const char* anterior, const char* atual, int seq) {
        return QStringLiteral("10") + QString::fromLatin1(tl) + QString::fromLatin1(tc) +
               Vl(QString::fromLatin1(anterior)) + Vl(QString::fromLatin1(atual)) + N(seq, 6);
    };
    const QStringList esperado{registro("01", "01", "1000,00", "1000,00", 1), registro("01", "02", "0,00", "-50,00", 2),
                               registro("02", "01", "0,00", "120,00", 3), registro("02", "08", "500,00", "380,00", 4),
                               trailer(30, 5)};
    EXPECT_EQ(linhas(QStringLiteral("BLP2018.txt")), esperado);
    ASSERT_EQ(codigos(), QStringList{QStringLiteral("B.BLP.00001")});
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("2"));
    EXPECT_TRUE(campoLog(1, "problema").endsWith(
        QStringLiteral("Tipo do lançamento: 01 - Ativo, Tipo de Conta: 02 - Realizável")));
    EXPECT_TRUE(campoLog(1, "solucao").contains(QStringLiteral("(*) É descontado da conta \"237110100\"")));

    // A second run adds nothing and writes the same file.
    quarv::gen::escreverBLP_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhasDiario(), antes + 6);
    EXPECT_EQ(linhas(QStringLiteral("BLP2018.txt")), esperado);
    EXPECT_EQ(trava(90), travaAntes);
}

TEST_F(BalancoBlp, AFailedCompletionChangesNothingRestoresTheLockAndIsAnError) {
    // The fourth account's insert fails after three pairs were written.
    {
        // The owner of the tables creates it: the module's user cannot.
        quarv::db::ConnectionParams dono = base.dm().Conexao.params();
        dono.user = QStringLiteral("SYSDBA");
        quarv::db::Connection admin(dono);
        admin.open();
        admin.execute(QStringLiteral("create trigger teste_falha for condia_tce active before insert position 5 as "
                                     "begin if (new.balco = '631100000') then new.debit = 1 / 0; end"));
        admin.close();
    }
    const QString travaAntes = trava(90);
    const int antes = linhasDiario();
    quarv::gen::escreverBLP_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhasDiario(), antes);
    EXPECT_EQ(trava(90), travaAntes);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("B.BLP.00002"), QStringLiteral("B.BLP.00001")}));
    EXPECT_EQ(campoLog(1, "tipo"), QStringLiteral("E"));
    EXPECT_EQ(campoLog(1, "Arquivo"), QStringLiteral("BLP2018.txt"));
    // The file is still written, from the diary as it is.
    EXPECT_EQ(linhas(QStringLiteral("BLP2018.txt")).size(), 5);
    EXPECT_GT(g->GetQuantidadeErros(), 0);
}

TEST_F(BalancoBlp, AConsolidatedRunAddsTheOpeningRowsToTheClientsEntity) {
    const QString cliente = umValor(QStringLiteral("select first 1 empresa from cadcli"));
    ASSERT_FALSE(cliente.isEmpty());
    const int doCliente = aberturasNovas(cliente.toInt());
    quarv::gen::escreverBLP_BAL(gerador(QStringLiteral("90,91")));
    EXPECT_EQ(aberturasNovas(cliente.toInt()), doCliente + 6);
    EXPECT_EQ(aberturasNovas(90), 0);
    EXPECT_EQ(aberturasNovas(91), 0);
}

}  // namespace
