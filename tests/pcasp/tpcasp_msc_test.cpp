// Balance-matrix natures, ordinary fund source, carry-over account, auxiliary files.

#include "tests/pcasp/pcasp_fixture.h"

using namespace pcasp_teste;

namespace {
// Adds nothing to the base; it gives a suite name to the tests below, including those on fund
// source, carry-over and auxiliary files.
class NaturezaMSC : public PCASPBase {};
}  // namespace

TEST_F(NaturezaMSC, FiltroDaNaturezaMaisProxima)
{
    struct Caso {
        const char* uf;
        const char* exercicio;
        const char* natureza;
        const char* predicado;
    } casos[] = {
        {"SP", "2019", "3.3.90.39.01", " TABCATEC.CATEC LIKE '339039%' "},
        {"SP", "2019", "3.3.90.30.01", " TABCATEC.CATEC LIKE '3390%' "},      // only 3.3.90 listed
        {"SP", "2019", "3.3.50.30.01", " TABCATEC.CATEC LIKE '33%' "},
        {"SP", "2019", "3.2.90.21.00", " TABCATEC.CATEC LIKE '3%' "},
        {"SP", "2019", "4.6.90.71.00", " TABCATEC.CATEC LIKE '4%' "},
        {"SP", "2019", "7.1.00.00.00", " TABCATEC.CATEC LIKE '99999999%' "},  // 9.9.99.99.99 listed in 2019
        {"SP", "2018", "7.1.00.00.00", " TABCATEC.CATEC LIKE '-1%' "},
        {"SP", "2019", "5.1.00.00.00", " TABCATEC.CATEC LIKE '-1%' "},
        // GO's remapped natures
        {"GO", "2019", "3.3.90.94.00", " TABCATEC.CATEC LIKE '319094%' "},
        {"GO", "2019", "3.1.90.34.00", " TABCATEC.CATEC LIKE '339034%' "},
        {"SP", "2019", "3.3.90.94.00", " TABCATEC.CATEC LIKE '3390%' "},
        {"SP", "2019", "3.1.90.34.00", " TABCATEC.CATEC LIKE '3190%' "},
        // an exercise without national natures
        {"SP", "2017", "3.3.90.39.01", ""},
    };
    for (const auto& c : casos) {
        const auto s = servico(c.uf, c.exercicio);
        const QString p = s->FiltroNaturezaMSC(c.natureza);
        EXPECT_EQ(p, c.predicado) << c.uf << c.exercicio << c.natureza;
        if (!p.isEmpty()) {
            // Comparing text would not notice a predicate the database refuses, so it is also run;
            // the rows do not matter, only that no error is thrown. The close returns the
            // reference connection to the closed state for the next case.
            referencia.query(QStringLiteral("SELECT FIRST 1 CATEC FROM TABCATEC WHERE") + p);
            referencia.close();
        }
    }
}

// The second argument asks for a nature that takes postings; with false it is enough that the
// nature is listed. Seven validations and one filter share a single read of the reference
// database, so the list must be loaded on first use and kept by the service.
TEST_F(NaturezaMSC, ValidaNaturezaECacheCarregadoUmaVez)
{
    auto contado = acessoContado();
    TPCASP s("SP", "2019", contado);
    // Read after construction, so that the difference of 1 covers the loading of the natures and
    // nothing the constructor does.
    const int antes = int(contado->referencia.size());
    EXPECT_TRUE(s.ValidaNaturezaMSC("3.3.90.39.01", true));
    EXPECT_TRUE(s.ValidaNaturezaMSC("3.3.90.39.01", false));
    EXPECT_FALSE(s.ValidaNaturezaMSC("3.3.90.39.00", true)) << "a summary nature takes no postings";
    EXPECT_TRUE(s.ValidaNaturezaMSC("3.3.90.39.00", false));
    EXPECT_TRUE(s.ValidaNaturezaMSC("33903901", true)) << "dots are optional";
    EXPECT_FALSE(s.ValidaNaturezaMSC("3.3.90.39.02", false));
    // After a filter the cache sees every nature again.
    EXPECT_EQ(s.FiltroNaturezaMSC("4.6.90.71.00"), " TABCATEC.CATEC LIKE '4%' ");
    // A filter that left the cached list narrowed to group 4 would make this nature of group 3
    // appear missing.
    EXPECT_TRUE(s.ValidaNaturezaMSC("3.1.90.94.00", true));
    EXPECT_EQ(int(contado->referencia.size()), antes + 1);

    // With no natures for 2017 the answer is false even in the lenient mode, while the filter for
    // the same exercise is empty rather than '-1%'.
    const auto vazio = servico("SP", "2017");
    EXPECT_FALSE(vazio->ValidaNaturezaMSC("3.3.90.39.01", false));
}

