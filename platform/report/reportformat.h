#pragma once
// Display formats of report fields: amounts "#,0.00;-#,0.00", codes "0000",
// dates "dd/MM/yyyy". Numbers are written the Brazilian way (thousands ".",
// decimals ",").

#include "platform/db/value.h"

#include <QString>

namespace quarv::report {

// The text of a value under a display format. An empty format gives the
// system's text form (valueToText). A NULL gives an empty text.
QString formatValue(const db::Value& value, const QString& format = {});

// A decimal amount under a number format: sections "positive;negative", "0"
// a required digit, "#" an optional one, "," (before the point) thousands
// grouping, "." the decimal point; other characters are copied. Rounds half
// away from zero. Without a negative section a "-" is put before the number.
QString formatDecimal(const db::Decimal& value, const QString& format);

// A value as a decimal amount, when it is one (integer, decimal, double, or a
// text that reads as a number); nullopt otherwise (NULL included).
std::optional<db::Decimal> toDecimal(const db::Value& value);

}  // namespace quarv::report
