// The data the COLARE windows read through their modules, on the demo
// database: the code-mapping tables (rows in key order, changes written back
// by key) and the entity of a contract or a procurement process the send
// window fills in. The expected rows are the demo's, as the generator writes
// them, and rows each test adds with values of its own.

#include "colare/correlacoestce.h"
#include "colare/entidadesenvio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "tests/support/demodb_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using quarv::colare::TabelaCodigosTce;

class DadosJanelas : public ::testing::Test {
protected:
    void SetUp() override { m_conexao.open(); }
    void executar(const QString& sql)
    {
        quarv::db::Connection c(m_demo.parametros());
        c.open();
        c.execute(sql);
    }
    QString lido(const QString& sql)
    {
        quarv::db::Connection c(m_demo.parametros());
        c.open();
        quarv::db::DataSet ds = c.query(sql);
        ds.first();
        return ds.isEmpty() ? QStringLiteral("<nenhum>") : ds.field(0).isNull() ? QStringLiteral("<nulo>")
                                                                                : ds.field(0).asString();
    }
    // The dataset's rows as "key|name|code" ("~" for a null code).
    static QStringList linhas(quarv::db::ClientDataSet& d)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asString() + u'|' + d.field(1).asString() + u'|'
                     + (d.field(2).isNull() ? QStringLiteral("~") : d.field(2).asString());
        return r;
    }

    quarv::test::DemoDb m_demo;
    quarv::db::Connection m_conexao{m_demo.parametros()};
};

TEST_F(DadosJanelas, UnitsOfMeasureInSiglaOrderWithTheirCourtCodes)
{
    quarv::db::ClientDataSet d(&m_conexao);
    quarv::colare::ligarTabelaCodigos(d, TabelaCodigosTce::UnidadesMedida);
    d.open();
    // The demo's fourteen units; TON, DZ and FD not mapped yet, SV mapped to
    // an empty code.
    EXPECT_EQ(linhas(d), QStringList({
                             QStringLiteral("CX|CAIXA|16"),
                             QStringLiteral("DZ|DÚZIA|~"),
                             QStringLiteral("FD|FARDO|~"),
                             QStringLiteral("HR|HORA|12"),
                             QStringLiteral("KG|QUILOGRAMA|10"),
                             QStringLiteral("LT|LITRO|9"),
                             QStringLiteral("M|METRO|3"),
                             QStringLiteral("M2|METRO QUADRADO|5"),
                             QStringLiteral("M3|METRO CÚBICO|8"),
                             QStringLiteral("MES|MÊS|15"),
                             QStringLiteral("PCT|PACOTE|16"),
                             QStringLiteral("SV|SERVIÇO|"),
                             QStringLiteral("TON|TONELADA|~"),
                             QStringLiteral("UN|UNIDADE|1"),
                         }));
    EXPECT_EQ(quarv::colare::campoCodigoTce(TabelaCodigosTce::UnidadesMedida), QStringLiteral("TCEMT_COD"));
}

TEST_F(DadosJanelas, DocumentModelsInCodeOrderWithTheirCourtCodes)
{
    quarv::db::ClientDataSet d(&m_conexao);
    quarv::colare::ligarTabelaCodigos(d, TabelaCodigosTce::TiposDocumento);
    d.open();
    const QStringList l = linhas(d);
    ASSERT_EQ(l.size(), 32);
    EXPECT_EQ(l[0], QStringLiteral("1|ATA DE ABERTURA, HABILITAÇÃO E JULGAMENTO|1"));
    // From the edital on, the court's code is one past the model's.
    EXPECT_EQ(l[5], QStringLiteral("6|EDITAL DE LICITAÇÃO|7"));
    EXPECT_EQ(l[19], QStringLiteral("20|CONTRATO|21"));
    // The two models without a court document type.
    EXPECT_EQ(l[30], QStringLiteral("31|OFÍCIO DE ENCAMINHAMENTO|~"));
    EXPECT_EQ(l[31], QStringLiteral("32|DECLARAÇÃO DE DISPONIBILIDADE ORÇAMENTÁRIA|~"));
    EXPECT_EQ(quarv::colare::campoCodigoTce(TabelaCodigosTce::TiposDocumento), QStringLiteral("CODIGO_TCE"));
}

struct CasoGravacao {
    const char* nome;
    TabelaCodigosTce tabela;
    const char* chave;         // the row changed
    const char* codigo;        // the court code written
    const char* conferencia;   // what reads the row back
    const char* vizinha;       // a row left alone, and its code
    const char* codigoVizinha;
};
void PrintTo(const CasoGravacao& c, std::ostream* os) { *os << c.nome; }

