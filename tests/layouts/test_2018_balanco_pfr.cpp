// The commitments-payable file of the 2018 balance run (PFR), on commitments
// of a test entity, and a run interrupted while writing it.

#include "basebalanco2018.h"

#include "generation/2018/catalogo_2018.h"
#include "generation/errogeracao.h"
#include "tests/support/contextoteste.h"

namespace {

using quarv::db::val;

// The payables procedure gone (dropped by the database's owner): the query of
// the file fails after the file was created.
void semProcedimentoAPagar(BaseDemoTeste& base) {
    quarv::db::ConnectionParams dono = base.dm().Conexao.params();
    dono.user = QStringLiteral("SYSDBA");
    quarv::db::Connection c(dono);
    c.execute(QStringLiteral("drop procedure calcula_apagar"));
}

class BalancoPfr : public BaseBalanco2018 {
protected:
    void SetUp() override {
        entidade(90, 55, 7);
        executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                               "('01', '901', '01', '9001001', 'Unidade anterior', 3)"));
        executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                               "('01', '901', '02', '9001002', 'Unidade do ano', 4)"));
        executa(QStringLiteral("insert into desfor (codif, nome) values (9001, 'Comércio d''Água Ltda')"));
        // Carried-over lines (not processed / processed) and a line of the year.
        dotacao(9101, "321110100", "S", "N", "9001001");
        dotacao(9102, "321110100", "S", "S", "9001001");
        dotacao(9103, "339030000", "N", nullptr, "9001002");
    }
    void dotacao(int ficha, const char* balco, const char* extra, const char* rproc, const char* codlo,
                 int empresa = 90) {
        executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                               "subfuncao, projativ, catec, balco, extra, rproc) values (?, ?, '01', '901', '01', ?, "
                               "'0012', '04', '122', '2001', '3.3.90.30', ?, ?, ?)"),
                {val(ficha), val(empresa), val(QString::fromLatin1(codlo)), val(QString::fromLatin1(balco)),
                 val(QString::fromLatin1(extra)), rproc ? val(QString::fromLatin1(rproc)) : quarv::db::Value()});
    }
    // A commitment carried over from 2017 (budget line of origin 04.122.0012.2001, unit 9001001).
    void resto(int pkemp, int ficha, int nempg, const QDate& data, const char* valor, const char* catecAnt,
               const char* original, int pkempa = 0) {
        executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, ano_resto, codlo_ant, "
                               "cfpro_ant, catec_ant, vaoriginal, pkempa) values (?, ?, ?, ?, 9001, cast(? as "
                               "numeric(15,2)), '2017', '9001001', '04.122.0012.2001', ?, cast(? as numeric(15,2)), ?)"),
                {val(pkemp), val(ficha), val(nempg), val(data), val(QString::fromLatin1(valor)),
                 val(QString::fromLatin1(catecAnt)), original ? val(QString::fromLatin1(original)) : quarv::db::Value(),
                 pkempa ? val(pkempa) : quarv::db::Value()});
    }
    void empenho(int pkemp, int ficha, int nempg, const QDate& data, const char* valor, const char* catec,
                 const char* anula, int pkempa = 0) {
        executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, catec, anula, pkempa) "
                               "values (?, ?, ?, ?, 9001, cast(? as numeric(15,2)), ?, cast(? as numeric(15,2)), ?)"),
                {val(pkemp), val(ficha), val(nempg), val(data), val(QString::fromLatin1(valor)),
                 val(QString::fromLatin1(catec)), anula ? val(QString::fromLatin1(anula)) : quarv::db::Value(),
                 pkempa ? val(pkempa) : quarv::db::Value()});
    }
    void liquidacao(int pkemp, const QDate& data, const char* valor) {
        executa(QStringLiteral("insert into desliq (pkemp, numsub, numliq, datae, vadem) values (?, 1, 1, ?, "
                               "cast(? as numeric(15,2)))"),
                {val(pkemp), val(data), val(QString::fromLatin1(valor))});
    }
    void pagamento(int pkemp, const QDate& data, const char* valor) {
        executa(QStringLiteral("insert into rateio_pagamento (empresa, pkemp, numsub, dtlan, valor) values (90, ?, 0, "
                               "?, cast(? as numeric(15,2)))"),
                {val(pkemp), val(data), val(QString::fromLatin1(valor))});
    }

    // The record as the layout's table reads: the budget key and number, the
    // date, the type, then the amounts in the table's order.
    static QString registro(const QString& dotacao, int nempg, const char* data, const char* tipo,
                            const QStringList& valores, int seq) {
        QString r = QStringLiteral("10") + QStringLiteral("55") + N(0, 21) + dotacao + N(nempg, 6) +
                    QString::fromLatin1(data) + S(QStringLiteral("Comércio d'Água Ltda"), 50) +
                    QString::fromLatin1(tipo);
        // committed, opening P/NP, entries P/NP, payments P/NP, cancellations P/NP
        for (int i = 0; i < 9; ++i)
            r += Vl(valores.at(i));
        for (int i = 0; i < 4; ++i)  // transfers and takeovers: always zero
            r += Vl(QStringLiteral("0,00"));
        r += QStringLiteral("02") + Vl(valores.at(9)) + Vl(valores.at(10)) + N(seq, 6);
        return r;
    }
    // Programme, unit's organ code, function, subfunction, project/activity, nature.
    static QString chave(const char* orgaoUnidade, const char* natureza) {
        return QStringLiteral("0012") + QString::fromLatin1(orgaoUnidade) + QStringLiteral("041222001") +
               QString::fromLatin1(natureza);
    }
};

