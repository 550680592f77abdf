// The registration windows' look-ups on the demo database: the entity lists
// and the look-up queries, with the rows the demo municipality was built with
// (eight entities, the social fund incorporated into the executive; the water
// service's unit 02.014.01 and its two debts; supplier 1 the payroll and the
// last one a foreign company).

#include "platform/db/connection.h"
#include "registrations/pesquisas.h"
#include "tests/support/demodb_fixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <ostream>

namespace {

// Runs the look-ups on one copy of the demo database and compares the rows with its known
// contents. The pesquisas builders return a Consulta, SQL text with its parameters, which coluna
// executes and reduces to one column. The two entity functions take the connection themselves, and
// linhas turns their result into tuples that can be compared. Fornecedores adds a case table to
// the same fixture. The database copy outlives the single test, so a test that wrote to it would
// change what later tests read.
class Pesquisas : public ::testing::Test {
protected:
    static quarv::test::DemoDb& demo()
    {
        // Built on the first call and kept until the program ends, so it outlives the connection
        // of each fixture.
        static quarv::test::DemoDb d;  // read-only here: one copy for the program
        return d;
    }
    // Only the database copy is shared; each test opens a connection of its own.
    Pesquisas() : m_conexao(demo().parametros()) { m_conexao.open(); }

    // Column `coluna` of every row of a look-up query, in its order.
    QStringList coluna(const pesquisas::Consulta& c, const char* coluna)
    {
        // The query runs again on each call. Two columns read by two calls can be paired by index
        // only because the query puts its rows in the same order each time.
        quarv::db::DataSet ds = m_conexao.query(c.sql, c.parametros);
        const QString nome = QString::fromUtf8(coluna);
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.fieldByName(QStringView(nome)).asString();
        return r;
    }

