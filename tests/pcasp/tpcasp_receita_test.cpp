// Revenue-code rules: significant digits, levels, masks and the equity rows.

#include "tests/pcasp/pcasp_fixture.h"

#include "pcasp/tcodre.h"

using namespace pcasp_teste;

namespace {

struct CasoCodre {
    const char* uf;
    const char* exercicio;
    const char* codigo;
    const char* esperado;
};

void PrintTo(const CasoCodre& c, std::ostream* os) { *os << c.uf << " " << c.exercicio << " " << c.codigo; }

// The dots are dropped and the digits cut to the length for the state and exercise. For GO in
// 2019, 1.1.1.2.50.0.1.00.00 becomes 111250010000 and keeps 8 digits, 11125001. SP keeps 8 up to
// 2018 and 10 in 2019; AL keeps 16 in 2017 and 14 in 2018. A short code is not padded with zeros.
const CasoCodre kCodre[] = {
    {"SP", "2017", "1.1.1.2.50.0.1.00", "11125001"},
    {"SP", "2018", "1.1.1.2.50.0.1.00", "11125001"},
    {"SP", "2019", "1.1.1.2.50.0.1.00", "1112500100"},
    {"GO", "2017", "1.1.1.2.50.0.1.00", "11125001"},
    {"GO", "2019", "1.1.1.2.50.0.1.00.00", "11125001"},
    {"AL", "2017", "1.1.1.2.02.00.00.00.00.00", "1112020000000000"},
    {"AL", "2018", "1.1.1.2.02.00.00.00.00.00", "11120200000000"},
    {"AL", "2019", "1.1.1.2", "1112"},  // shorter than the count: used whole
    {"BA", "2018", "1.1.1.2.50.0.1.00.00.00", "111250010000"},
    {"MT", "2017", "1.1.1.2.50.0.1.00.00.00", "1112500100"},
    {"TO", "2019", "1.1.1.2.50.0.1.00.00.00.00", "1112500100000000"},
    {"AC", "2019", "1.1.1.2.50.0.1.00.00", "1112500100"},
    {"PR", "2017", "1.1.1.2.50.0.1.00.00.00", "111250010000"},
};

// Needs no database, as the cut depends only on the code, the state and the exercise.
class CodreSignificativo : public ::testing::TestWithParam<CasoCodre> {};

}  // namespace

TEST_P(CodreSignificativo, CortaPeloEstadoEExercicio)
{
    const CasoCodre& c = GetParam();
    // The optional is dereferenced without a check, so the table may hold only state codes that
    // StringToUF knows.
    EXPECT_EQ(TCodre(c.codigo).ToString(*StringToUF(c.uf), c.exercicio), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Codigos, CodreSignificativo, ::testing::ValuesIn(kCodre), [](const auto& info) {
    // The index keeps the names unique even if a state and exercise are later listed with a second
    // code.
    return std::string(info.param.uf) + "_" + info.param.exercicio + "_" + std::to_string(info.index);
});

// The text starts with digits, so a conversion that stopped at the first bad character would read
// 20 and go on; the whole text must be a number.
TEST(CodreSignificativo, ExercicioQueNaoENumero)
{
    EXPECT_THROW(TCodre("1.1").ToString(TPCASPUF::UfGO, "20x9"), std::invalid_argument);
}

namespace {

struct CasoNivel {
    const char* uf;
    const char* exercicio;
    int niveis;
    const char* mascara;
};

void PrintTo(const CasoNivel& c, std::ostream* os) { *os << c.uf << " " << c.exercicio; }

// The number in each name is the level count: the leading 0000 stands for four one-digit levels
// and each further group for one more. kNovo8 has four groups after it, 4 + 4 = 8, and kVelho7 has
// three, 4 + 3 = 7. The new scheme has two one-digit groups after the first pair, where the old
// one uses pairs throughout. The doubled backslash puts a single one in the text, before the dot.
const char* const kNovo11 = "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_";
const char* const kNovo10 = "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_";
const char* const kNovo9 = "0000\\.00\\.0\\.0\\.00\\.00;1;_";
const char* const kNovo8 = "0000\\.00\\.0\\.0\\.00;1;_";
const char* const kVelho11 = "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_";
const char* const kVelho10 = "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_";
const char* const kVelho9 = "0000\\.00\\.00\\.00\\.00\\.00;1;_";
const char* const kVelho8 = "0000\\.00\\.00\\.00\\.00;1;_";
const char* const kVelho7 = "0000\\.00\\.00\\.00;1;_";

// Scheme and level count vary independently. TO has 11 levels in both 2018 and 2019 but changes
// mask, while GO goes from 7 old levels in 2017 to 8 new ones in 2018. A new state or exercise
// needs both values checked.
const CasoNivel kNiveis[] = {
    // new scheme
    {"RS", "2019", 11, kNovo11}, {"MT", "2018", 11, kNovo11}, {"TO", "2019", 11, kNovo11},
    {"RO", "2019", 11, kNovo11}, {"PR", "2019", 11, kNovo11}, {"AL", "2019", 11, kNovo11},
    {"BA", "2019", 10, kNovo10}, {"AC", "2019", 9, kNovo9},   {"CE", "2018", 9, kNovo9},
    {"PA", "2019", 9, kNovo9},   {"RN", "2019", 9, kNovo9},
    {"AM", "2019", 9, kNovo9},   // revenue rows of "SP" from 2019
    {"AM", "2018", 8, kNovo8},   {"GO", "2019", 8, kNovo8},  {"GO", "2018", 8, kNovo8},
    {"SP", "2020", 9, kNovo9},
    // old scheme: up to 2017, and TO in 2018
    {"TO", "2018", 11, kVelho11}, {"AL", "2017", 11, kVelho11}, {"RO", "2017", 10, kVelho10},
    {"RS", "2016", 10, kVelho10}, {"PR", "2017", 9, kVelho9},   {"MT", "2017", 8, kVelho8},
    {"PA", "2017", 8, kVelho8},   {"AC", "2015", 8, kVelho8},   {"GO", "2017", 7, kVelho7},
    {"BA", "2017", 7, kVelho7},   {"SP", "2014", 7, kVelho7},
};

class NivelEMascara : public PCASPBase, public ::testing::WithParamInterface<CasoNivel> {};

}  // namespace

// The count and the mask are asked of the same service, since a caller needs them to agree: a mask
// with fewer groups than levels could not show the whole code.
TEST_P(NivelEMascara, PeloEsquemaDoExercicio)
{
    const CasoNivel& c = GetParam();
    const auto s = servico(c.uf, c.exercicio);
    EXPECT_EQ(s->GetNivelReceita(), c.niveis);
    EXPECT_EQ(s->GetMascaraReceita(), c.mascara);
}

// No index here, so a state and exercise pair may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(Estados, NivelEMascara, ::testing::ValuesIn(kNiveis),
                         [](const auto& info) { return std::string(info.param.uf) + "_" + info.param.exercicio; });

