#pragma once
// Client-side filter expressions of the datasets: parsing, evaluation, and the
// plan that lets the key index answer the equality part of a filter
// ("F1 = 'a' AND F2 = 'b' AND (F3 > 0 OR F4 IS NULL)" looks up F1, F2 and tests
// the rest on the rows found only).

#include "platform/db/value.h"

#include <QString>
#include <memory>
#include <vector>

namespace quarv::db {

class DataSet;
struct FieldDef;

struct FilterNode;

// Deepest nesting of parentheses and NOTs a filter may have.
inline constexpr int kMaxFilterDepth = 256;

// One way of reaching rows through the key index: the rows whose fields
// `keyFields` (ascending) hold the literals of `key`, of which those that pass
// every node of `rest` are selected.
struct FilterBranch {
    std::vector<int> keyFields;
    QString key;
    bool none = false;  // an equality with NULL: selects no row
    std::vector<const FilterNode*> rest;
};

class FilterExpr {
public:
    // Parses the text against the dataset's fields; throws DbError(Usage),
    // also for a filter nested deeper than kMaxFilterDepth.
    static FilterExpr parse(const QString& text, const DataSet& ds);
    FilterExpr();
    ~FilterExpr();
    FilterExpr(FilterExpr&&) noexcept;
    FilterExpr& operator=(FilterExpr&&) noexcept;

    // The whole expression tested on one row (SQL three-valued logic: only a
    // true result selects).
    bool matches(const std::vector<Value>& row) const;

    // How the key index answers the filter: the union of the branches' rows.
    // Empty when some part of the filter has no equality to look up (then
    // every row is tested).
    const std::vector<FilterBranch>& branches() const { return m_branches; }
    // The non-indexed part of a branch tested on one row.
    static bool matchesRest(const FilterBranch& branch, const std::vector<Value>& row);

    // Key of a row's values for the given fields (false when one is NULL).
    static bool rowKey(const std::vector<Value>& row, const std::vector<int>& fields, QString& key);

private:
    std::unique_ptr<FilterNode> m_root;
    std::vector<FilterBranch> m_branches;
};

// Appends one part of a composite key: the value's normalised text (numbers by
// value, text without trailing blanks, dates ISO) preceded by its length, so
// parts written one after the other never run into each other. False (and
// nothing appended) for NULL.
bool keyPart(const Value& v, QString& out);
// Appends the part that stands for NULL where NULLs count as equal; it differs
// from every keyPart.
void keyNullPart(QString& out);

}  // namespace quarv::db
