#pragma once
// What an expression, a visibility rule or an aggregate of a band sees: the
// current row of its section and the range of rows the band stands for (a
// group's rows in group bands, all rows in the summary, one row in a detail).

#include "platform/db/decimal.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringView>

namespace quarv::report {

class RowSource;

class BandContext {
public:
    BandContext() = default;
    BandContext(const RowSource* source, int row, int first, int last)
        : m_source(source), m_row(row), m_first(first), m_last(last) {}

    const RowSource* source() const { return m_source; }
    // The current row (-1 when the section has no rows).
    int row() const { return m_row; }

    // A column of the current row; NULL when there is no row or no such column.
    db::Value value(QStringView column) const;
    // The same through a display format (see formatValue).
    QString text(QStringView column, const QString& format = {}) const;
    bool isNull(QStringView column) const { return db::isNull(value(column)); }

    // Over the scope's rows: the sum of a column (NULLs and non-numbers count
    // as zero) and the number of rows.
    db::Decimal sum(QStringView column) const;
    int count() const { return m_last - m_first; }

private:
    const RowSource* m_source = nullptr;
    int m_row = -1;
    int m_first = 0;
    int m_last = 0;
};

}  // namespace quarv::report
