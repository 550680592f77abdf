#pragma once
// One field value as it travels between the engine, the datasets and callers.

#include "platform/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <variant>
#include <vector>

namespace quarv::db {

enum class FieldType { String, Integer, Decimal, Double, Date, Time, Timestamp, TextBlob, Blob, Boolean };

struct Null {
    bool operator==(const Null&) const { return true; }
};

// A NULL, or a typed value. Integers of any width are qint64; NUMERIC/DECIMAL
// are Decimal; text and text blobs are QString; binary blobs are QByteArray.
using Value = std::variant<Null, std::int64_t, Decimal, double, QString, QDate, QTime, QDateTime,
                           QByteArray, bool>;

inline bool isNull(const Value& v) { return std::holds_alternative<Null>(v); }

// Positional parameters for the "?" markers of a statement.
using Params = std::vector<Value>;

// Helpers to build parameters without spelling the variant.
inline Value val(const QString& s) { return s; }
inline Value val(const char* s) { return QString::fromUtf8(s); }
inline Value val(int v) { return std::int64_t(v); }
inline Value val(std::int64_t v) { return v; }
inline Value val(const Decimal& d) { return d; }
inline Value val(const QDate& d) { return d.isValid() ? Value(d) : Value(Null{}); }
inline Value val(const QDateTime& d) { return d.isValid() ? Value(d) : Value(Null{}); }
inline Value val(const QTime& t) { return t.isValid() ? Value(t) : Value(Null{}); }
inline Value val(double v) { return v; }
inline Value val(bool v) { return v; }
inline Value val(const QByteArray& b) { return b; }

// The system's text form of a value: decimal comma without thousands
// separator (shortest form), dates "dd/MM/yyyy", time stamps "dd/MM/yyyy hh:mm:ss"
// (the time left out at midnight), NULL as empty text.
QString valueToText(const Value& v);

// Equality and ordering used by filters and indexes: numbers compare by value
// across Integer/Decimal/Double, text compares without trailing blanks.
int compareValues(const Value& a, const Value& b);

}  // namespace quarv::db
