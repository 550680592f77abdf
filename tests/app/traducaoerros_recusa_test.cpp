// Refusals of the database's own rules, as the engine gives them: a CHECK
// constraint and a trigger raising an exception (with the exception's text
// and with a text of its own). Both translations show the module's sentence
// first and the engine's message after it, whole.

#include "app/traducaoerros.h"
#include "platform/db/dberror.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>

using quarv::db::DbError;

namespace {

struct CasoRecusa {
    const char* nome;
    const char* insercao;
    const char* trecho;  // part of the engine's message
};
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class Recusa : public ::testing::TestWithParam<CasoRecusa> {
protected:
    void SetUp() override
    {
        db.conn.execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER CHECK (V > 0))"));
        db.conn.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA 'Valor recusado pela regra da suite'"));
        db.conn.execute(QStringLiteral(
            "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN "
            "IF (NEW.V = 99) THEN EXCEPTION E_RECUSA; "
            "IF (NEW.V = 98) THEN EXCEPTION E_RECUSA 'Lancamento em mes encerrado'; END"));
    }
    DbError recusa(const char* sql)
    {
        try {
            db.conn.execute(QString::fromLatin1(sql));
        } catch (const DbError& e) {
            return e;
        }
        ADD_FAILURE() << "not refused: " << sql;
        return DbError(DbError::Kind::Usage, QString());
    }
    ScratchDb db;
};

TEST_P(Recusa, SentenceFirstThenTheEnginesMessage)
{
    const CasoRecusa& c = GetParam();
    const DbError e = recusa(c.insercao);
    ASSERT_EQ(e.kind(), DbError::Kind::Engine);
    ASSERT_TRUE(e.message().contains(QString::fromLatin1(c.trecho))) << e.message().toStdString();

    // What the application-wide handler shows.
    const quarv::ErroTraduzido a = quarv::traduzirExcecao(e);
    ASSERT_EQ(a.caixas.size(), 1u);
    const QString ta = a.caixas[0].text;
    EXPECT_TRUE(ta.endsWith(e.message())) << ta.toStdString();
    EXPECT_GT(ta.size(), e.message().size() + 10) << ta.toStdString();
    EXPECT_FALSE(ta.startsWith(e.message().left(10))) << ta.toStdString();
    EXPECT_FALSE(a.encerra);

    // What a failed save shows.
    const quarv::ErroTraduzido g = quarv::traduzirTratarErro(e);
    ASSERT_FALSE(g.caixas.empty());
    for (const quarv::CaixaErro& cx : g.caixas) {
        EXPECT_TRUE(cx.text.contains(e.message()) || cx.text.contains(e.message().toUpper())) << cx.text.toStdString();
        EXPECT_FALSE(cx.text.startsWith(e.message().left(10))) << cx.text.toStdString();
    }
    EXPECT_FALSE(g.encerra);

    // What a registration window shows after its own sentence ("Erro ao Gravar: ...").
    const QString tr = quarv::textoErro(e);
    EXPECT_TRUE(tr.endsWith(e.message())) << tr.toStdString();
    EXPECT_FALSE(tr.startsWith(e.message().left(10))) << tr.toStdString();
}

TEST(TextoErro, AnErrorOutsideTheDatabaseKeepsItsText)
{
    EXPECT_EQ(quarv::textoErro(std::runtime_error("Arquivo não encontrado")), QStringLiteral("Arquivo não encontrado"));
}

INSTANTIATE_TEST_SUITE_P(
    Motor, Recusa,
    ::testing::Values(CasoRecusa{"CheckConstraint", "INSERT INTO T VALUES (1, -1)", "CHECK constraint"},
                      CasoRecusa{"TriggerException", "INSERT INTO T VALUES (2, 99)", "Valor recusado pela regra da suite"},
                      CasoRecusa{"TriggerExceptionWithItsOwnText", "INSERT INTO T VALUES (3, 98)",
                                 "Lancamento em mes encerrado"}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

}  // namespace
