#pragma once
// Date forms.

#include <QDate>
#include <QString>

class TDateTimeUtils {
public:
    // "yyyy-MM-dd" (COLARE documents); an empty date gives "1899-12-30".
    static QString ToDataColare(const QDate& data);
};
