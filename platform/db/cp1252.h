#pragma once
// Windows-1252 text, the character set of the suite's database and of the
// court files. Characters outside the code page become "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quarv::db {

QByteArray toCp1252(QStringView text);
QString fromCp1252(QByteArrayView bytes);
// Whether every character of text has a Windows-1252 byte.
bool fitsCp1252(QStringView text);

}  // namespace quarv::db