namespace {
class FiltroReceita : public PCASPBase {};
}  // namespace

// A row yields two pairs, V and C, each with a filter over BALCO and one account. The exercise
// selects the row: for SP the V account is 411210100 in 2018 and 411210101 in 2019. The filters
// are complete conditions, so a placeholder left unreplaced would show up in the comparison.
TEST_F(FiltroReceita, LinhasDaReceitaNaBaseDeReferencia)
{
    struct Caso {
        const char* uf;
        const char* exercicio;
        const char* codigo;
        const char* filtroV;
        const char* filtroC;
        const char* contaV;
        const char* contaC;
    } casos[] = {
        // two placeholders, both replaced
        {"SP", "2018", "1.1.1.2.50.0.1.00", "BALCO LIKE '4112%' OR BALCO LIKE '4113%'", "BALCO LIKE '1121%'",
         "411210100", "112110100"},
        {"SP", "2019", "1.1.1.2.50.0.1.00", "BALCO LIKE '4112%' OR BALCO LIKE '4113%'", "BALCO LIKE '1121%'",
         "411210101", "112110101"},
        // AM reads the national rows
        {"AM", "2019", "1.1.1.2.50.0.1.00.00", "", "", "", ""},
        {"AM", "2018", "1.1.1.2.50.0.1.00", "BALCO LIKE '4112%' OR BALCO LIKE '4113%'", "BALCO LIKE '1121%'",
         "411210100", "112110100"},
        {"GO", "2019", "1.1.1.2.50.0.1.00", "BALCO LIKE '4112%'", "BALCO = '112110101'", "411210101", "112110101"},
        {"GO", "2017", "1.1.1.2.50.0.1", "BALCO LIKE '4112%'", "BALCO = '112110100'", "411210100", "112110100"},
        {"AL", "2017", "1.1.1.2.02.00.00.00.00.00", "BALCO LIKE '4112%'", "BALCO LIKE '1121%'", "411200000", "112100000"},
        {"AL", "2018", "1.1.1.2.50.0.1.00.00.00", "BALCO LIKE '4112%'", "BALCO LIKE '1121%'", "411210100", "112110100"},
        // RR before 2014 reads the national rows
        {"RR", "2013", "1.1.1.2.50.0.1", "BALCO LIKE '4112%'", "BALCO LIKE '1121%'", "411210100", "112110100"},
        // no row: four empty texts
        {"GO", "2019", "9.9.9.9", "", "", "", ""},
        {"GO", "2019", "O'Brien", "", "", "", ""},
    };
    for (const auto& c : casos) {
        const auto s = servico(c.uf, c.exercicio);
        const auto r = s->GetFiltroReceita(c.codigo);
        // The result is used without a null check, because an object comes back even when no row
        // matches; its four texts are then empty. The code O'Brien takes the same path, so a quote
        // in the code must not break the query.
        EXPECT_EQ(r->FILTRO_BALCO_PATRIM_V(), c.filtroV) << c.uf << c.exercicio << c.codigo;
        EXPECT_EQ(r->FILTRO_BALCO_PATRIM_C(), c.filtroC) << c.uf << c.exercicio << c.codigo;
        EXPECT_EQ(r->CONTA_BALCO_PATRIM_V(), c.contaV) << c.uf << c.exercicio << c.codigo;
        EXPECT_EQ(r->CONTA_BALCO_PATRIM_C(), c.contaC) << c.uf << c.exercicio << c.codigo;
        // The texts were read before this check, yet the connection is already closed: the result
        // does not depend on it staying open.
        EXPECT_FALSE(referencia.isOpen());
    }
}

