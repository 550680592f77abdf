// Values in the order the database sorts them: NULL first, WIN1252 text by
// its bytes with trailing blanks not counting, numbers and dates by value.

#include "platform/db/ordembanco.h"

#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

struct Caso {
    const char* nome;
    Value a, b;
    int sinal;  // -1: a before b, 0: one group, 1: a after b
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class OrdemBanco : public ::testing::TestWithParam<Caso> {};

TEST_P(OrdemBanco, ComparesAsTheDatabaseSorts) {
    const Caso& c = GetParam();
    const int r = compararComoBanco(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sinal);
    const int inverso = compararComoBanco(c.b, c.a);
    EXPECT_EQ((inverso > 0) - (inverso < 0), -c.sinal);
}

const Caso kCasos[] = {
    {"NullBeforeText", Value{}, val(QStringLiteral("")), -1},
    {"NullBeforeNumber", Value{}, val(-5), -1},
    {"NullsOneGroup", Value{}, Value{}, 0},
    {"TrailingBlanksDoNotCount", val(QStringLiteral("12")), val(QStringLiteral("12   ")), 0},
    {"EmptyIsBlanks", val(QStringLiteral("")), val(QStringLiteral("  ")), 0},
    // "A" padded is "A " (0x20), before "A!" (0x21).
    {"ShorterPaddedWithBlank", val(QStringLiteral("A")), val(QStringLiteral("A!")), -1},
    // Below the blank: a control character sorts before the padding.
    {"TabBeforePadding", val(QStringLiteral("A\t")), val(QStringLiteral("A")), -1},
    {"UpperBeforeLower", val(QStringLiteral("Z")), val(QStringLiteral("a")), -1},
    {"DigitsAsText", val(QStringLiteral("10")), val(QStringLiteral("9")), -1},
    // WIN1252 bytes: z 0x7A, € 0x80, Š 0x8A, é 0xE9.
    {"EuroAfterAscii", val(QStringLiteral("z")), val(QString(QChar(0x20AC))), -1},
    {"EuroBeforeSCaron", val(QString(QChar(0x20AC))), val(QString(QChar(0x0160))), -1},
    {"SCaronBeforeEAcute", val(QString(QChar(0x0160))), val(QStringLiteral("é")), -1},
    {"NumbersByValue", val(9), val(10), -1},
    {"DecimalEqualsInteger", val(*Decimal::parse(u"10,00")), val(10), 0},
    {"DatesByDay", val(QDate(2019, 12, 31)), val(QDate(2020, 1, 1)), -1},
};

INSTANTIATE_TEST_SUITE_P(Casos, OrdemBanco, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
