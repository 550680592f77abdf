/*
 * Looks columns up by name in the row source on each call; a missing source, row or column gives
 * NULL or a zero sum, not an error.
 */
#include "platform/report/bandcontext.h"

#include "platform/report/reportformat.h"
#include "platform/report/rowsource.h"

namespace quarv::report {

db::Value BandContext::value(QStringView column) const {
    if (!m_source || m_row < 0)
        return db::Null{};
    const int c = m_source->columnIndex(column);
    if (c < 0)
        return db::Null{};
    return m_source->value(m_row, c);
}

QString BandContext::text(QStringView column, const QString& format) const {
    return formatValue(value(column), format);
}

db::Decimal BandContext::sum(QStringView column) const {
    db::Decimal total;
    if (!m_source)
        return total;
    const int c = m_source->columnIndex(column);
    if (c < 0)
        return total;
    // m_last is one past the end: the scope of rows 3 to 5 has m_first 3 and m_last 6.
    for (int r = m_first; r < m_last; ++r) {
        if (auto d = toDecimal(m_source->value(r, c)))
            total += *d;
    }
    return total;
}

}  // namespace quarv::report
