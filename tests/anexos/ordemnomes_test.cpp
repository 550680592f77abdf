// People and suppliers in Portuguese alphabetical order: the comparison the
// reports sort with, on named lists, and the creditor order of reports 03
// and 10 on the demo with creditors renamed to accented and late initials.

#include "reports/anexos.h"
#include "reports/ordemnomes.h"
#include "tests/anexos/fixture_anexos.h"

#include <algorithm>

using namespace quarv;

namespace {

struct CasoOrdem {
    const char* nome;
    QStringList entrada;
    QStringList esperado;
};
void PrintTo(const CasoOrdem& c, std::ostream* os) { *os << c.nome; }

class Ordem : public ::testing::TestWithParam<CasoOrdem> {};

TEST_P(Ordem, SortsAsAPersonReads)
{
    const CasoOrdem& c = GetParam();
    QStringList nomes = c.entrada;
    std::stable_sort(nomes.begin(), nomes.end(), OrdemNomes());
    EXPECT_EQ(nomes, c.esperado) << nomes.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Nomes, Ordem,
    ::testing::Values(
        CasoOrdem{"AccentedInitials",
                  {"Ângela", "Zuleica", "Álvaro", "Tânia", "Transportadora"},
                  {"Álvaro", "Ângela", "Tânia", "Transportadora", "Zuleica"}},
        CasoOrdem{"UpperCaseCreditors",
                  {"ZULEICA ME", "ÉDEN OBRAS", "ÂNGELA LTDA", "EDSON FILHO", "ÁLVARO SANTOS"},
                  {"ÁLVARO SANTOS", "ÂNGELA LTDA", "ÉDEN OBRAS", "EDSON FILHO", "ZULEICA ME"}},
        CasoOrdem{"CedillaAndTilde",
                  {"Concepção", "Conceicao Filho", "Conceição"},
                  {"Conceição", "Conceicao Filho", "Concepção"}},
        CasoOrdem{"CaseDoesNotDecide", {"bruno", "André", "Álvaro"}, {"Álvaro", "André", "bruno"}}),
    [](const ::testing::TestParamInfo<CasoOrdem>& i) { return std::string(i.param.nome); });

// Reports 03 and 10 on the demo: two of their creditors renamed "ÂNGELA ..."
// and "ZULEICA ...": the first comes before every creditor that does not
// begin with an A, the second after every one that does not begin with a Z.
class OrdemCredores : public FixtureAnexos, public ::testing::WithParamInterface<int> {};

TEST_P(OrdemCredores, AccentedInitialsSortWithTheirLetter)
{
    const int posicao = GetParam();
    const int colunaNome = 4;  // NOME in both reports
    auto nomes = [&] {
        auto rel = criarRelatorioAnexo(posicao);
        rel->preparar(entidade(), mes());
        QStringList out;
        for (int r = 0; r < rel->linhas().rowCount(); ++r) {
            QString n = db::valueToText(rel->linhas().value(r, colunaNome));
            if (posicao == 9)
                n = n.section(QStringLiteral(" - "), 1);  // report 10 prints the creditor's code first
            out << n;
        }
        return out;
    };
    QStringList antes = nomes();
    antes.removeDuplicates();
    antes.removeAll(QString());
    ASSERT_GE(antes.size(), 3);
    executar(QStringLiteral("UPDATE DESFOR SET NOME = 'ÂNGELA DE SOUSA' WHERE NOME = ?"), {db::val(antes.last())});
    executar(QStringLiteral("UPDATE DESFOR SET NOME = 'ZULEICA MARTINS' WHERE NOME = ?"), {db::val(antes.first())});

    const QStringList depois = nomes();
    const auto angela = depois.indexOf(QStringLiteral("ÂNGELA DE SOUSA"));
    const auto zuleica = depois.lastIndexOf(QStringLiteral("ZULEICA MARTINS"));
    ASSERT_GE(angela, 0);
    ASSERT_GE(zuleica, 0);
    for (int i = 0; i < depois.size(); ++i) {
        const QChar inicial = depois[i].isEmpty() ? QChar() : depois[i][0];
        if (inicial != u'A' && inicial != u'Á' && inicial != u'Â' && inicial != u'À' && inicial != u'Ã' && i < angela)
            ADD_FAILURE() << depois[i].toStdString() << " before ÂNGELA";
        if (inicial != u'Z' && i > zuleica)
            ADD_FAILURE() << depois[i].toStdString() << " after ZULEICA";
    }
}

INSTANTIATE_TEST_SUITE_P(Relatorios, OrdemCredores, ::testing::Values(2, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 2 ? std::string("r03_despesa_pagar") : std::string("r10_restos");
                         });

}  // namespace
