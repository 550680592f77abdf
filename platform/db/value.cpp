/*
 * Turns values into display text and puts any two of them in order. compareValues works through
 * the kinds, from NULLs to numbers, texts, dates, times and bytes; a pair that no step accepts is
 * compared by the texts of valueToText. A change to those texts therefore also changes how values
 * of different kinds sort.
 */
#include "platform/db/value.h"

#include <QLocale>
#include <cmath>

namespace quarv::db {
namespace {

QString doubleText(double d) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0,3". QString::number
    // writes a point whatever the locale, hence the replacement.
    QString s = QString::number(d, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

QStringView withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return QStringView(s).left(n);
}

// Numbers of any kind as a Decimal (doubles at their shortest exact scale).
std::optional<Decimal> asNumber(const Value& v) {
    if (auto i = std::get_if<std::int64_t>(&v))
        return Decimal(*i, 0);
    if (auto d = std::get_if<Decimal>(&v))
        return *d;
    if (auto f = std::get_if<double>(&v))
        return Decimal::fromDouble(*f, 9);
    // A boolean counts as 1 or 0, so true equals the integer 1.
    if (auto b = std::get_if<bool>(&v))
        return Decimal(*b ? 1 : 0, 0);
    return std::nullopt;
}

// Needs only operator<, so it serves dates, times and byte arrays alike.
template <typename T>
int cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

QString valueToText(const Value& v) {
    // The branch is picked at compile time, because a plain if would have to compile every branch
    // for every type. A type added to Value needs a branch of its own.
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, Decimal>)
                return x.toShortString();
            else if constexpr (std::is_same_v<T, double>)
                return doubleText(x);
            else if constexpr (std::is_same_v<T, QString>)
                return x;
            else if constexpr (std::is_same_v<T, QDate>)
                return x.toString(QStringLiteral("dd/MM/yyyy"));
            else if constexpr (std::is_same_v<T, QTime>)
                return x.toString(QStringLiteral("hh:mm:ss"));
            else if constexpr (std::is_same_v<T, QDateTime>)
                return x.time() == QTime(0, 0) ? x.date().toString(QStringLiteral("dd/MM/yyyy"))
                                               : x.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            else if constexpr (std::is_same_v<T, QByteArray>)
                return QString::fromLatin1(x);
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("True") : QStringLiteral("False");
        },
        v);
}

int compareValues(const Value& a, const Value& b) {
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Integer 2 and decimal 2.00 meet here as equal. A number against a text falls through to the
    // last line: 10 against "9" compares "10" with "9" and sorts first.
    if (auto na = asNumber(a)) {
        if (auto nb = asNumber(b))
            return na->compare(*nb);
    }
    if (auto sa = std::get_if<QString>(&a)) {
        if (auto sb = std::get_if<QString>(&b))
            return withoutTrailingBlanks(*sa).compare(withoutTrailingBlanks(*sb));
    }
    if (auto da = std::get_if<QDate>(&a)) {
        if (auto db = std::get_if<QDate>(&b))
            return cmp(*da, *db);
        // A date counts as midnight of its day, so it equals a timestamp at 00:00 and sorts before
        // one at 08:30.
        if (auto tb = std::get_if<QDateTime>(&b))
            return cmp(QDateTime(*da, QTime(0, 0)), *tb);
    }
    if (auto ta = std::get_if<QDateTime>(&a)) {
        if (auto tb = std::get_if<QDateTime>(&b))
            return cmp(*ta, *tb);
        if (auto db = std::get_if<QDate>(&b))
            return cmp(*ta, QDateTime(*db, QTime(0, 0)));
    }
    if (auto ta = std::get_if<QTime>(&a)) {
        if (auto tb = std::get_if<QTime>(&b))
            return cmp(*ta, *tb);
    }
    if (auto ba = std::get_if<QByteArray>(&a)) {
        if (auto bb = std::get_if<QByteArray>(&b))
            return cmp(*ba, *bb);
    }
    // Different kinds: compare their texts.
    return valueToText(a).compare(valueToText(b));
}

}  // namespace quarv::db
