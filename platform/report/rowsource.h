#pragma once
// Where a report section reads its rows: random access by row and column.

#include "platform/db/value.h"

#include <QStringList>
#include <QStringView>
#include <vector>

namespace quarv::db {
class DataSet;
}

namespace quarv::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // -1 when the name is unknown; names compare without regard to case.
    virtual int columnIndex(QStringView name) const = 0;
    virtual db::Value value(int row, int column) const = 0;
};

// Rows kept in memory (reports that compute their rows).
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource() = default;
    explicit MemoryRowSource(QStringList columns) : m_columns(std::move(columns)) {}

    void setColumns(QStringList columns) { m_columns = std::move(columns); }
    // A row with one value per column (missing values are NULL).
    void addRow(std::vector<db::Value> row);
    void clear() { m_rows.clear(); }

    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return int(m_columns.size()); }
    int columnIndex(QStringView name) const override;
    db::Value value(int row, int column) const override;

private:
    QStringList m_columns;
    std::vector<std::vector<db::Value>> m_rows;
};

// A snapshot of the visible records of a dataset, in their order (a client
// filter is respected). The dataset's current record is left where it was.
class DataSetRowSource : public MemoryRowSource {
public:
    explicit DataSetRowSource(db::DataSet& dataSet);
};

}  // namespace quarv::report
