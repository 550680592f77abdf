/*
 * Checks how formatDecimal and formatValue turn numbers, dates, nulls and text into printed
 * strings. The decimal cases form a table run through one parameterized test, while formatValue
 * has a single test covering one value type after another. Patterns are written with a point for
 * decimals and a comma for thousands, but the expected results swap the two.
 */
#include "platform/report/reportformat.h"

#include <gtest/gtest.h>

using quarv::db::Decimal;
using quarv::db::Value;
using quarv::report::formatDecimal;
using quarv::report::formatValue;

namespace {

// value is built from an unscaled integer and a scale, so Decimal(5, 2) is 0.05 and prints as
// "0,05". name also becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores.
struct NumberCase {
    const char* name;
    Decimal value;
    const char* format;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, FormatsAsExpected) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatDecimal(c.value, QString::fromUtf8(c.format)).toStdString(), c.expected);
}

// The part after the semicolon serves negative values. A pattern without it gets a minus put in
// front.
const char* kAmount = "#,0.00;-#,0.00";

// 12345 at scale 3 is 12.345, which must give 12,35 where rounding half to even would give 12,34.
// -0.001 rounds to zero and must lose its sign as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(
        NumberCase{"Zero", Decimal(0, 2), kAmount, "0,00"},
        NumberCase{"Cents", Decimal(5, 2), kAmount, "0,05"},
        NumberCase{"Thousands", Decimal(123456789, 2), kAmount, "1.234.567,89"},
        NumberCase{"ExactThousand", Decimal(100000, 2), kAmount, "1.000,00"},
        NumberCase{"Negative", Decimal(-123450, 2), kAmount, "-1.234,50"},
        NumberCase{"RoundsHalfAwayFromZero", Decimal(12345, 3), kAmount, "12,35"},
        NumberCase{"NegativeRoundsHalfAway", Decimal(-12345, 3), kAmount, "-12,35"},
        NumberCase{"TinyNegativeIsZero", Decimal(-1, 3), kAmount, "0,00"},
        NumberCase{"NoNegativeSectionGetsMinus", Decimal(-250, 2), "0.00", "-2,50"},
        NumberCase{"CodeFourDigits", Decimal::fromInt(7), "0000", "0007"},
        NumberCase{"CodeSevenDigits", Decimal::fromInt(1234), "0000000", "0001234"},
        NumberCase{"CodeLongerThanPattern", Decimal::fromInt(123456), "0000", "123456"},
        NumberCase{"OptionalDecimals", Decimal(1250, 3), "0.###", "1,25"},
        NumberCase{"LiteralPrefix", Decimal(990, 2), "R$ #,0.00", "R$ 9,90"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatValue, TypesAndNulls) {
    // QString() compares equal to any empty string, so this does not tell a null result from an
    // empty one.
    EXPECT_EQ(formatValue(Value(quarv::db::Null{}), QStringLiteral("#,0.00")), QString());
    EXPECT_EQ(formatValue(Value(QDate(2019, 3, 5)), QStringLiteral("dd/MM/yyyy")), QStringLiteral("05/03/2019"));
    EXPECT_EQ(formatValue(Value(std::int64_t(42)), QStringLiteral("0000")), QStringLiteral("0042"));
    EXPECT_EQ(formatValue(Value(Decimal(123456, 2)), QString::fromUtf8(kAmount)), QStringLiteral("1.234,56"));
    // A text that reads as a number takes the number format; any other text stays.
    EXPECT_EQ(formatValue(Value(QStringLiteral("12,5")), QString::fromUtf8(kAmount)), QStringLiteral("12,50"));
    EXPECT_EQ(formatValue(Value(QStringLiteral("ABC")), QString::fromUtf8(kAmount)), QStringLiteral("ABC"));
    // Called without a format, which must leave plain text as it is.
    EXPECT_EQ(formatValue(Value(QStringLiteral("texto"))), QStringLiteral("texto"));
}

}  // namespace