TEST_F(BalancoPfr, WritesCarriedOverAndYearEndPayablesWithTheirMovements) {
    // Not processed, with its original amount: 1000 payable on 1 January; in
    // the year 400 liquidated, 300 paid and 150 annulled.
    resto(99001, 9101, 15, QDate(2017, 6, 10), "1000", "3.3.90.39.00", "1200");
    resto(99002, 9101, 15, QDate(2018, 5, 2), "-150", "3.3.90.39.00", nullptr, 99001);
    liquidacao(99001, QDate(2018, 3, 1), "400");
    pagamento(99001, QDate(2018, 3, 10), "300");
    // Processed, debt charges ("3.2"), without original amount: liquidated
    // in full in 2017, 100 paid in 2017 and 200 in the year.
    resto(99003, 9102, 16, QDate(2017, 11, 20), "500", "3.2.90.21.00", nullptr);
    liquidacao(99003, QDate(2017, 11, 25), "500");
    pagamento(99003, QDate(2017, 12, 15), "100");
    pagamento(99003, QDate(2018, 2, 1), "200");
    // Entered at the end of the year: 900 committed, 100 annulled, 500
    // liquidated, 200 paid.
    empenho(99004, 9103, 7, QDate(2018, 8, 5), "900", "3.3.90.30.00", "100");
    empenho(99005, 9103, 7, QDate(2018, 9, 1), "-100", "3.3.90.30.00", nullptr, 99004);
    liquidacao(99004, QDate(2018, 10, 1), "500");
    pagamento(99004, QDate(2018, 10, 15), "200");
    // Paid off in the year: nothing payable, no record.
    empenho(99006, 9103, 8, QDate(2018, 4, 1), "50", "3.3.90.30.00", nullptr);
    liquidacao(99006, QDate(2018, 4, 2), "50");
    pagamento(99006, QDate(2018, 4, 3), "50");
    // Another entity's commitment is not part of the run.
    entidade(91, 56, 8);
    dotacao(9104, "339030000", "N", nullptr, "9001002", 91);
    empenho(99007, 9104, 9, QDate(2018, 6, 1), "70", "3.3.90.30.00", nullptr);

    quarv::gen::escreverPFR_BAL(gerador(QStringLiteral("90")));
    const auto z = QStringLiteral("0,00");
    EXPECT_EQ(linhas(QStringLiteral("PFR2018.txt")),
              (QStringList{
                  // Type "02"; committed = what was payable on 1 January; the
                  // 2017 payment is not a write-off of the year.
                  registro(chave("03", "32902100"), 16, "20112017", "02",
                           {QStringLiteral("400,00"), QStringLiteral("400,00"), z, z, z, QStringLiteral("200,00"), z,
                            z, z, QStringLiteral("200,00"), z},
                           1),
                  registro(chave("03", "33903900"), 15, "10062017", "01",
                           {QStringLiteral("1200,00"), z, QStringLiteral("1000,00"), z, z, z,
                            QStringLiteral("300,00"), z, QStringLiteral("150,00"), QStringLiteral("100,00"),
                            QStringLiteral("450,00")},
                           2),
                  // The unit of the year's budget line; committed less annulled.
                  registro(chave("04", "33903000"), 7, "05082018", "01",
                           {QStringLiteral("800,00"), z, z, QStringLiteral("300,00"), QStringLiteral("300,00"), z, z,
                            z, z, QStringLiteral("300,00"), QStringLiteral("300,00")},
                           3),
                  trailer(309, 4)}));
    EXPECT_TRUE(codigos().isEmpty()) << codigos().join(QLatin1Char(' ')).toStdString();
    for (const QString& l : linhas(QStringLiteral("PFR2018.txt")))
        EXPECT_EQ(l.size(), 317);
}

