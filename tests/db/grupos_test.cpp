// Grouping fetched rows in the program as GROUP BY groups them: NULLs
// together and apart from every value, text without trailing blanks, numbers
// and dates by value, a field of mixed kinds by its key text, several key
// fields at once. The expected groups are worked out from those rules.

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/grupos.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace quarv::db;

namespace {

Value txt(const char* s) { return Value(QString::fromUtf8(s)); }
Value inteiro(std::int64_t n) { return Value(n); }
Value nulo() { return Value(Null{}); }
Value dia(int a, int m, int d) { return Value(QDate(a, m, d)); }

struct CasoGrupos {
    const char* nome;
    int campos;  // the key is fields A (and B when 2)
    std::vector<std::vector<Value>> linhas;
    std::vector<std::vector<int>> esperado;  // the groups, in the order of their first rows
};

void PrintTo(const CasoGrupos& c, std::ostream* os) { *os << c.nome; }

const CasoGrupos kCasos[] = {
    {"EmptyInputHasNoGroups", 1, {}, {}},
    {"OneRowIsOneGroup", 1, {{txt("A")}}, {{0}}},
    {"NullsTogether", 1, {{nulo()}, {txt("A")}, {nulo()}}, {{0, 2}, {1}}},
    {"NullApartFromEmptyText", 1, {{nulo()}, {txt("")}, {txt("  ")}}, {{0}, {1, 2}}},
    {"TextWithoutTrailingBlanks", 1, {{txt("A")}, {txt("A  ")}, {txt("B")}, {txt(" A")}}, {{0, 1}, {2}, {3}}},
    {"TextCaseMatters", 1, {{txt("a")}, {txt("A")}}, {{0}, {1}}},
    {"IntegersByValue", 1, {{inteiro(1)}, {inteiro(2)}, {inteiro(1)}, {nulo()}}, {{0, 2}, {1}, {3}}},
    {"DecimalsByValueWhateverTheirScale",
     1,
     {{Value(Decimal(150, 2))}, {Value(Decimal(15, 1))}, {Value(Decimal(151, 2))}, {Value(Decimal(1500, 3))}},
     {{0, 1, 3}, {2}}},
    {"DatesByDay", 1, {{dia(2019, 3, 1)}, {dia(2019, 3, 2)}, {dia(2019, 3, 1)}}, {{0, 2}, {1}}},
    // Integers and texts in one field: 1 and "1" have the same key text, "01" another.
    {"MixedKindsByKeyText", 1, {{inteiro(1)}, {txt("1")}, {txt("01")}, {inteiro(2)}}, {{0, 1}, {2}, {3}}},
    {"SeveralKeyFields",
     2,
     {{inteiro(1), txt("A")}, {inteiro(1), txt("B")}, {inteiro(2), txt("A")}, {inteiro(1), txt("A ")}},
     {{0, 3}, {1}, {2}}},
    {"SeveralKeyFieldsWithNulls",
     2,
     {{nulo(), txt("A")}, {nulo(), nulo()}, {nulo(), txt("A")}, {inteiro(1), nulo()}, {nulo(), nulo()}},
     {{0, 2}, {1, 4}, {3}}},
};

DataSet resultado(const CasoGrupos& c) {
    std::vector<FieldDef> campos(2);
    campos[0].name = QStringLiteral("A");
    campos[1].name = QStringLiteral("B");
    std::vector<std::vector<Value>> linhas;
    for (auto l : c.linhas) {
        l.resize(2, nulo());
        linhas.push_back(std::move(l));
    }
    return DataSet(std::move(campos), std::move(linhas));
}

class GruposDoCaso : public ::testing::TestWithParam<CasoGrupos> {};

}  // namespace

TEST_P(GruposDoCaso, GroupLikeGroupBy) {
    const CasoGrupos& c = GetParam();
    const DataSet ds = resultado(c);
    const QStringList chave =
        c.campos == 2 ? QStringList{QStringLiteral("A"), QStringLiteral("B")} : QStringList{QStringLiteral("A")};
    const Grupos grupos(ds, chave);
    EXPECT_EQ(grupos.grupos(), c.esperado);
    // Each row finds its own group, which it opens only when it is its first row.
    for (const auto& g : c.esperado)
        for (int i : g) {
            EXPECT_EQ(grupos.linhasDe(i), g) << "row " << i;
            const auto* primeira = grupos.sePrimeira(i);
            if (i == g.front()) {
                ASSERT_NE(primeira, nullptr) << "row " << i;
                EXPECT_EQ(*primeira, g);
            } else {
                EXPECT_EQ(primeira, nullptr) << "row " << i;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Casos, GruposDoCaso, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoGrupos>& i) { return std::string(i.param.nome); });

TEST(Grupos, UnknownFieldIsAUsageError) {
    const DataSet ds(std::vector<FieldDef>(1, FieldDef{QStringLiteral("A")}), {});
    EXPECT_THROW(Grupos(ds, {QStringLiteral("B")}), DbError);
}
