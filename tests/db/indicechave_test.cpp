// The key index finds the rows of a key value; a NULL key value is matched
// never, with NULL only, or as an empty text (with NULL and with an empty or
// blank text), as each mode says.

#include "platform/db/dataset.h"
#include "platform/db/indicechave.h"

#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

// Rows 0-5: the same commitment 40 with its line NULL, empty, blank, written,
// and a row of commitment 41 with its line NULL.
DataSet linhas() {
    DataSet ds;
    ds.addField("ID", FieldType::Integer);
    ds.addField("NEMPG", FieldType::Integer);
    ds.addField("DOTACAO", FieldType::String, 23);
    ds.createDataSet();
    const std::pair<std::int64_t, Value> rows[] = {{40, Value(Null{})},           {40, Value(QString())},
                                                   {40, Value(QStringLiteral("   "))}, {40, Value(QStringLiteral("0133903900"))},
                                                   {41, Value(Null{})},           {40, Value(Null{})}};
    std::int64_t id = 0;
    for (const auto& [nempg, dotacao] : rows) {
        ds.append();
        ds.fieldByName("ID").setValue(id++);
        ds.fieldByName("NEMPG").setValue(nempg);
        ds.fieldByName("DOTACAO").setValue(dotacao);
        ds.post();
    }
    return ds;
}

struct CasoNulos {
    const char* nome;
    IndiceChave::Nulos modo;
    Value dotacao;  // the key's line, with commitment 40
    std::vector<int> esperado;
};

void PrintTo(const CasoNulos& c, std::ostream* os) { *os << c.nome; }

const CasoNulos kCasos[] = {
    {"NullNeverMatches", IndiceChave::Nulos::NuncaIguais, Value(Null{}), {}},
    {"EmptyMatchesEmptyAndBlankOnly", IndiceChave::Nulos::NuncaIguais, Value(QString()), {1, 2}},
    {"NullMatchesNullOnly", IndiceChave::Nulos::IguaisEntreSi, Value(Null{}), {0, 5}},
    {"NullMatchesNullEmptyAndBlank", IndiceChave::Nulos::ComoTextoVazio, Value(Null{}), {0, 1, 2, 5}},
    {"EmptyMatchesNullToo", IndiceChave::Nulos::ComoTextoVazio, Value(QString()), {0, 1, 2, 5}},
    {"BlankMatchesNullToo", IndiceChave::Nulos::ComoTextoVazio, Value(QStringLiteral(" ")), {0, 1, 2, 5}},
    {"AWrittenLineMatchesItselfOnly", IndiceChave::Nulos::ComoTextoVazio, Value(QStringLiteral("0133903900")), {3}},
};

class NulosDaChave : public ::testing::TestWithParam<CasoNulos> {};

}  // namespace

TEST_P(NulosDaChave, FindTheRowsOfTheKey) {
    const CasoNulos& c = GetParam();
    const DataSet ds = linhas();
    const IndiceChave indice(ds, {QStringLiteral("NEMPG"), QStringLiteral("DOTACAO")}, c.modo);
    EXPECT_EQ(indice.linhas({Value(std::int64_t(40)), c.dotacao}), c.esperado);
    // The other key part still tells the commitments apart.
    const std::vector<int> de41 = indice.linhas({Value(std::int64_t(41)), c.dotacao});
    for (int r : de41)
        EXPECT_EQ(r, 4);
}

INSTANTIATE_TEST_SUITE_P(Modos, NulosDaChave, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoNulos>& i) { return std::string(i.param.nome); });
