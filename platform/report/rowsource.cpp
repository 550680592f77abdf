/*
 * Keeps report rows in memory for access by index; a data set is copied in one pass through the
 * same addRow.
 */
#include "platform/report/rowsource.h"

#include "platform/db/dataset.h"

namespace quarv::report {

void MemoryRowSource::addRow(std::vector<db::Value> row) {
    // Short rows are padded with default values and long ones cut, so columns must be set before
    // rows are added.
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

int MemoryRowSource::columnIndex(QStringView name) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (QStringView(m_columns[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

db::Value MemoryRowSource::value(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_rows[row].size()))
        return db::Null{};
    return m_rows[row][column];
}

DataSetRowSource::DataSetRowSource(db::DataSet& dataSet) {
    if (!dataSet.isActive())
        return;
    setColumns(dataSet.fieldNames());
    // The walk moves the data set's cursor, so its position is put back afterwards, or set to the
    // first record if there was none.
    const int saved = dataSet.recordNo();
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        std::vector<db::Value> row;
        row.reserve(dataSet.fieldCount());
        for (int i = 0; i < dataSet.fieldCount(); ++i)
            row.push_back(dataSet.field(i).value());
        addRow(std::move(row));
    }
    if (saved > 0)
        dataSet.setRecordNo(saved);
    else
        dataSet.first();
}

}  // namespace quarv::report