TEST_F(NaturezaMSC, AspasDoArgumentoNaoEscapam)
{
    // The parts of the nature reach the text only as a doubled-quote literal.
    const auto s = servico("SP", "2019");
    // The quote belongs to the first part, and the search still ends at the one-digit prefix, with
    // no quote left in the literal.
    const QString p = s->FiltroNaturezaMSC("3'.3.90");
    EXPECT_EQ(p, " TABCATEC.CATEC LIKE '3%' ");
    // The count shows that the predicate remains one condition joined by AND: it gives the 5
    // natures of 2019 that start with 3, held under UF 'ZZ'. The blanks around the predicate are
    // what allow it to be appended directly.
    EXPECT_EQ(referencia.query(QStringLiteral("SELECT COUNT(*) FROM TABCATEC WHERE UF = 'ZZ' AND ANO = '2019' AND") + p)
                  .field(0).asInt(), 5);
}

namespace {

struct CasoFonte {
    const char* uf;
    const char* texto;  // with T for the table
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoFonte; without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoFonte& c, std::ostream* os) { *os << c.uf; }

// The text is compared character by character, so zeros such as 01 or 0001 must be kept although
// the cast makes them equal to 1. In GO, codes 90 to 93 need a second condition: 90 counts with
// VINGRUPO '024' but not with '025'. An empty text means that the state has no predicate.
const CasoFonte kFontes[] = {
    {"BA", " ( CAST(T.FONCODIGO AS INTEGER) IN (0,01) ) "},
    {"CE", " ( CAST(T.FONCODIGO AS INTEGER) IN (1) ) "},
    {"GO", " ((CAST(T.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(T.FONCODIGO AS INTEGER) IN "
           "(90,91,92,93) AND T.VINGRUPO IN ('024','028','032'))) "},
    {"MT", " ( CAST(T.FONCODIGO AS INTEGER) IN (0,1) ) "},
    {"MS", " ( CAST(T.FONCODIGO AS INTEGER) IN (0,1) ) "},
    {"PA", " ( CAST(T.FONGRUPO AS INTEGER) IN (1,3) ) "},
    {"PI", " ( CAST(T.FONGRUPO AS INTEGER) IN (1,901) ) "},
    {"RR", " ( CAST(T.FONGRUPO AS INTEGER) IN (1,901) ) "},
    {"SP", " ( CAST(T.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
    {"RS", " ( CAST(T.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
    {"MG", " ( CAST(T.VINGRUPO AS INTEGER) IN (000,001) ) "},
    {"AM", " ( CAST(T.FONCODIGO AS INTEGER) IN (010) ) "},
    {"AP", " ( CAST(T.FONCODIGO AS INTEGER) IN (00,01) ) "},
    {"MA", " ( CAST(T.FONCODIGO AS INTEGER) IN (00,01) ) "},
    {"RO", " ( CAST(T.FONCODIGO AS INTEGER) IN (00,01) ) "},
    {"RN", " ( CAST(T.FONCODIGO AS INTEGER) IN (00,000) ) "},
    {"PB", " ( CAST(T.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
    {"RJ", " ( CAST(T.FONCODIGO AS INTEGER) IN (0,00,11) ) "},
    {"TO", " ( CAST(T.FONCODIGO AS INTEGER) IN (00) ) "},
    {"AC", ""}, {"AL", ""}, {"DF", ""}, {"ES", ""}, {"SC", ""}, {"SE", ""}, {"PE", ""}, {"PR", ""},
};

class FonteOrdinario : public PCASPBase, public ::testing::WithParamInterface<CasoFonte> {};

}  // namespace

TEST_P(FonteOrdinario, PredicadoDoEstado)
{
    const CasoFonte& c = GetParam();
    const auto s = servico(c.uf, "2019");
    QString esperado = QString::fromLatin1(c.texto);
    esperado.replace(QLatin1String("T."), QLatin1String("CONDIA_TCE."));
    const QString p = s->GetFonteOrdinario("CONDIA_TCE");
    EXPECT_EQ(p, esperado);
    // States with an empty text are left out, since a WHERE with nothing after it is not valid
    // SQL.
    if (!p.isEmpty())
        executar("CODIGO", QStringLiteral("CONDIA_TCE WHERE ") + p);
}

// The state alone serves as test name, which requires each to appear once in the table; GoogleTest
// rejects repeated names.
INSTANTIATE_TEST_SUITE_P(Estados, FonteOrdinario, ::testing::ValuesIn(kFontes),
                         [](const auto& info) { return std::string(info.param.uf); });

TEST(FonteOrdinarioNome, SoNomesDeTabela)
{
    // The 27 states are all covered by the table above.
    EXPECT_EQ(std::size(kFontes), std::size_t(kQuantidadeUF));
}

// The table name is pasted into the SQL text and cannot be a bound parameter, so it is checked as
// an identifier: letters of either case, digits and underscore pass. GO is used because its
// predicate names the table three times.
TEST_F(NaturezaMSC, FonteOrdinarioRecusaNomeInvalido)
{
    const auto go = servico("GO", "2019");
    EXPECT_EQ(go->GetFonteOrdinario("CONDIA_TCE").count("CONDIA_TCE"), 3);
    EXPECT_EQ(go->GetFonteOrdinario("c_1").count("c_1."), 3);
    // The name ending in a line break matters because a regular expression closed with $ may
    // accept it.
    for (const char* ruim : {"", "A B", "X;DROP TABLE Y", "T.", "a'b", "T\n"})
        EXPECT_THROW(go->GetFonteOrdinario(ruim), std::invalid_argument) << ruim;
    // SC has no predicate and would return an empty text, so this shows that the name is checked
    // even when it would not be used.
    EXPECT_THROW(servico("SC", "2019")->GetFonteOrdinario("a-b"), std::invalid_argument);
}

// The rows of the previous exercise are searched, which is why 213110100 gives one account for
// 2019, another for 2020 and none for 2018. The lookup goes one way: 213110100 leads to 213110199,
// but asking for 213110199 gives an empty text. The counterpart is taken from the following row,
// so row order is part of the rule.
TEST_F(NaturezaMSC, ContaDaViradaDosRestos)
{
    struct Caso {
        const char* uf;
        const char* exercicio;
        const char* balco;
        const char* conta;
    } casos[] = {
        {"GO", "2019", "213110100", "213110199"},  // the 2018 rows
        {"GO", "2019", "218910100", "218910199"},
        {"GO", "2020", "213110100", "213110177"},  // the 2019 rows
        {"GO", "2019", "213110199", ""},           // found on a credit row
        {"GO", "2019", "211110100", ""},           // credit row whose debit is not a liability
        {"GO", "2019", "211110199", ""},           // the last row: no counterpart
        {"GO", "2019", "212110100", ""},           // its credit is not a liability: the next row is another pair
        {"GO", "2019", "999", ""},
        {"AP", "2019", "213110100", "213110188"},  // the national chart
        {"GO", "2018", "213110100", ""},           // no 2017 rows
    };
    for (const auto& c : casos)
        EXPECT_EQ(servico(c.uf, c.exercicio)->GetPlanoRP_Virada(c.balco), c.conta) << c.uf << c.exercicio << c.balco;
}

// The name is given once in lower and once in upper case, and both are found. A missing file gives
// an invalid value instead of an exception, and a name with quotes is simply one that does not
// exist. The reference connection is closed again after these reads.
TEST_F(NaturezaMSC, ArquivoAuxiliar)
{
    const auto s = servico("GO", "2019");
    EXPECT_EQ(s->GetArqAux("leiaute_msc.txt").toString(), "CONTA;PO;FP;DC;FR;NR;FS;ND;ES;AI");
    EXPECT_EQ(s->GetArqAux("FONTES_STN.TXT").toString(), QString::fromUtf8("1.001;Recursos não vinculados de impostos"));
    EXPECT_FALSE(s->GetArqAux("NAO_EXISTE.TXT").isValid());
    EXPECT_FALSE(s->GetArqAux("x' OR '1'='1").isValid());
    EXPECT_FALSE(referencia.isOpen());
}