class GravacaoCodigos : public DadosJanelas, public ::testing::WithParamInterface<CasoGravacao> {};

TEST_P(GravacaoCodigos, TheChangedRowIsWrittenToItsTableByItsKey)
{
    const CasoGravacao& c = GetParam();
    quarv::db::ClientDataSet d(&m_conexao);
    quarv::colare::ligarTabelaCodigos(d, c.tabela);
    d.open();
    for (d.first(); !d.eof() && d.field(0).asString() != QLatin1String(c.chave); d.next()) {
    }
    ASSERT_FALSE(d.eof());
    d.edit();
    d.fieldByName(quarv::colare::campoCodigoTce(c.tabela)).setValue(QString::fromLatin1(c.codigo));
    d.post();
    ASSERT_EQ(d.applyUpdates(), 0);

    EXPECT_EQ(lido(QString::fromLatin1(c.conferencia).arg(QLatin1String(c.chave))), QLatin1String(c.codigo));
    EXPECT_EQ(lido(QString::fromLatin1(c.conferencia).arg(QLatin1String(c.vizinha))), QLatin1String(c.codigoVizinha));
}

INSTANTIATE_TEST_SUITE_P(
    Tabelas, GravacaoCodigos,
    ::testing::Values(
        CasoGravacao{"UnitOfMeasure", TabelaCodigosTce::UnidadesMedida, "TON", "2",
                     "SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = '%1'", "DZ", "<nulo>"},
        CasoGravacao{"DocumentModel", TabelaCodigosTce::TiposDocumento, "31", "6",
                     "SELECT CODIGO_TCE FROM MODELO_RTF WHERE CODIGO = %1", "32", "<nulo>"}),
    [](const ::testing::TestParamInfo<CasoGravacao>& i) { return std::string(i.param.nome); });

TEST_F(DadosJanelas, ProcessEntityAsWritten)
{
    executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (9901, 4)"));
    executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (9902, NULL)"));
    executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (9903, 0)"));
    const std::map<int, std::optional<int>> e = quarv::colare::entidadesDosProcessos(m_conexao);
    ASSERT_TRUE(e.count(9901) && e.count(9902) && e.count(9903));
    EXPECT_EQ(e.at(9901), std::optional<int>(4));
    EXPECT_EQ(e.at(9902), std::nullopt);
    EXPECT_EQ(e.at(9903), std::optional<int>(0));
    EXPECT_EQ(e.count(9904), 0u);
}

TEST_F(DadosJanelas, ContractEntityFromItselfItsProcessOrItsFirstCommitment)
{
    // A process of entity 5, reached through the procurement 9911.
    executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (9911, 5)"));
    executar(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (9911, 9911)"));
    executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (9912, 0)"));
    executar(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (9912, 9912)"));
    executar(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMLIC) VALUES ('T-PROPRIA', 3, 9911)"));
    executar(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMLIC) VALUES ('T-PROCESSO', 0, 9911)"));
    executar(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMLIC) VALUES ('T-EMPENHO', NULL, 9912)"));
    executar(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES ('T-NENHUMA', NULL)"));
    // Two commitments under T-EMPENHO: one of the chamber (2), one of the
    // health fund (3); the one made first decides.
    const int daCamara = lido(QStringLiteral("SELECT MIN(E.PKEMP) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                             "WHERE D.EMPRESA = 2")).toInt();
    const int daSaude = lido(QStringLiteral("SELECT MAX(E.PKEMP) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                            "WHERE D.EMPRESA = 3")).toInt();
    ASSERT_GT(daCamara, 0);
    ASSERT_GT(daSaude, 0);
    executar(QStringLiteral("UPDATE DESPES SET CONTRATO = 'T-EMPENHO' WHERE PKEMP IN (%1, %2)").arg(daCamara).arg(daSaude));

    const std::map<QString, std::optional<int>> e = quarv::colare::entidadesDosContratos(m_conexao);
    ASSERT_TRUE(e.count(QStringLiteral("T-PROPRIA")) && e.count(QStringLiteral("T-PROCESSO"))
                && e.count(QStringLiteral("T-EMPENHO")) && e.count(QStringLiteral("T-NENHUMA")));
    EXPECT_EQ(e.at(QStringLiteral("T-PROPRIA")), std::optional<int>(3));
    EXPECT_EQ(e.at(QStringLiteral("T-PROCESSO")), std::optional<int>(5));
    EXPECT_EQ(e.at(QStringLiteral("T-EMPENHO")), std::optional<int>(daCamara < daSaude ? 2 : 3));
    EXPECT_EQ(e.at(QStringLiteral("T-NENHUMA")), std::nullopt);
}

}  // namespace
