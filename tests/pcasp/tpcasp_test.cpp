/*
 * Checks the TPCASP service and its data access against a demo database, together with the
 * conversion between state codes and TPCASPUF. The fixture opens the way to two databases, and the
 * services built in a test share its two connections, so a test can see what a service does to
 * them. The main connection is left open or closed as it was found, while the reference connection
 * is closed after each read, even a failed one. The state-code test needs no database.
 */
#include "tests/support/demodb_fixture.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "pcasp/tpcaspuf.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

namespace {

// The order of the members matters: demo is built first because both connections take their
// parameters from it, and it is destroyed last, after they are gone.
class PCASPBanco : public ::testing::Test {
protected:
    quarv::test::DemoDb demo;
    quarv::db::Connection kwen{demo.parametros()};
    quarv::db::Connection referencia{demo.parametrosReferencia()};
    std::shared_ptr<IPCASPDataAccess> acesso() { return std::make_shared<TPCASPDataKWEN>(kwen, referencia); }
};

}  // namespace

// The new scheme starts in 2018, except for TO, where it starts in 2019; the lower-case row shows
// that the exception does not depend on the case of the state.
TEST_F(PCASPBanco, NovoEmentarioReceita) {
    struct Row {
        const char* estado;
        const char* exercicio;
        bool novo;
    } rows[] = {
        {"GO", "2017", false}, {"TO", "2017", false}, {"GO", "2014", false},
        {"TO", "2018", false}, {"to", "2018", false}, {"GO", "2018", true},
        {"TO", "2019", true},  {"GO", "2019", true},  {"MG", "2018", true}, {"SP", "2020", true},
    };
    for (const Row& r : rows) {
        const std::shared_ptr<IPCASP> pcasp = std::make_shared<TPCASP>(r.estado, r.exercicio, acesso());
        EXPECT_EQ(pcasp->GetNovoEmentarioReceita(), r.novo) << r.estado << " " << r.exercicio;
    }
    // Passes whether the exercise is rejected by the constructor or by the call, as both are
    // inside the expression.
    EXPECT_THROW(TPCASP("GO", "abcd", acesso()).GetNovoEmentarioReceita(), std::invalid_argument);
}

TEST_F(PCASPBanco, CreationReadsTheClientRecord) {
    kwen.open();
    // The expected values come from the record itself, so the test holds whatever the demo client
    // contains.
    quarv::db::DataSet cli = kwen.query("SELECT PCASP, CGC FROM CADCLI");
    ASSERT_FALSE(cli.isEmpty());
    const bool ativo = cli.fieldByName(u"PCASP").asString() == "S";
    const QString cgc = cli.fieldByName(u"CGC").asString();

    const TPCASP go("GO", "2019", acesso());
    EXPECT_EQ(go.PCASPAtivo(), ativo);
    EXPECT_EQ(go.Estado(), "GO");
    EXPECT_EQ(go.Exercicio(), "2019");
    EXPECT_TRUE(go.CnpjCliente().isEmpty());  // read for MG only
    EXPECT_TRUE(kwen.isOpen()) << "the main connection stays as it was";

    const TPCASP mg("MG", "2019", acesso());
    EXPECT_EQ(mg.CnpjCliente(), cgc);

    // Covers the opposite starting state: the constructor still has to read the record, then leave
    // the connection closed.
    kwen.close();
    const TPCASP fechado("GO", "2019", acesso());
    EXPECT_FALSE(kwen.isOpen()) << "the main connection stays as it was";
}

// The rows are read after getData has returned, so they must be held in memory and not fetched
// through the connection.
TEST_F(PCASPBanco, ReferenceReadsDisconnectAfterwards) {
    TPCASPDataKWEN d(kwen, referencia);
    quarv::db::DataSet ds = d.getData("SELECT UF FROM ESTADOS_PCASP WHERE UF = ?", {quarv::db::val("GO")});
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(u"UF").asString(), "GO");
    EXPECT_FALSE(referencia.isOpen());
    EXPECT_THROW(d.getData("SELECT NADA FROM TABELA_QUE_NAO_EXISTE"), quarv::db::DbError);
    EXPECT_FALSE(referencia.isOpen());
    // The next read connects again.
    EXPECT_EQ(d.getData("SELECT UF FROM ESTADOS_PCASP").recordCount(), 27);
}

// The parameters are changed before the service is built, because the constructor already reads
// the main database and is where the error has to surface, as a DbError.
TEST_F(PCASPBanco, DatabaseErrorsPropagate) {
    quarv::db::ConnectionParams p;
    p.database = demo.caminhos().pastaTabdef + "NAO_EXISTE.FDB";
    kwen.setParams(p);
    EXPECT_THROW(TPCASP("GO", "2019", acesso()), quarv::db::DbError);
}

// Values follow the alphabetical order of the codes from 0, giving GO 8 and TO 26, and the loop
// relies on them having no gaps. An unknown or empty code gives an empty optional, not an
// exception.
TEST(TPCASPUF, StringToUF) {
    EXPECT_EQ(StringToUF("AC"), TPCASPUF::UfAC);
    EXPECT_EQ(StringToUF("sp"), TPCASPUF::UfSP);
    EXPECT_EQ(StringToUF("TO"), TPCASPUF::UfTO);
    EXPECT_EQ(int(*StringToUF("TO")), 26);
    EXPECT_EQ(int(*StringToUF("GO")), 8);
    EXPECT_FALSE(StringToUF("XX").has_value());
    EXPECT_FALSE(StringToUF("").has_value());
    for (int i = 0; i < kQuantidadeUF; ++i) EXPECT_EQ(StringToUF(UFToString(TPCASPUF(i))), TPCASPUF(i));
}
