#pragma once
// Client-side filter expressions of the datasets: parsing, evaluation, and the
// equality-key index that answers "F1 = 'a' AND F2 = 'b'" without a scan.

#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace quarv::db {

class DataSet;
struct FieldDef;

struct FilterNode;

class FilterExpr {
public:
    // Parses the text against the dataset's fields; throws DbError(Usage).
    static FilterExpr parse(const QString& text, const DataSet& ds);
    FilterExpr();
    ~FilterExpr();
    FilterExpr(FilterExpr&&) noexcept;
    FilterExpr& operator=(FilterExpr&&) noexcept;

    bool matches(const std::vector<Value>& row) const;
    // When the expression is a conjunction of field = literal tests: the field
    // indexes (ascending) and the key of the literals; otherwise empty.
    const std::vector<int>& keyFields() const { return m_keyFields; }
    const QString& key() const { return m_key; }

    // Key of a row's values for the given fields ("" parts for NULL never match).
    static bool rowKey(const std::vector<Value>& row, const std::vector<int>& fields, QString& key);

private:
    std::unique_ptr<FilterNode> m_root;
    std::vector<int> m_keyFields;
    QString m_key;
};

// Normalised text of a value for key comparison (numbers by value, text without
// trailing blanks, dates ISO). False for NULL.
bool keyPart(const Value& v, QString& out);

}  // namespace quarv::db
