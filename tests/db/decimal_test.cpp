/*
 * Checks quarv::db::Decimal through text, arithmetic and failure. Amounts are built either by
 * parsing text or from an integer and a count of decimal places, so Decimal(12345, 3) is 12,345,
 * and are mostly compared in their printed form, which shows the scale as well as the value.
 */
#include "platform/db/decimal.h"

#include <gtest/gtest.h>

using quarv::db::Decimal;

TEST(Decimal, ParsesAndPrintsWithDecimalComma) {
    struct Case {
        const char* in;
        const char* full;
        const char* shortest;
    } cases[] = {
        {"12,5", "12,5", "12,5"},       {"12.50", "12,50", "12,5"}, {"-0,05", "-0,05", "-0,05"},
        {"  7 ", "7", "7"},             {"0,00", "0,00", "0"},      {"-3", "-3", "-3"},
        {"123456789012,3456", "123456789012,3456", "123456789012,3456"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(QString::fromUtf8(c.in));
        // Stops the test before d is dereferenced, since a refused text gives an empty optional.
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QString::fromUtf8(c.full)) << c.in;
        EXPECT_EQ(d->toShortString(), QString::fromUtf8(c.shortest)) << c.in;
    }
    // A point and a comma together are refused, so thousands separators are not accepted.
    for (const char* bad : {"", "abc", "1,2,3", "1.234,56", "12a", "-"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Decimal, RoundsHalfAwayFromZeroAndComputesExactly) {
    EXPECT_EQ(Decimal(12345, 3).rounded(2).toString(), "12,35");
    EXPECT_EQ(Decimal(-12345, 3).rounded(2).toString(), "-12,35");
    EXPECT_EQ(Decimal(12344, 3).rounded(2).toString(), "12,34");
    EXPECT_EQ(Decimal(5, 1).rounded(0).toString(), "1");
    // 0.1 + 0.2 is exactly 0.3 here, as money needs.
    EXPECT_EQ(*Decimal::parse(u"0,1") + *Decimal::parse(u"0,2"), *Decimal::parse(u"0,3"));
    EXPECT_EQ((Decimal(1050, 2) * Decimal(3, 0)).toString(), "31,50");
    EXPECT_EQ(Decimal(100, 0).divided(Decimal(3, 0), 2).toString(), "33,33");
    EXPECT_EQ(Decimal(200, 0).divided(Decimal(3, 0), 2).toString(), "66,67");
    EXPECT_EQ((Decimal(1, 0) - Decimal(125, 2)).toString(), "-0,25");
    EXPECT_LT(Decimal(-1, 2), Decimal(0, 0));
    // 1,00 and 1 compare equal: the scale does not count.
    EXPECT_EQ(Decimal(100, 2).compare(Decimal(1, 0)), 0);
    EXPECT_EQ(Decimal(999, 2).toFixed(4), "9,9900");
}

TEST(Decimal, RefusesOverflowAndDivisionByZero) {
    EXPECT_ANY_THROW(Decimal(INT64_MAX, 0) + Decimal(1, 0));
    EXPECT_ANY_THROW(Decimal(1, 0).divided(Decimal(0, 2), 2));
    // Twenty digits exceed 64 bits; well-formed text that is too large throws, while malformed
    // text gives an empty optional.
    EXPECT_ANY_THROW(Decimal::parse(u"99999999999999999999"));
}
