// Whether the ledger must have movement in the opening or in a month.

#include "tests/pcasp/pcasp_fixture.h"

using namespace pcasp_teste;

namespace {

// Entity 9001 of the demo database, with its own accounts and allocations, so
// that only the rows written here count for it.
class Movimento : public PCASPBase {
protected:
    // The fixture is filled anew before each test, so a row added or changed inside one test has
    // to be written there again by another that needs it.
    void SetUp() override
    {
        completarBasePrincipal();
        // The statements run in list order, the entity and accounts before the rows that refer to
        // them. FICHA 90001 carries EXTRA = 'N' and 90002 carries 'S', in both DESDIS and RECDIS,
        // so the April rows sit in the same tables as the others and still do not count.
        for (const char* sql : {
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (9001, 'Entidade de teste')",
                 "INSERT INTO DESCON (CONTA, EMPRESA, NOME) VALUES (90001, 9001, 'Conta de teste')",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO) VALUES (90001, 1, 'Detalhe')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) "
                 "VALUES (90001, 9001, '01', '001', '01', '01.01', 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) "
                 "VALUES (90002, 9001, '01', '001', '01', '01.01', 'S')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (90001, 9001, 'N')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (90002, 9001, 'S')",
                 // January: a cash order on 1 January does not count, one on 2 January does
                 "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN) VALUES (900001, 90001, 1, '2019-01-01')",
                 // March: a revenue movement only
                 "INSERT INTO RECALP (NLANC, FICHA, DTLAN) VALUES (900001, 90001, '2019-03-10')",
                 // April: extra-budgetary records only
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE) VALUES (900001, 90002, 1, '2019-04-10')",
                 "INSERT INTO RECALP (NLANC, FICHA, DTLAN) VALUES (900002, 90002, '2019-04-10')",
                 // May: an expense movement
                 "INSERT INTO DESALD (NLANC, FICHA, DTLAN) VALUES (900001, 90001, '2019-05-10')",
                 // June: a commitment
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE) VALUES (900002, 90001, 2, '2019-06-10')",
             })
            kwen.execute(sql);
    }

    // Builds a new service for GO and 2019 on each call, so nothing one service keeps can lower
    // the read count of the next. When leituras is given, it receives the number of main-database
    // reads made by the question itself.
    bool obriga(TypeMeses mes, const char* ug, int* leituras = nullptr)
    {
        auto contado = acessoContado();
        TPCASP s("GO", "2019", contado);
        // Taken after the constructor, which reads the client record; that read must stay out of
        // the difference.
        const int antes = int(contado->principal.size());
        const bool r = s.GetObrigaMovimentoDiario(mes, ug);
        if (leituras)
            *leituras = int(contado->principal.size()) - antes;
        return r;
    }
};

}  // namespace

// The read counts pin the order of the lookups, which stop at the first hit: ORDCAI, then DESPES,
// DESALD and RECALP. June is answered by DESPES after 2 reads and March by RECALP after 4, while
// July, with no rows, also takes 4. Tp13 and Tp14 answer false without a read.
TEST_F(Movimento, MesesDaEntidade)
{
    struct Caso {
        TypeMeses mes;
        bool obriga;
        int leituras;
    } casos[] = {
        {TypeMeses::TpJaneiro, false, 4},  {TypeMeses::TpMarco, true, 4},    {TypeMeses::TpAbril, false, 4},
        {TypeMeses::TpMaio, true, 3},      {TypeMeses::TpJunho, true, 2},    {TypeMeses::TpJulho, false, 4},
        {TypeMeses::Tp13, false, 0},       {TypeMeses::Tp14, false, 0},
    };
    for (const auto& c : casos) {
        int leituras = -1;
        EXPECT_EQ(obriga(c.mes, "9001", &leituras), c.obriga) << int(c.mes);
        EXPECT_EQ(leituras, c.leituras) << int(c.mes);
    }
    // Added after the loop, because the table expects January to be false while the order of 1
    // January stands alone. It is found by the first lookup, hence 1 read, and blanks around the
    // entity code make no difference.
    kwen.execute("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN) VALUES (900002, 90001, 1, '2019-01-02')");
    int leituras = -1;
    EXPECT_TRUE(obriga(TypeMeses::TpJaneiro, "9001", &leituras));
    EXPECT_EQ(leituras, 1);
    EXPECT_TRUE(obriga(TypeMeses::TpJaneiro, " 9001 ", &leituras));
}

// March has a row for 9001 and none for 9002, so the first two calls show that the entity
// restricts the search. An empty code lifts that restriction and the row of 9001 is enough for
// true.
TEST_F(Movimento, EntidadeEmBrancoContaTodas)
{
    EXPECT_FALSE(obriga(TypeMeses::TpMarco, "9002"));
    EXPECT_TRUE(obriga(TypeMeses::TpMarco, "9001"));
    EXPECT_TRUE(obriga(TypeMeses::TpMarco, ""));
}

// The opening is decided with a single read. NULL and '' in ABERTURA_DIARIO count as yes, and 'N'
// refuses. With 'S', DATA_EXT must not fall before 2019-01-01 nor DATA_INICIO after it; both
// limits are inclusive, and a NULL date sets no limit.
TEST_F(Movimento, AberturaDoExercicio)
{
    struct Caso {
        const char* ajuste;
        bool obriga;
    } casos[] = {
        {"ABERTURA_DIARIO = NULL, DATA_EXT = NULL, DATA_INICIO = NULL", true},
        {"ABERTURA_DIARIO = '', DATA_EXT = NULL, DATA_INICIO = NULL", true},
        {"ABERTURA_DIARIO = 'N', DATA_EXT = NULL, DATA_INICIO = NULL", false},
        {"ABERTURA_DIARIO = 'S', DATA_EXT = '2018-12-31', DATA_INICIO = NULL", false},
        {"ABERTURA_DIARIO = 'S', DATA_EXT = '2019-01-01', DATA_INICIO = '2019-01-01'", true},
        {"ABERTURA_DIARIO = 'S', DATA_EXT = NULL, DATA_INICIO = '2019-01-02'", false},
        {"ABERTURA_DIARIO = 'S', DATA_EXT = '2020-06-30', DATA_INICIO = '2010-01-01'", true},
    };
    for (const auto& c : casos) {
        // The adjustment sets all three columns each time, so no value is carried over from the
        // previous case.
        kwen.execute(QStringLiteral("UPDATE TABEMPRESA SET %1 WHERE EMPRESA = 9001").arg(c.ajuste));
        int leituras = -1;
        EXPECT_EQ(obriga(TypeMeses::TpAbertura, "9001", &leituras), c.obriga) << c.ajuste;
        EXPECT_EQ(leituras, 1);
    }
}
