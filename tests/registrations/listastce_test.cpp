// The court's fixed code lists of the look-up windows.

#include "registrations/listastce.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

using quarv::config::listaTipos;
using quarv::config::receitasFundeb;
using quarv::config::tipoEntidade;

namespace {

// Checks fixed lists by their row counts, their ends and the rules their codes follow. Each
// CasoLista goes through listaTipos: the count is asserted first, then the first and last rows are
// compared, and a separate test walks every code of type 04. The tests of tipoEntidade and
// receitasFundeb take no case table, and nothing is shared between tests. Codes are plain ASCII
// and read as Latin-1, while descriptions have accents and are read as UTF-8.
struct CasoLista {
    const char* nome;
    const char* tipo;
    int linhas;
    const char* primeiro;  // codigo of the first row
    const char* ultimo;    // codigo and descr of the last row
    const char* ultimaDescricao;
};
// GoogleTest finds this overload by the argument's type and prints the case name in its reports
// instead of a dump of the struct's bytes.
void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class ListaTipos : public ::testing::TestWithParam<CasoLista> {};

TEST_P(ListaTipos, OffersTheCourtsRowsInOrder)
{
    const CasoLista& c = GetParam();
    const auto linhas = listaTipos(QString::fromLatin1(c.tipo));
    ASSERT_EQ(int(linhas.size()), c.linhas);
    // An unknown type gives an empty list, on which front() and back() must not be called.
    if (c.linhas == 0)
        return;
    EXPECT_EQ(linhas.front().codigo, QString::fromLatin1(c.primeiro));
    EXPECT_EQ(linhas.back().codigo, QString::fromLatin1(c.ultimo));
    EXPECT_EQ(linhas.back().descricao, QString::fromUtf8(c.ultimaDescricao));
}

// The type is matched as text, zero included: "04" gives fourteen rows and "4" none. Type 07 ends
// in code 000 after starting at 001, so the rows keep a set order and must not be sorted by code.
// Code widths differ from list to list, from "1" to "001".
INSTANTIATE_TEST_SUITE_P(
    Tipos, ListaTipos,
    ::testing::Values(CasoLista{"DepositosConsignacoes", "01", 1, "01", "01", "Depósitos e Consignações"},
                      CasoLista{"RetencoesComTresDigitos", "02", 4, "001", "004", "ISSQN"},
                      CasoLista{"OutrasExtras", "03", 3, "02", "05", "Diversos"},
                      CasoLista{"CatorzeTiposDeUnidade", "04", 14, "1", "14", "FME - FUNDO MUNICIPAL DE EDUCAÇÃO"},
                      CasoLista{"Transferencias", "05", 1, "04", "04", "Transferências Financeiras"},
                      CasoLista{"SubtiposDeTransferenciaFixos", "06", 3, "001", "003", "FMS"},
                      CasoLista{"DesdobramentoComOutrosPorUltimo", "07", 3, "001", "000", "Outros"},
                      CasoLista{"TipoDesconhecido", "08", 0, "", "", ""},
                      CasoLista{"TipoVazio", "", 0, "", "", ""},
                      CasoLista{"TipoSemZero", "4", 0, "", "", ""}),
    [](const ::testing::TestParamInfo<CasoLista>& i) { return std::string(i.param.nome); });

TEST(ListaTipos, UnitKindsAreOneToFourteen)
{
    // These codes have no leading zero: index 0 holds "1" and index 13 holds "14".
    const auto linhas = listaTipos(QStringLiteral("04"));
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(linhas[std::size_t(i)].codigo, QString::number(i + 1));
}

TEST(ListaTipos, EntityRowsCarryNineAndTwoDigitsAndTheWarningForSpecialKinds)
{
    // The code is a 9 followed by the entity padded to two digits: 7 becomes 07 and gives 907,
    // while 12 needs no padding and gives 912.
    EXPECT_EQ(tipoEntidade(7, QStringLiteral("FUNDO"), 1).codigo, QStringLiteral("907"));
    EXPECT_EQ(tipoEntidade(7, QStringLiteral("FUNDO"), 1).descricao, QStringLiteral("FUNDO"));
    EXPECT_EQ(tipoEntidade(12, QStringLiteral("X"), 3).codigo, QStringLiteral("912"));
    // Two digits is a minimum width, so 123 is not cut and the code grows to four characters.
    EXPECT_EQ(tipoEntidade(123, QStringLiteral("X"), 3).codigo, QStringLiteral("9123"));
    // The third argument is the entity's kind; it changes the description and leaves the code
    // alone.
    for (int especial : {2, 4, 12})
        EXPECT_EQ(tipoEntidade(1, QStringLiteral("PREFEITURA"), especial).descricao,
                  QStringLiteral("PREFEITURA (SÓ UTILIZE EM CASOS ESPECÍFICOS)"))
            << especial;
    // The values 1, 3 and 13 lie beside the special kinds 2 and 12, so a test by range instead of
    // by single value would fail here.
    for (int comum : {0, 1, 3, 6, 13})
        EXPECT_EQ(tipoEntidade(1, QStringLiteral("PREFEITURA"), comum).descricao, QStringLiteral("PREFEITURA"))
            << comum;
}

TEST(ReceitasFundeb, FiftyFiveRowsOfWhichNineteenAnalyticInTheCourtsOrder)
{
    const auto& l = receitasFundeb();
    ASSERT_EQ(l.size(), 55u);
    std::vector<QString> analiticas;
    std::set<QString> cabecalhos;
    for (const auto& r : l) {
        ASSERT_TRUE(r.tipo == QLatin1Char('A') || r.tipo == QLatin1Char('S')) << r.codre.toStdString();
        if (r.tipo == QLatin1Char('A')) {
            analiticas.push_back(r.codre);
            EXPECT_FALSE(r.nomre.isEmpty()) << r.codre.toStdString();
        } else {
            // insert() reports false in second when the code is already in the set, which catches
            // a repeated heading.
            EXPECT_TRUE(cabecalhos.insert(r.codre).second) << "heading twice: " << r.codre.toStdString();
        }
    }
    // Headings are unique, so the set's size is their row count, and 19 analytic rows plus 36
    // headings make up the 55.
    ASSERT_EQ(analiticas.size(), 19u);
    EXPECT_EQ(analiticas.front(), QStringLiteral("91113.03.1.1"));
    EXPECT_EQ(analiticas[4], QStringLiteral("91121.01.1.0"));
    EXPECT_EQ(analiticas.back(), QStringLiteral("91770.00.1.1"));
    EXPECT_EQ(cabecalhos.size(), 36u);
    // The same code is also analiticas[4], so codre alone does not identify a row; tipo is needed
    // with it.
    EXPECT_TRUE(cabecalhos.count(QStringLiteral("91121.01.1.0")));  // heading and analytic row
    EXPECT_EQ(l.front().codre, QStringLiteral("90000.00.0.0"));
    // Each analytic row follows its own heading.
    for (std::size_t i = 1; i < l.size(); ++i)
        if (l[i].tipo == QLatin1Char('A')) {
            EXPECT_EQ(l[i - 1].tipo, QLatin1Char('S')) << l[i].codre.toStdString();
        }
    EXPECT_EQ(l[9].nomre,
              QStringLiteral("Restituição ITBI - Imposto sobre Transmissão “Inter Vivos” de Bens Imóveis e de "
                             "Direitos Reais sobre Imóveis Principal"));
}

}  // namespace
