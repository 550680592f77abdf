/*
 * Computes with decimals held as 64-bit units and a scale. Operands are brought to a common scale
 * through a table of powers of ten, and products and quotients pass through 128-bit integers.
 * Rounding is gathered in divRound, except for values arriving as doubles. A result that the
 * checks find too large for 64 bits is thrown as a Conversion error instead of wrapping around.
 */
#include "platform/db/decimal.h"

#include "platform/db/dberror.h"

#include <cmath>
#include <limits>

namespace quarv::db {
namespace {

// The index is the exponent. 10^18 is the largest power of ten that fits in 64 bits, which matches
// MaxScale, so a scale used as an index must lie between 0 and 18.
constexpr std::int64_t kPow10[19] = {1LL,
                                     10LL,
                                     100LL,
                                     1000LL,
                                     10000LL,
                                     100000LL,
                                     1000000LL,
                                     10000000LL,
                                     100000000LL,
                                     1000000000LL,
                                     10000000000LL,
                                     100000000000LL,
                                     1000000000000LL,
                                     10000000000000LL,
                                     100000000000000LL,
                                     1000000000000000LL,
                                     10000000000000000LL,
                                     100000000000000000LL,
                                     1000000000000000000LL};

[[noreturn]] void overflow() {
    throw DbError(DbError::Kind::Conversion, QStringLiteral("Valor numérico fora do intervalo permitido"));
}

// Signed overflow is undefined in C++, so it is detected by the builtin and not by looking at the
// result.
std::int64_t mulChecked(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

std::int64_t addChecked(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

// a / b rounded half away from zero, 128-bit intermediate.
std::int64_t divRound(__int128 a, __int128 b) {
    if (b == 0)
        throw DbError(DbError::Kind::Conversion, QStringLiteral("Divisão por zero"));
    // The sign is set aside and the magnitudes are divided, which makes the rounding symmetric:
    // -25 / 10 gives quotient 2 and remainder 5, 5 * 2 reaches 10, so 3 and then -3.
    const bool neg = (a < 0) != (b < 0);
    __int128 ua = a < 0 ? -a : a;
    __int128 ub = b < 0 ? -b : b;
    __int128 q = ua / ub;
    __int128 r = ua % ub;
    if (r * 2 >= ub)
        ++q;
    if (q > std::numeric_limits<std::int64_t>::max())
        overflow();
    return neg ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

}  // namespace

// Text that is not a number gives nullopt, but a number too large for the units throws. "-1234,56"
// collects units 123456 with scale 2 and gets its sign at the end.
std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool neg = false;
    if (text[0] == u'-' || text[0] == u'+') {
        neg = text[0] == u'-';
        ++i;
    }
    std::int64_t units = 0;
    int scale = 0;
    bool sep = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            if (sep) {
                if (scale == MaxScale)
                    continue;  // further decimals beyond 18 are dropped
                ++scale;
            }
            units = addChecked(mulChecked(units, 10), c.unicode() - u'0');
        } else if ((c == u',' || c == u'.') && !sep) {
            sep = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator is no number.
    if (!digits)
        return std::nullopt;
    return Decimal(neg ? -units : units, scale);
}

Decimal Decimal::fromDouble(double v, int scale) {
    if (!std::isfinite(v))
        overflow();
    // 0.125 at scale 2 becomes 12.5, rounded away from zero to 13, that is 0,13.
    const double scaled = std::round(v * double(kPow10[scale]));
    // The limit lies just below the 64-bit maximum, so the cast that follows stays in range.
    if (std::fabs(scaled) > 9.2e18)
        overflow();
    return Decimal(static_cast<std::int64_t>(scaled), scale);
}

// The scale is clamped to 0..18. More decimals multiply exactly and may overflow; fewer go through
// divRound: 1250 at scale 2 becomes 12500 at scale 3 and 13 at scale 0.
Decimal Decimal::rescaled(int scale) const {
    if (scale < 0)
        scale = 0;
    if (scale > MaxScale)
        scale = MaxScale;
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(mulChecked(m_units, kPow10[scale - m_scale]), scale);
    return Decimal(divRound(m_units, kPow10[m_scale - scale]), scale);
}

Decimal Decimal::operator+(const Decimal& o) const {
    // The larger scale is taken, so no decimals are lost: 1,5 + 0,25 is 150 + 25 = 175 at scale 2.
    const int s = std::max(m_scale, o.m_scale);
    return Decimal(addChecked(rescaled(s).m_units, o.rescaled(s).m_units), s);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    int s = m_scale + o.m_scale;
    __int128 p = static_cast<__int128>(m_units) * o.m_units;
    // Beyond 18 decimals the product is rounded back: scales 10 and 12 make 22, so it is divided
    // by 10^4.
    if (s > MaxScale) {
        const int drop = s - MaxScale;
        return Decimal(divRound(p, kPow10[drop]), MaxScale);
    }
    if (p > std::numeric_limits<std::int64_t>::max() || p < std::numeric_limits<std::int64_t>::min())
        overflow();
    return Decimal(static_cast<std::int64_t>(p), s);
}

Decimal Decimal::divided(const Decimal& o, int scale) const {
    // (a / 10^sa) / (b / 10^sb) = a * 10^(sb - sa) / b ; result scaled by 10^scale
    int exp = scale + o.m_scale - m_scale;
    __int128 num = m_units;
    __int128 den = o.m_units;
    while (exp > 0) {
        // The power table ends at 18, so a larger exponent is applied in steps.
        const int step = std::min(exp, 18);
        num *= kPow10[step];
        exp -= step;
    }
    while (exp < 0) {
        const int step = std::min(-exp, 18);
        den *= kPow10[step];
        exp += step;
    }
    return Decimal(divRound(num, den), scale);
}

// Does not go through rescaled(), which could throw: 64-bit units times at most 10^18 fit in 128
// bits. 1,5 and 1,50 compare equal.
int Decimal::compare(const Decimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    const __int128 a = static_cast<__int128>(m_units) * kPow10[s - m_scale];
    const __int128 b = static_cast<__int128>(o.m_units) * kPow10[s - o.m_scale];
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    const int c = compare(o);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::toString(QChar sep) const {
    const bool neg = m_units < 0;
    // magnitude as unsigned to handle INT64_MIN
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(m_units)
                                 : static_cast<unsigned long long>(m_units);
    QString digits = QString::number(mag);
    if (m_scale > 0) {
        // Zeros are added until one digit stands before the separator: 5 at scale 2 becomes 005,
        // then 0,05.
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - m_scale, sep);
    }
    if (neg && mag != 0)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::toShortString(QChar sep) const {
    QString s = toString(sep);
    // Zeros are cut from a fraction alone; at scale 0 the text 100 must keep its own.
    if (m_scale > 0) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(sep))
            s.chop(1);
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
    }
    return s;
}

QString Decimal::toFixed(int decimals, QChar sep) const { return rescaled(decimals).toString(sep); }

double Decimal::toDouble() const { return double(m_units) / double(kPow10[m_scale]); }

}  // namespace quarv::db
