#pragma once
// Exact decimal amounts: a 64-bit integer of units scaled by 10^scale.
// Amounts never travel as doubles; rounding is explicit and half away from zero.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace quarv::db {

class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    // units * 10^-scale, e.g. Decimal(1250, 2) is 12,50.
    constexpr Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}
    static constexpr Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }
    // Parses "-1234,56", "1234.56", "1.234,56" is refused (no thousands separators).
    // Leading and trailing blanks are allowed; an empty text is no number.
    static std::optional<Decimal> parse(QStringView text);
    // Explicit, for values that arrive as floating point (DOUBLE columns).
    static Decimal fromDouble(double v, int scale);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // Same value with exactly `scale` decimals, rounding half away from zero.
    Decimal rescaled(int scale) const;
    Decimal rounded(int decimals) const { return rescaled(decimals); }
    Decimal abs() const { return Decimal(m_units < 0 ? -m_units : m_units, m_scale); }
    Decimal operator-() const { return Decimal(-m_units, m_scale); }

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;  // scale: sum of scales, at most MaxScale
    // Division rounded half away from zero to `scale` decimals; throws on zero.
    Decimal divided(const Decimal& o, int scale) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    bool operator==(const Decimal& o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Decimal& o) const;
    int compare(const Decimal& o) const;

    // Plain text, no thousands separator: all `scale` decimals ("12,50").
    QString toString(QChar decimalSep = QLatin1Char(',')) const;
    // Shortest text, trailing zeros of the fraction dropped ("12,5", "3").
    QString toShortString(QChar decimalSep = QLatin1Char(',')) const;
    // Fixed number of decimals, rounding half away from zero.
    QString toFixed(int decimals, QChar decimalSep = QLatin1Char(',')) const;
    double toDouble() const;

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

}  // namespace quarv::db
