// Expense-nature rules: the nature's parts, the commitment rows and the sub-item.

#include "tests/pcasp/pcasp_fixture.h"

#include "pcasp/tcatec.h"

using namespace pcasp_teste;

namespace {

// One nature code with the texts expected of TCatec: pontuado is ToString() without a state,
// tabela is ToString for uf, and subdesdobro is what follows the fifth part, without points. For
// RS, 3.3.90.39.01.05.07 leaves 0507.
struct CasoCatec {
    const char* codigo;
    const char* uf;
    const char* pontuado;
    const char* tabela;
    const char* subdesdobro;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoCatec.
void PrintTo(const CasoCatec& c, std::ostream* os) { *os << c.uf << " " << c.codigo; }

const CasoCatec kCatec[] = {
    {"3.3.90.39.01", "GO", "3.3.90.39.01", "3390390100", ""},
    {"3.3.90.39.01", "AL", "3.3.90.39.01", "3390390100000000", ""},
    {"3.3.90.39.01", "TO", "3.3.90.39.01", "3390390100000000", ""},
    {"3.3.90.39.01", "RO", "3.3.90.39.01", "33903901000000", ""},
    {"3.3.90.39.01", "MT", "3.3.90.39.01", "339039010000", ""},
    {"3.3.90.39.01.05", "RS", "3.3.90.39.01.05", "3390390105", "05"},
    {"3.3.90.39.01.05.07", "RS", "3.3.90.39.01.0507", "339039010507", "0507"},
    {"3.3.90.39", "SP", "3.3.90.39", "33903900", ""},
};

class Natureza : public ::testing::TestWithParam<CasoCatec> {};

}  // namespace

TEST_P(Natureza, PartesEFormas)
{
    const CasoCatec& c = GetParam();
    const TCatec t(c.codigo);
    EXPECT_EQ(t.ToString(), c.pontuado);
    // The result is dereferenced unchecked, so each uf in kCatec has to be a state that StringToUF
    // recognises.
    EXPECT_EQ(t.ToString(*StringToUF(c.uf)), c.tabela);
    EXPECT_EQ(t.Subdesdobro, c.subdesdobro);
}

// The index keeps the names unique where a state repeats, as RS does; the code cannot serve as a
// name because of its points.
INSTANTIATE_TEST_SUITE_P(Codigos, Natureza, ::testing::ValuesIn(kCatec),
                         [](const auto& info) { return std::string(info.param.uf) + "_" + std::to_string(info.index); });

TEST(Natureza, CamposDaDivisao)
{
    TCatec t("3.3.90.39.01");
    EXPECT_EQ(t.Categoria, "3");
    EXPECT_EQ(t.Grupo, "3");
    EXPECT_EQ(t.Modalidade, "90");
    EXPECT_EQ(t.Elemento, "39");
    EXPECT_EQ(t.Desdobro, "01");
    t.SetCatec("");  // nothing happens
    EXPECT_EQ(t.Elemento, "39");
    // A shorter nature replaces the earlier one whole, so 4.4 must also clear the 90 and the 01
    // left by 3.3.90.39.01.
    t.SetCatec("4.4");
    EXPECT_EQ(t.Categoria, "4");
    EXPECT_EQ(t.Grupo, "4");
    EXPECT_TRUE(t.Modalidade.isEmpty() && t.Desdobro.isEmpty());
}

namespace {
class FiltroDespesa : public PCASPBase {};
}  // namespace

TEST_F(FiltroDespesa, LinhasDoEmpenho)
{
    // Four empty texts mean that no row was found for the nature. The same first five parts give
    // AL the debit account 332310100 and RS, with sub-item 05, 332310105.
    struct Caso {
        const char* uf;
        const char* natureza;
        const char* filtroD;
        const char* filtroC;
        const char* contaD;
        const char* contaC;
    } casos[] = {
        {"GO", "3.3.90.39.01", "BALCO LIKE '6221301%'", "BALCO LIKE '6221302%' OR BALCO = '622920101'", "332310100",
         "213110100"},
        {"AL", "3.3.90.39.01", "BALCO LIKE '6221301%'", "BALCO LIKE '6221302%'", "332310100", "213110100"},
        {"RS", "3.3.90.39.01.05", "BALCO LIKE '6221301%'", "BALCO LIKE '6221302%'", "332310105", "213110100"},
        // expense rows of the national table
        {"SP", "3.3.90.30.01", "BALCO LIKE '6221301%'", "BALCO LIKE '6221302%'", "331110100", "213110100"},
        {"MT", "3.3.90.30.01", "", "", "", ""},  // MT pads to 12 digits: no national row
        {"GO", "3.3.90.99.99", "", "", "", ""},
    };
    for (const auto& c : casos) {
        // A new counter for each case, so that the check on principal sees the statements of this
        // case alone.
        auto contado = acessoContado();
        TPCASP s(c.uf, "2019", contado);
        const auto r = s.GetFiltroDespesa(c.natureza);
        EXPECT_EQ(r->FiltroDebito(), c.filtroD) << c.uf << c.natureza;
        EXPECT_EQ(r->FiltroCredito(), c.filtroC) << c.uf << c.natureza;
        EXPECT_EQ(r->ContaDebito(), c.contaD) << c.uf << c.natureza;
        EXPECT_EQ(r->ContaCredito(), c.contaC) << c.uf << c.natureza;
        EXPECT_FALSE(contado->principal.join(' ').contains("TABCATEC_SUB")) << "only RS reads the suite's natures";
    }
}

TEST_F(FiltroDespesa, RioGrandeDoSulUsaAsNaturezasDaSuite)
{
    completarBasePrincipal();
    kwen.execute("INSERT INTO TABCATEC_SUB VALUES ('3.3.90.39.01.77', 'S', 'N', '/*CONTA*/ = ''6221301''', "
                 "'/*CONTA*/ = ''6221302''', '332319977', '213110177')");
    kwen.execute("INSERT INTO TABCATEC_SUB VALUES ('3.3.90.39.01.78', 'N', 'N', 'X', 'Y', '1', '2')");
    kwen.execute("INSERT INTO TABCATEC_SUB VALUES ('3.3.90.39.01.79', 'S', 'S', 'X', 'Y', '1', '2')");

    auto contado = acessoContado();
    TPCASP rs("RS", "2019", contado);
    auto r = rs.GetFiltroDespesa("3.3.90.39.01.77");
    EXPECT_EQ(r->FiltroDebito(), "BALCO = '6221301'");
    EXPECT_EQ(r->FiltroCredito(), "BALCO = '6221302'");
    EXPECT_EQ(r->ContaDebito(), "332319977");
    EXPECT_EQ(r->ContaCredito(), "213110177");
    // A row counts only with S and N as its second and third values: 78 has N first, 79 has S in
    // both, and 80 has no row. The answer is still an object, with four empty texts.
    for (const char* invalida : {"3.3.90.39.01.78", "3.3.90.39.01.79", "3.3.90.39.01.80"}) {
        r = rs.GetFiltroDespesa(invalida);
        EXPECT_TRUE(r->FiltroDebito().isEmpty() && r->FiltroCredito().isEmpty() && r->ContaDebito().isEmpty() &&
                    r->ContaCredito().isEmpty())
            << invalida;
    }
    // Found in the reference table: the suite's table is not read.
    const int leituras = int(contado->principal.size());
    rs.GetFiltroDespesa("3.3.90.39.01.05");
    EXPECT_EQ(int(contado->principal.size()), leituras);
}

TEST_F(FiltroDespesa, SubdesdobroPorEstado)
{
    // The answer depends on the year for some states: PR changes between 2012 and 2019, TO between
    // 2014 and 2015, while GO says no in both years tried.
    struct Caso {
        const char* uf;
        const char* exercicio;
        bool usa;
    } casos[] = {
        {"PR", "2019", true}, {"PR", "2012", false}, {"TO", "2015", true}, {"TO", "2014", false},
        {"RO", "2019", true}, {"MT", "2019", true},  {"AL", "2019", true}, {"RS", "2014", true},
        {"PA", "2019", true}, {"GO", "2019", false}, {"GO", "2014", false}, {"SP", "2019", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(servico(c.uf, c.exercicio)->GetEstadoUtilizaSubdesdobro(), c.usa) << c.uf << c.exercicio;

    // One GO service answers for the other states, so the width comes from the argument and not
    // from the service's own state.
    const auto go = servico("GO", "2019");
    struct Largura {
        const char* uf;
        int largura;
    } larguras[] = {{"TO", 8}, {"AL", 8}, {"RO", 6}, {"rs", 6}, {"MT", 4}, {"PA", 4}, {"PR", 4}, {"SP", 2}, {"GO", 2}};
    for (const auto& l : larguras)
        EXPECT_EQ(go->GetSubdesdobroLength(l.uf), l.largura) << l.uf;
    // An unknown or empty state throws instead of falling back to the width of 2 that SP and GO
    // have.
    EXPECT_THROW(go->GetSubdesdobroLength("XX"), std::invalid_argument);
    EXPECT_THROW(go->GetSubdesdobroLength(""), std::invalid_argument);
}
