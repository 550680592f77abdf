// The entity repository against the demo database: lists with and without
// incorporated entities and values, the formatter, the principal entity and
// its failures.

#include "app/apperror.h"
#include "app/tdm.h"
#include "colare/construtores/repositorioentidades.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "tests/support/demodb_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The demo database is created once for all tests of this fixture, while each test gets its own
// TDM. Rows changed by one test are seen by the next, so a test that writes must put them back.
class RepositorioEntidades : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_demo = new quarv::test::DemoDb(); }
    static void TearDownTestSuite()
    {
        delete s_demo;
        // Cleared so that a repeated run of the suite does not start with a stale pointer.
        s_demo = nullptr;
    }
    void SetUp() override
    {
        m_dm = std::make_unique<TDM>();
        // DM is a plain global pointer; m_dm keeps the ownership.
        DM = m_dm.get();
    }
    void TearDown() override
    {
        // The global is cleared before the object goes, so DM does not point to a destroyed TDM
        // between tests.
        DM = nullptr;
        m_dm.reset();
    }
    // Works on its own connection, opened from the demo's parameters for this one statement.
    void executar(const QString& sql)
    {
        quarv::db::Connection c(s_demo->parametros());
        c.open();
        c.execute(sql);
    }

    static quarv::test::DemoDb* s_demo;
    std::unique_ptr<TDM> m_dm;
    // Runs when the fixture is constructed, before SetUp() assigns DM, so the factory call itself
    // cannot count on DM.
    IEntidadeKWENRepositorioPtr m_repo = TRepositoriosFactory::EntidadeKWENRepositorio();
};

quarv::test::DemoDb* RepositorioEntidades::s_demo = nullptr;

const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ");

TEST_F(RepositorioEntidades, ListsEntitiesNotIncorporatedWhateverTheLetterCase)
{
    // The demo holds "N" (1 to 3, 7 and 8), null (4), "n" (5) and "S" (6).
    QStringList entidades{QStringLiteral("sobra de antes")};
    m_repo->GetListagemEntidades(&entidades, false);
    // Eight entities minus number 6. A null flag counts as not incorporated, and "n" counts the
    // same as "N".
    ASSERT_EQ(entidades.size(), 7);
    EXPECT_EQ(entidades.front(), QStringLiteral("1 - ") + kPrefeitura);
    EXPECT_TRUE(entidades[3].startsWith(QStringLiteral("4 - ")));
    EXPECT_TRUE(entidades[4].startsWith(QStringLiteral("5 - ")));

    // Number 6 is left out, so index 5 already holds number 7; in the full list below the same
    // index holds number 6.
    EXPECT_TRUE(entidades[5].startsWith(QStringLiteral("7 - ")));

    m_repo->GetListagemEntidades(&entidades, true);
    ASSERT_EQ(entidades.size(), 8);  // emptied first, so no duplicates
    EXPECT_EQ(entidades[5], QStringLiteral("6 - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL"));
}

TEST_F(RepositorioEntidades, ValuesAndFormatter)
{
    QStringList entidades, valores{QStringLiteral("x")};
    // Pads the code to three digits. It shapes the listed text only: the entry starts with "001 -
    // " while its value stays "1".
    const TFuncGenerica tresDigitos = [](const QString& c) { return c.rightJustified(3, QLatin1Char('0')); };
    m_repo->GetListagemEntidadesComValues(&entidades, &valores, false, tresDigitos);
    EXPECT_EQ(valores, QStringList({"1", "2", "3", "4", "5", "7", "8"}));
    EXPECT_EQ(entidades.front(), QStringLiteral("001 - ") + kPrefeitura);
    m_repo->GetListagemEntidadesComValues(&entidades, &valores, true);
    EXPECT_EQ(valores.size(), 8);
    EXPECT_EQ(entidades.size(), 8);
}

TEST_F(RepositorioEntidades, MissingListsAreArgumentErrors)
{
    QStringList l;
    try {
        m_repo->GetListagemEntidades(nullptr, false);
        // FAIL() returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Lista \"Entidades\" não foi inicializada."));
    }
    // Each pointer is null in turn while the other is valid, so both halves of the check are
    // exercised with the one shared message.
    for (auto [a, b] : {std::pair<QStringList*, QStringList*>{nullptr, &l}, {&l, nullptr}}) {
        try {
            m_repo->GetListagemEntidadesComValues(a, b, true);
            FAIL();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Lista \"Entidades\" ou \"Values\" não foi inicializada."));
        }
    }
}

TEST_F(RepositorioEntidades, PrincipalEntityIsTheClientsOne)
{
    TEntidadeKWENPtr nova;
    // Passed in empty, the pointer receives a new entity.
    m_repo->GetEntidadePrincipal(nova);
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->EMPRESA(), 1);
    EXPECT_EQ(nova->NOME(), kPrefeitura);

    auto existente = std::make_shared<TEntidadeKWEN>();
    TEntidadeKWENPtr mesma = existente;
    m_repo->GetEntidadePrincipal(mesma);
    // An entity that already exists is filled in place and not replaced, so other holders of the
    // pointer see the loaded data.
    EXPECT_EQ(mesma.get(), existente.get());
    EXPECT_EQ(existente->EMPRESA(), 1);
}

TEST_F(RepositorioEntidades, ClientWithoutEntityRow)
{
    // Points the client at an entity number that has no row in the demo.
    executar(QStringLiteral("UPDATE CADCLI SET EMPRESA = 99"));
    TEntidadeKWENPtr e;
    try {
        m_repo->GetEntidadePrincipal(e);
        FAIL();
    } catch (const quarv::AppError& erro) {
        EXPECT_EQ(erro.message(), QStringLiteral("Entidade principal não foi definida."));
    }
    // On failure the caller's pointer stays empty; no half-filled entity is left in it.
    EXPECT_FALSE(e);
    // Restores the row for the other tests, which share this database.
    executar(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
}

TEST(EntidadeKWEN, LoadingFailureNamesTheClassAndTheError)
{
    quarv::db::DataSet ds;
    ds.addField(QStringLiteral("EMPRESA"), quarv::db::FieldType::String, 5);
    ds.createDataSet();
    ds.append();
    // The field is text, so the data set accepts "1a"; the error arises only when the entity reads
    // it as a number.
    ds.fieldByName("EMPRESA").setValue(QStringLiteral("1a"));
    ds.post();
    TEntidadeKWEN e;
    try {
        e.CarregarDeDataSet(ds);
        FAIL();
    } catch (const quarv::AppError& erro) {
        // Only the start is compared, since the rest is the text of the underlying conversion
        // error.
        EXPECT_TRUE(erro.message().startsWith(
            QStringLiteral("Falha ao carregar os dados a partir de um DataSet na classe TEntidadeKWEN.\nErro: ")))
            << erro.message().toStdString();
    }
}

}  // namespace
