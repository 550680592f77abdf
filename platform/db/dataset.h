#pragma once
// In-memory dataset: a query result fetched whole, or a table built in memory.
// Fields are found by name without regard to case; navigation, client-side
// filters and pending changes work as the writers and windows expect of the
// class library's client datasets.

#include "platform/db/fieldnameindex.h"
#include "platform/db/value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace quarv::db {

class Connection;
class DataSet;
class DbError;

struct FieldDef {
    QString name;           // as the result names it (upper case for unquoted names)
    FieldType type = FieldType::String;
    int size = 0;           // characters for text
    int scale = 0;          // decimals for Decimal
    bool nullable = true;
    QString relation;       // table the column comes from, when known
    QString origin;         // column name in that table, when known
    bool writable = true;   // false: never written back by applyUpdates
};

// A view of one field of the current record.
class Field {
public:
    Field(DataSet* ds, int index) : m_ds(ds), m_index(index) {}

    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldType type() const { return def().type; }

    const Value& value() const;
    bool isNull() const;
    // The system's text form (see valueToText); NULL gives "".
    QString asString() const;
    // Strict typed reads: a NULL gives the default; a value that is not of the
    // kind asked for (text "12a" as integer) throws DbError(Conversion).
    std::int64_t asInteger(std::int64_t nullDefault = 0) const;
    int asInt(int nullDefault = 0) const { return int(asInteger(nullDefault)); }
    Decimal asDecimal(Decimal nullDefault = {}) const;
    double asDouble(double nullDefault = 0) const;
    QDate asDate() const;          // invalid QDate for NULL
    QDateTime asDateTime() const;  // invalid for NULL
    QByteArray asBytes() const;
    bool asBool(bool nullDefault = false) const;

    // Writes into the current record (the dataset must be in edit or insert state).
    void setValue(const Value& v);
    void setString(const QString& s) { setValue(s); }
    void clear() { setValue(Null{}); }

private:
    DataSet* m_ds;
    int m_index;
};

enum class ChangeKind { Insert, Update, Delete };

struct PendingChange {
    ChangeKind kind;
    std::vector<Value> original;  // values as fetched (Update, Delete)
    std::vector<Value> current;   // values to write (Insert, Update)
};

class DataSet {
public:
    DataSet();
    DataSet(std::vector<FieldDef> fields, std::vector<std::vector<Value>> rows);
    ~DataSet();
    DataSet(DataSet&&) noexcept;
    DataSet& operator=(DataSet&&) noexcept;
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // ---- in-memory tables (no query) ----
    void addField(const QString& name, FieldType type, int size = 0, int scale = 0);
    // Opens an in-memory table with the defined fields and no rows.
    void createDataSet();

    // The name errors about this dataset's fields begin with ("CdsAux: Campo
    // 'VALOR' não encontrado"); it stays when the content is replaced.
    void setName(const QString& name) { m_name = name; }
    const QString& name() const { return m_name; }

    // ---- state ----
    bool isActive() const { return m_active; }
    // Closes and forgets rows, filter and pending changes. Field definitions stay
    // for in-memory tables; a query result loses them too.
    void close();
    // Replaces the whole content by another fetched result (used by query objects).
    void assign(DataSet&& other);

