#pragma once
// Two values of a column in the order the database sorts and groups them
// (ORDER BY, GROUP BY on a WIN1252 column with its default collation): NULL
// first, text by its WIN1252 bytes with the shorter one padded with blanks
// (so trailing blanks do not count), the rest as compareValues() (numbers by
// value, dates by day). For rows read apart and then sorted or merged in the
// program as one statement would have given them.

#include "platform/db/value.h"

namespace quarv::db {

// Negative, zero or positive, as a sorts before, with or after b.
int compararComoBanco(const Value& a, const Value& b);

}  // namespace quarv::db
