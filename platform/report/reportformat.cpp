/*
 * Turns values into report text. formatValue picks the route from the value's type and the look of
 * the format; numbers pass through toDecimal to formatDecimal, which splits the format at
 * semicolons, has parseSection read a part into affixes and digit counts, and lets applySection
 * write the digits. The sign is settled in formatDecimal, so applySection needs a magnitude that
 * is not negative.
 */
#include "platform/report/reportformat.h"

#include <QStringList>

namespace quarv::report {
namespace {

bool isPatternChar(QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

struct NumberSection {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// The first run of pattern characters is the number and whatever follows it is suffix. "#,0.00"
// gives grouping, one required integer digit and exactly two decimals.
NumberSection parseSection(const QString& text) {
    NumberSection s;
    int start = 0;
    while (start < text.size() && !isPatternChar(text[start]))
        ++start;
    int end = start;
    while (end < text.size() && isPatternChar(text[end]))
        ++end;
    s.prefix = text.left(start);
    s.suffix = text.mid(end);
    const QString pattern = text.mid(start, end - start);
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString fractionPart = point < 0 ? QString() : pattern.mid(point + 1);
    s.grouping = integerPart.contains(QLatin1Char(','));
    s.minInteger = int(integerPart.count(QLatin1Char('0')));
    s.minDecimals = int(fractionPart.count(QLatin1Char('0')));
    s.maxDecimals = s.minDecimals + int(fractionPart.count(QLatin1Char('#')));
    return s;
}

QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A point goes in where the digits still to come are a multiple of three: in 1234567 at i
        // = 1 and i = 4, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

QString applySection(const db::Decimal& magnitude, const NumberSection& s) {
    // magnitude is not negative
    QString fixed = magnitude.toFixed(s.maxDecimals, QLatin1Char(','));
    QString integer = fixed;
    QString fraction;
    const int comma = int(fixed.indexOf(QLatin1Char(',')));
    if (comma >= 0) {
        integer = fixed.left(comma);
        fraction = fixed.mid(comma + 1);
    }
    // Drops optional decimals that are zero: under "0.0#", 1,50 becomes 1,5 and 1,00 becomes 1,0.
    while (fraction.size() > s.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Under "#.00" a half reads ,50. The zero stays when no decimals are left, or the number would
    // vanish.
    if (integer == QLatin1String("0") && s.minInteger == 0 && !fraction.isEmpty())
        integer.clear();
    while (integer.size() < s.minInteger)
        integer.prepend(QLatin1Char('0'));
    if (s.grouping)
        integer = groupThousands(integer);
    QString out = s.prefix + integer;
    if (!fraction.isEmpty())
        out += QLatin1Char(',') + fraction;
    if (integer.isEmpty() && fraction.isEmpty())
        out += QLatin1Char('0');
    return out + s.suffix;
}

bool looksLikeNumberFormat(const QString& format) {
    for (QChar c : format) {
        if (c == QLatin1Char('#') || c == QLatin1Char('0'))
            return true;
    }
    return false;
}

}  // namespace

std::optional<db::Decimal> toDecimal(const db::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return db::Decimal::fromInt(*i);
    if (const auto* d = std::get_if<db::Decimal>(&value))
        return *d;
    if (const auto* f = std::get_if<double>(&value))
        return db::Decimal::fromDouble(*f, 6);
    if (const auto* s = std::get_if<QString>(&value))
        return db::Decimal::parse(*s);
    return std::nullopt;
}

QString formatDecimal(const db::Decimal& value, const QString& format) {
    const QStringList sections = format.split(QLatin1Char(';'));
    const NumberSection positive = parseSection(sections.value(0));
    if (value.isNegative()) {
        // The sign is decided after rounding: -0,001 at two decimals is 0,00.
        const db::Decimal magnitude = value.abs();
        const db::Decimal rounded = magnitude.rounded(positive.maxDecimals);
        if (rounded.isZero())
            return applySection(rounded, positive);
        // The negative section brings its own sign, so no "-" is added: -5 under "0.00;(0.00)"
        // gives (5,00).
        if (sections.size() > 1 && !sections[1].isEmpty())
            return applySection(magnitude, parseSection(sections[1]));
        return QLatin1Char('-') + applySection(magnitude, positive);
    }
    return applySection(value, positive);
}

QString formatValue(const db::Value& value, const QString& format) {
    if (db::isNull(value))
        return {};
    if (format.isEmpty())
        return db::valueToText(value);
    // Dates and times are handled before the number test, since Qt reads the format as a date
    // pattern here.
    if (const auto* date = std::get_if<QDate>(&value))
        return date->toString(format);
    if (const auto* stamp = std::get_if<QDateTime>(&value))
        return stamp->toString(format);
    if (const auto* time = std::get_if<QTime>(&value))
        return time->toString(format);
    if (looksLikeNumberFormat(format) && !std::holds_alternative<QString>(value)) {
        if (auto d = toDecimal(value))
            return formatDecimal(*d, format);
    }
    // A text that reads as a number is formatted as one, so the text 42 under "0000" prints 0042;
    // other text is printed unchanged.
    if (const auto* s = std::get_if<QString>(&value)) {
        if (looksLikeNumberFormat(format)) {
            if (auto d = db::Decimal::parse(*s))
                return formatDecimal(*d, format);
        }
        return *s;
    }
    // Booleans, blobs and numbers whose format has neither "#" nor "0" end here, and the format is
    // ignored.
    return db::valueToText(value);
}

}  // namespace quarv::report