TEST_F(BalancoPfr, AnEmptyRunWritesTheTrailerOnly) {
    quarv::gen::escreverPFR_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhas(QStringLiteral("PFR2018.txt")), QStringList{trailer(309, 1)});
}

// A database error while the file is being written: the writer leaves, the
// file stays without its trailer and nothing reports it complete.
TEST_F(BalancoPfr, AnErrorLeavesTheFileWithoutTrailer) {
    resto(99001, 9101, 15, QDate(2017, 6, 10), "1000", "3.3.90.39.00", "1200");
    semProcedimentoAPagar(base);
    auto& g = gerador(QStringLiteral("90"));
    EXPECT_ANY_THROW(quarv::gen::escreverPFR_BAL(g));
    g.motor().fecharSemTrailer();  // as the run control does on any error
    EXPECT_TRUE(QFile::exists(base.saida() + QStringLiteral("PFR2018.txt")));
    EXPECT_TRUE(linhas(QStringLiteral("PFR2018.txt")).isEmpty());
    ASSERT_FALSE(obs.arquivos.empty());
    EXPECT_EQ(obs.arquivos.back().arquivo, QStringLiteral("PFR2018.txt"));
    EXPECT_EQ(obs.arquivos.back().estado, EstadoArquivo::SendoPreenchido);
}

// Whole balance runs of the demo's entity interrupted in PFR.
class BalancoPfrExecucao : public BaseBalanco2018 {
protected:
    void SetUp() override {
        entidade_ = umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade_.isEmpty());
        ASSERT_NE(umValor(QStringLiteral("select count(*) from condia_tce where ie in (33, 34)")), QStringLiteral("0"));
        g = std::make_unique<TDMArqs_2018>();
        g->setObserver(&obs);
    }
    // The window's balance run, its month box as it stands (none chosen).
    bool roda() {
        return g->Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Balanco, {entidade_.toInt()}, 0, base.saida(),
                                              true, quarv::gen::OrigemExecucao::Janela));
    }
    bool arquivoCompleto(const QString& arquivo) const {
        const QStringList l = linhas(arquivo);
        return !l.isEmpty() && l.back().startsWith(QStringLiteral("99"));
    }
    bool sucesso() const {
        for (const auto& m : obs.mensagens)
            if (m.texto.contains(QStringLiteral("Sucesso")))
                return true;
        return false;
    }
    QString entidade_;
};

TEST_F(BalancoPfrExecucao, ADatabaseErrorInPfrEndsTheRunWithoutTrailerAndWithoutTheFilesAfterIt) {
    semProcedimentoAPagar(base);
    EXPECT_ANY_THROW(roda());
    EXPECT_TRUE(QFile::exists(base.saida() + QStringLiteral("PFR2018.txt")));
    EXPECT_FALSE(arquivoCompleto(QStringLiteral("PFR2018.txt")));
    EXPECT_TRUE(arquivoCompleto(QStringLiteral("APC2018.txt")));
    EXPECT_FALSE(QFile::exists(base.saida() + QStringLiteral("PFD2018.txt")));
    EXPECT_FALSE(sucesso());
    EXPECT_FALSE(base.arquivosSaida().join(QLatin1Char(' ')).contains(QStringLiteral(".zip")));
}

TEST_F(BalancoPfrExecucao, ACancellationAfterPfrsFirstRecordLeavesItWithoutTrailer) {
    // Cancelled as soon as PFR's first line is written.
    struct Cancela : ObservadorGravador {
        TDMArqs_2018* g = nullptr;
        void progParcialAvancar() override {
            ObservadorGravador::progParcialAvancar();
            if (labArqAtu.contains(QStringLiteral("PFR2018.txt")) && progParcialFeito == 1)
                g->motor().cancelar();
        }
    } cancela;
    g = std::make_unique<TDMArqs_2018>();
    cancela.g = g.get();
    g->setObserver(&cancela);
    EXPECT_FALSE(roda());
    const QStringList pfr = linhas(QStringLiteral("PFR2018.txt"));
    EXPECT_EQ(pfr.size(), 1);
    EXPECT_FALSE(arquivoCompleto(QStringLiteral("PFR2018.txt")));
    EXPECT_FALSE(QFile::exists(base.saida() + QStringLiteral("PFD2018.txt")));
    for (const auto& m : cancela.mensagens)
        EXPECT_FALSE(m.texto.contains(QStringLiteral("Sucesso"))) << m.texto.toStdString();
}

}  // namespace