    // ---- structure ----
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef& fieldDef(int index) const { return m_fields.at(index); }
    FieldDef& fieldDef(int index) { return m_fields.at(index); }
    // -1 when the name is unknown. Case-insensitive, without allocating; a
    // loop over many rows resolves its names once and reads by position.
    int fieldIndex(QStringView name) const { return m_names.find(name); }
    int fieldIndex(QLatin1StringView name) const { return m_names.find(name); }
    int fieldIndex(const char* name) const { return m_names.find(QLatin1StringView(name)); }
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }
    bool hasField(const char* name) const { return fieldIndex(name) >= 0; }
    // Throws DbError(Usage) naming the field when it is unknown or the dataset is closed.
    Field fieldByName(QStringView name);
    Field fieldByName(QLatin1StringView name);
    Field field(int index);
    Field fieldByName(const char* name) { return fieldByName(QLatin1StringView(name)); }
    Field operator[](QStringView name) { return fieldByName(name); }
    Field operator[](const char* name) { return fieldByName(QLatin1StringView(name)); }
    Field operator[](const QString& name) { return fieldByName(QStringView(name)); }
    // The current record's value of the field at that position (the edit
    // buffer while editing): no Field, no text. Throws DbError(Usage) when the
    // position or the current record does not exist.
    const Value& value(int index) const;
    QStringList fieldNames() const;

    // ---- navigation over the visible (filtered) records ----
    int recordCount() const;
    int recordNo() const;  // 1-based; 0 when empty or closed
    void setRecordNo(int no);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }

    // ---- client-side filter ----
    // Forms: FIELD = 'literal', <>, <, >, <=, >=, numbers unquoted, IS NULL,
    // IS NOT NULL, AND, OR, NOT, parentheses. Literals are compared by the field's
    // type; '' inside a literal is one apostrophe. The "FIELD = literal" terms
    // of a filter's top-level AND are answered from a key index built once per
    // opened dataset and field list, the other terms tested on the rows found
    // only; an OR whose every term has such equalities is the union of its
    // terms' rows. Other filters test every row.
    // Throws DbError(Usage) on a malformed filter, an unknown field or a filter
    // nested deeper than kMaxFilterDepth (parentheses and NOTs).
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filter; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // ---- editing with pending changes ----
    enum class State { Browse, Edit, Insert };
    State state() const { return m_state; }
    void append();  // new record at the end, state Insert
    void edit();
    void post();    // keeps the change in the change log
    void cancel();
    void deleteRecord();
    int changeCount() const;  // changes that will be written
    // The change log in order (an inserted-then-deleted record shows as a
    // Delete without original values and is never written).
    // Drops every pending change and restores the rows as fetched.
    void cancelUpdates();

    // Where changes are written: the table (default: the relation of the first
    // field that has one) and its key fields (default: the table's primary key
    // read from the database; without one, all original values identify the row).
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    void setKeyFields(const QStringList& keys) { m_keyFields = keys; }
    // A field never written back (a joined description, a computed column).
    void setFieldWritable(QStringView name, bool writable);

    // How an update or a delete finds its row. Key: by the key fields above.
    // ValuesRead: every field of the update table (written or not, blobs
    // aside) must still hold the value that was read, so a row changed
    // meanwhile by someone else is not overwritten: the statement touches no
    // row and the change fails as a conflict, kept for the caller.
    enum class RowIdentity { Key, ValuesRead };
    void setRowIdentity(RowIdentity identity) { m_rowIdentity = identity; }
    // ValuesRead: a field left out of the comparison (still written).
    void setFieldCompared(QStringView name, bool compared);

    // Receives each failure of applyUpdates (the change and the error).
    using ReconcileHook = std::function<void(const PendingChange&, const DbError&)>;
    void setReconcileHook(ReconcileHook hook) { m_reconcile = std::move(hook); }

    // Applies every pending change in one transaction of its own (each statement
    // must touch exactly one row). Commits and clears the change log only when all
    // succeed; otherwise rolls back, keeps every change for a retry, calls the
    // reconcile hook for each failure and returns the number of failures
    // (0 = saved): each change is tried, a failed start or commit counts one.
    int applyUpdates(Connection& connection);
    // The same inside the caller's transaction (several datasets saved together):
    // throws the first failure; the caller commits, then calls commitUpdates().
    void applyUpdatesIn(class Transaction& transaction);
    void commitUpdates();

    // Row access without navigation (for indexes and reports).
    int physicalRowCount() const { return int(m_rows.size()); }
    const std::vector<Value>& physicalRow(int i) const { return m_rows.at(i); }
    // The physical index of record `no` (1-based, as the filter shows the
    // records), without moving the current record; -1 when there is none.
    int physicalIndex(int no) const;

private:
    friend class Field;
    friend class Connection;
    friend class Transaction;
    struct FilterState;

    void requireActive() const;
    void requireCurrent() const;
    void rebuildView();
    void ensureBackup();
    void rowsChanged();
    int currentRow() const;  // physical index of the current record, -1 if none
    QString statementFor(const PendingChange& change, std::vector<Value>& params,
                         class Transaction& tr);
    QStringList resolveKeys(class Transaction& tr);
    void applyChange(const PendingChange& change, std::vector<Value>& params, class Transaction& tr);

    std::vector<FieldDef> m_fields;
    std::vector<std::vector<Value>> m_rows;
    FieldNameIndex m_names;  // name without regard to case -> field index (first wins)
    bool m_active = false;
    bool m_inMemory = false;

    // view: physical row indexes visible through the filter
    std::vector<int> m_view;
    bool m_viewAll = true;  // no filter applied: view is 0..n-1
    int m_pos = -1;         // position in the view
    bool m_eof = true;
    bool m_bof = true;

    QString m_filter;
    bool m_filtered = false;
    std::unique_ptr<FilterState> m_filterState;

    State m_state = State::Browse;
    std::vector<Value> m_editBuffer;
    int m_editRow = -1;
    std::vector<PendingChange> m_changes;
    std::vector<int> m_rowChange;      // per physical row: index into m_changes or -1
    std::vector<std::vector<Value>> m_backup;  // rows before the first change, for cancelUpdates
    QSet<QString> m_unwritable;        // upper-cased names never written back
    QSet<QString> m_notCompared;       // upper-cased names left out of a ValuesRead identity
    RowIdentity m_rowIdentity = RowIdentity::Key;

    QString m_name;
    QString m_updateTable;
    QStringList m_keyFields;
    ReconcileHook m_reconcile;
};

}  // namespace quarv::db
