/*
 * Tests the date before formatting it, because QDate::toString gives an empty text for an invalid
 * date.
 */
#include "app/datetimeutils.h"

QString TDateTimeUtils::ToDataColare(const QDate& data) {
    if (!data.isValid()) return QStringLiteral("1899-12-30");
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}