    quarv::db::Connection m_conexao;
};

const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ");
const QString kCamara = QStringLiteral("CÂMARA MUNICIPAL DE ÁGUAS DE JATOBÁ");
const QString kSaude = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE (DADOS COM ERROS)");
const QString kFundeb = QStringLiteral("FUNDO MUNICIPAL DO FUNDEB DE ÁGUAS DE JATOBÁ");
const QString kPrevidencia = QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE ÁGUAS DE JATOBÁ");
const QString kAssistencia = QStringLiteral("FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL");
const QString kSaae = QStringLiteral("SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE ÁGUAS DE JATOBÁ");
const QString kTransito = QStringLiteral("SUPERINTENDÊNCIA MUNICIPAL DE TRÂNSITO");

// Tuples have equality and can be printed by GoogleTest, so one comparison covers code, name, kind
// and the order of the rows.
std::vector<std::tuple<int, QString, int>> linhas(const std::vector<pesquisas::Entidade>& v)
{
    std::vector<std::tuple<int, QString, int>> r;
    for (const auto& e : v)
        r.emplace_back(e.empresa, e.nome, e.tipo);
    return r;
}

TEST_F(Pesquisas, EveryEntityByCodeWithItsKind)
{
    const std::vector<std::tuple<int, QString, int>> esperadas = {
        {1, kPrefeitura, 2}, {2, kCamara, 1},       {3, kSaude, 4}, {4, kFundeb, 6},
        {5, kPrevidencia, 8}, {6, kAssistencia, 7}, {7, kSaae, 5},  {8, kTransito, 11}};
    // The kind is not derived from the code: entity 4 has kind 6 and entity 8 has kind 11.
    EXPECT_EQ(linhas(pesquisas::entidadesPorCodigo(m_conexao)), esperadas);
}

TEST_F(Pesquisas, TheEntitiesNotIncorporatedByName)
{
    // The social fund (INCORPORADO "S") is left out; the FUNDEB fund's NULL
    // and the pension institute's lower-case "n" are not incorporated.
    const std::vector<std::tuple<int, QString, int>> esperadas = {
        {2, kCamara, 0},     {3, kSaude, 0}, {4, kFundeb, 0},   {5, kPrevidencia, 0},
        {1, kPrefeitura, 0}, {7, kSaae, 0},  {8, kTransito, 0}};
    // The kind is 0 in every expected row, since this list does not deliver it; code that needs
    // the kind has to use entidadesPorCodigo. Seven of the eight entities remain, as entity 6 is
    // left out.
    EXPECT_EQ(linhas(pesquisas::entidadesAtivasPorNome(m_conexao)), esperadas);
}

TEST_F(Pesquisas, TheEntityLookUpListsEveryEntityByName)
{
    const pesquisas::Consulta c = pesquisas::entidades();
    // Unlike the list of active entities, this one keeps entity 6. It comes second because its
    // name and entity 3's agree up to "FUNDO MUNICIPAL DE " and then ASSISTÊNCIA sorts before
    // SAÚDE.
    EXPECT_EQ(coluna(c, "Entidade"), (QStringList{"2", "6", "3", "4", "5", "1", "7", "8"}));
    EXPECT_EQ(coluna(c, "Descrição"),
              (QStringList{kCamara, kAssistencia, kSaude, kFundeb, kPrevidencia, kPrefeitura, kSaae, kTransito}));
}

TEST_F(Pesquisas, TheUnitLookUpListsTheUnitsByNameWithTheirCodes)
{
    const pesquisas::Consulta c = pesquisas::unidadesExecutoras();
    const QStringList nomes = coluna(c, "Descrição");
    // Joins the three code columns row by row, so that 02, 014 and 01 become 02.014.01. It takes
    // three runs of the query, and each position must match the same position in nomes.
    const QStringList codigos = [&] {
        QStringList r;
        const QStringList p = coluna(c, "Poder"), o = coluna(c, "Orgão"), u = coluna(c, "Unidade");
        for (int i = 0; i < p.size(); ++i)
            r << p[i] + QLatin1Char('.') + o[i] + QLatin1Char('.') + u[i];
        return r;
    }();
    // Positions found in nomes are used as indexes into codigos below, so unequal lengths must
    // stop the test here.
    ASSERT_EQ(nomes.size(), codigos.size());
    // filter() returns the codes that match, so a size of zero means that no unit of power 99 is
    // offered.
    EXPECT_FALSE(codigos.filter(QRegularExpression(QStringLiteral("^99\\."))).size());
    // The chamber's unit comes first by name, the water service's last
    // ("SERV" after "SECR"), the works secretariat just before it.
    ASSERT_GE(nomes.size(), 2);
    EXPECT_EQ(nomes.front(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(codigos.front(), QStringLiteral("01.001.01"));
    EXPECT_EQ(nomes.back(), QStringLiteral("SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO"));
    EXPECT_EQ(codigos.back(), QStringLiteral("02.014.01"));
    EXPECT_EQ(nomes[nomes.size() - 2], QStringLiteral("SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS URBANOS"));
    EXPECT_EQ(codigos[codigos.size() - 2], QStringLiteral("02.005.01"));
    // The two FUNDEB units: infant education before primary education.
    const int infantil = int(nomes.indexOf(QStringLiteral("FUNDEB - EDUCAÇÃO INFANTIL")));
    // indexOf() gives -1 for a missing name, which must not reach the index operator on the next
    // line.
    ASSERT_GE(infantil, 0);
    EXPECT_EQ(codigos[infantil], QStringLiteral("02.011.02"));
    // value() gives an empty string past the end, so a missing neighbour shows up as a failed
    // comparison.
    EXPECT_EQ(nomes.value(infantil + 1), QStringLiteral("FUNDEB - ENSINO FUNDAMENTAL"));
}

TEST_F(Pesquisas, TheDebtLookUpShowsTheNewestCodeFirst)
{
    const pesquisas::Consulta c = pesquisas::dividas();
    const QStringList codigos = coluna(c, "Cód.Dívida");
    const QStringList descricoes = coluna(c, "Descrição");
    ASSERT_GE(codigos.size(), 2);
    // The codes are compared as numbers because as text "9" would rank above "10". The strict
    // comparison also rules out a code listed twice.
    for (int i = 1; i < codigos.size(); ++i)
        EXPECT_GT(codigos[i - 1].toInt(), codigos[i].toInt()) << i;
    // The water service's debts were numbered one after the other.
    const int precatorio = int(descricoes.indexOf(QStringLiteral("Precatório de desapropriação da área do reservatório")));
    ASSERT_GE(precatorio, 0);
    // With the newest code first, the debt numbered just before the precatório is the next row,
    // and its code is lower by exactly one.
    EXPECT_EQ(descricoes.value(precatorio + 1),
              QStringLiteral("Financiamento da ampliação da estação de tratamento de água"));
    EXPECT_EQ(codigos.value(precatorio + 1).toInt(), codigos[precatorio].toInt() - 1);
}

// One search with its expected rows. A false `contem` asks for names that begin with the text, a
// true one for names that have it in any position. ULTIMO in `codigos` stands for a code that is
// looked up when the test runs. With no expected codes, the name and city are not compared.
struct CasoFornecedor {
    const char* nome;
    pesquisas::CampoFornecedor campo;
    const char* texto;
    bool contem;
    QStringList codigos;  // of the rows found, in order; empty: none
    const char* primeiroNome;
    const char* primeiraCidade;
};
void PrintTo(const CasoFornecedor& c, std::ostream* os) { *os << c.nome; }

// The parameter comes in through WithParamInterface because Pesquisas is already a Test;
// TestWithParam would add a second Test base.
class Fornecedores : public Pesquisas, public ::testing::WithParamInterface<CasoFornecedor> {
protected:
    // Codes of the demo's last supplier (the foreign company).
    QString ultimoCodigo()
    {
        quarv::db::DataSet ds = m_conexao.query(QStringLiteral("SELECT CODIF FROM DESFOR WHERE NOME = ?"),
                                                {quarv::db::val("Cerrado Software International Inc.")});
        // An unknown name gives an empty code instead of a read from a dataset without rows.
        return ds.isEmpty() ? QString() : ds.field(0).asString();
    }
};

TEST_P(Fornecedores, FindTheSuppliersAsTheOptionsSay)
{
    const CasoFornecedor& c = GetParam();
    const pesquisas::Consulta q = pesquisas::fornecedores(c.campo, QString::fromUtf8(c.texto), c.contem);
    // A copy, because the case is const and the placeholder is replaced in it.
    QStringList esperados = c.codigos;
    // Replaces the placeholder inside each string of the list; a plain code such as "1" passes
    // through unchanged.
    esperados.replaceInStrings(QStringLiteral("ULTIMO"), ultimoCodigo());
    EXPECT_EQ(coluna(q, "Codigo"), esperados);
    // front() needs at least one row, so the searches that expect none end with the comparison of
    // codes.
    if (!esperados.isEmpty()) {
        EXPECT_EQ(coluna(q, "Nome").front(), QString::fromUtf8(c.primeiroNome));
        EXPECT_EQ(coluna(q, "Cidade").front(), QString::fromUtf8(c.primeiraCidade));
    }
}

using pesquisas::CampoFornecedor;
// RazaoSocialContem and ComecaComNaoAchaOMeio search the same text and differ only in the flag:
// the words stand in the middle of the name, so the first finds the supplier and the second finds
// nothing. The capitals in the text match a name in mixed case, so the search ignores case. The
// text with apostrophes must be compared as it was typed, and no supplier has it in the name.
INSTANTIATE_TEST_SUITE_P(
    Opcoes, Fornecedores,
    ::testing::Values(
        CasoFornecedor{"CodigoExato", CampoFornecedor::Codigo, "1", false, {"1"},
                       "SERVIDORES MUNICIPAIS - FOLHA DE PAGAMENTO", "ÁGUAS DE JATOBÁ"},
        CasoFornecedor{"RazaoSocialComecaCom", CampoFornecedor::RazaoSocial, "SERVIDORES MUNICIPAIS", false, {"1"},
                       "SERVIDORES MUNICIPAIS - FOLHA DE PAGAMENTO", "ÁGUAS DE JATOBÁ"},
        CasoFornecedor{"RazaoSocialContem", CampoFornecedor::RazaoSocial, "SOFTWARE INTERNATIONAL", true, {"ULTIMO"},
                       "Cerrado Software International Inc.", "Miami"},
        CasoFornecedor{"ComecaComNaoAchaOMeio", CampoFornecedor::RazaoSocial, "SOFTWARE INTERNATIONAL", false, {},
                       "", ""},
        CasoFornecedor{"AspasProcuradasComoDigitadas", CampoFornecedor::RazaoSocial, "X' OR '1'='1", true, {}, "",
                       ""}),
    [](const ::testing::TestParamInfo<CasoFornecedor>& i) { return std::string(i.param.nome); });

TEST_F(Pesquisas, WithoutTextEverySupplierIsListedByName)
{
    // Empty text means no condition at all, so there is nothing to bind and neither the chosen
    // field nor the flag matters.
    const pesquisas::Consulta q = pesquisas::fornecedores(CampoFornecedor::NomeFantasia, QString(), true);
    EXPECT_TRUE(q.parametros.empty());
    const QStringList nomes = coluna(q, "Nome");
    quarv::db::DataSet todos = m_conexao.query(QStringLiteral("SELECT COUNT(*) FROM DESFOR"));
    // Equality with the full count shows that choosing NomeFantasia as the field drops no
    // supplier.
    EXPECT_EQ(nomes.size(), todos.field(0).asInt());
    EXPECT_TRUE(nomes.contains(QStringLiteral("SERVIDORES MUNICIPAIS - FOLHA DE PAGAMENTO")));
}

}  // namespace