// The accounts include near misses for each pattern. 4111 and 411410100 fall outside '4112%' and
// '4113%', 311210101 differs in the first digit, and 1121101010 extends 112110101, which tells
// LIKE from equality.
TEST_F(FiltroReceita, FiltrosSelecionamAsContasDoRazao)
{
    // Ledger rows of a unit nobody else uses, one per account; each filter
    // must take exactly the accounts its LIKE or equality names.
    const char* const contas[] = {"411210101", "411310100", "411410100", "41121",     "4111",
                                  "112110101", "112100000", "112210101", "311210101", "1121101010"};
    // The ten accounts take codes 990001 to 990010 and the row without an account takes 990011, a
    // range meant to stay clear of existing rows.
    int codigo = 990001;
    for (const char* c : contas)
        kwen.execute("INSERT INTO CONDIA_TCE (CODIGO, UG, DATAE, BALCO) VALUES (?, 9999, '2019-03-01', ?)",
                     {quarv::db::val(codigo++), quarv::db::val(c)});
    // Neither LIKE nor equality is true for NULL, so this row must not appear in any of the lists.
    kwen.execute("INSERT INTO CONDIA_TCE (CODIGO, UG, DATAE, BALCO) VALUES (?, 9999, '2019-03-01', NULL)",
                 {quarv::db::val(codigo++)});
    // AND binds tighter than OR, so without the parentheses the second half of SP's V filter,
    // BALCO LIKE '4113%', would take rows of all units. The ordering makes the result comparable
    // with a fixed list.
    const auto contasDe = [this](const QString& filtro) {
        QStringList out;
        // The filter is one predicate: a caller puts it in parentheses before
        // adding its own conditions.
        quarv::db::DataSet ds =
            kwen.query("SELECT BALCO FROM CONDIA_TCE WHERE UG = 9999 AND (" + filtro + ") ORDER BY BALCO");
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.field(0).asString();
        return out;
    };
    // The lists must be in text order, as the comparison is by position: 41121 comes before
    // 411210101, and 112110101 before 1121101010, because a prefix sorts first.
    struct Caso {
        const char* uf;
        const char* codigo;
        QStringList variacao;
        QStringList competencia;
    } casos[] = {
        // V: BALCO LIKE '4112%' OR BALCO LIKE '4113%'; C: BALCO LIKE '1121%'
        {"SP", "1.1.1.2.50.0.1.00", {"41121", "411210101", "411310100"}, {"112100000", "112110101", "1121101010"}},
        // V: BALCO LIKE '4112%'; C: BALCO = '112110101' (one account, not its longer neighbour)
        {"GO", "1.1.1.2.50.0.1.00", {"41121", "411210101"}, {"112110101"}},
    };
    for (const auto& c : casos) {
        const auto r = servico(c.uf, "2019")->GetFiltroReceita(c.codigo);
        EXPECT_EQ(contasDe(r->FILTRO_BALCO_PATRIM_V()), c.variacao) << c.uf;
        EXPECT_EQ(contasDe(r->FILTRO_BALCO_PATRIM_C()), c.competencia) << c.uf;
        // The accounts the row names are among those its filters take.
        EXPECT_TRUE(c.variacao.contains(r->CONTA_BALCO_PATRIM_V())) << c.uf;
        // Ties the two halves of the row together: an account outside its own filter would be
        // posted but not found when the filter is applied.
        EXPECT_TRUE(c.competencia.contains(r->CONTA_BALCO_PATRIM_C())) << c.uf;
    }
}
