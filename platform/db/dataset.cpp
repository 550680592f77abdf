/*
 * Keeps fetched or in-memory rows in m_rows and reaches them through a position in a view, which
 * is either all rows or the physical indexes that pass the filter. Reads go through Field or
 * value(), which take the edit buffer while a record is being edited and the stored row otherwise.
 * append() or edit() fills the buffer, and post() moves it into m_rows and the change log, drops
 * the filter indexes and rebuilds the view. Navigation posts an open edit before it moves.
 * m_rowChange runs parallel to m_rows and links each row to its log entry, so both must grow and
 * shrink together.
 */
#include "platform/db/dataset.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/filter.h"

#include <QSet>

#include <algorithm>

namespace quarv::db {

// Filter state of an open dataset: the parsed expression and the key indexes
// built so far (one per field list), kept until the rows change or the
// dataset closes.
struct DataSet::FilterState {
    FilterExpr expr;
    QHash<QString, QHash<QString, std::vector<int>>> indexes;  // field list -> key -> rows

    // The rows whose fields hold the key, from the index of that field list
    // (built on first use); null when none.
    const std::vector<int>* lookup(const DataSet& ds, const std::vector<int>& fields, const QString& key) {
        // The comma after each number keeps lists apart: fields 1 and 12 give "1,12,", fields 11
        // and 2 give "11,2,".
        QString listKey;
        for (int f : fields) {
            listKey += QString::number(f);
            listKey += u',';
        }
        auto it = indexes.find(listKey);
        if (it == indexes.end()) {
            QHash<QString, std::vector<int>> index;
            index.reserve(ds.physicalRowCount());
            QString rowKey;
            // Rows are added in ascending order, so every list in the index is already in physical
            // order. A row for which rowKey returns false is not indexed and cannot be found
            // through this field list.
            for (int r = 0; r < ds.physicalRowCount(); ++r)
                if (FilterExpr::rowKey(ds.physicalRow(r), fields, rowKey))
                    index[rowKey].push_back(r);
            it = indexes.insert(listKey, std::move(index));
        }
        auto hit = it->find(key);
        // The pointer leads into the stored index, so it is good only until the indexes are
        // cleared; select() uses it up before its next lookup.
        return hit == it->end() ? nullptr : &*hit;
    }

    // The visible rows in physical order: each branch's rows from the index
    // that pass the rest of its terms, merged.
    void select(const DataSet& ds, std::vector<int>& view) {
        const auto& branches = expr.branches();
        for (const FilterBranch& b : branches) {
            if (b.none)
                continue;
            const std::vector<int>* rows = lookup(ds, b.keyFields, b.key);
            if (!rows)
                continue;
            if (b.rest.empty()) {
                view.insert(view.end(), rows->begin(), rows->end());
            } else {
                for (int r : *rows)
                    if (FilterExpr::matchesRest(b, ds.physicalRow(r)))
                        view.push_back(r);
            }
        }
        // A row that satisfies two branches was added twice, and the branches follow one another
        // rather than row order: {2, 7} and {1, 7} become {1, 2, 7}. A single branch is ordered
        // and free of duplicates already.
        if (branches.size() > 1) {
            std::sort(view.begin(), view.end());
            view.erase(std::unique(view.begin(), view.end()), view.end());
        }
    }
};

namespace {

[[noreturn]] void usage(const QString& text) { throw DbError(DbError::Kind::Usage, text); }

QString comNome(const DataSet& ds, const QString& text) {
    return ds.name().isEmpty() ? text : ds.name() + QStringLiteral(": ") + text;
}

// A text that is not a number or a date is bad data; a value of another kind
// (a date read as a number, a number as a date) means the column's type is not
// the one the code was written for.
[[noreturn]] void conversion(const Field& f, const DataSet& ds, const QString& what) {
    if (!std::holds_alternative<QString>(f.value()))
        throw DbError(DbError::Kind::Usage,
                      comNome(ds, QStringLiteral("O Campo '%1' não é do tipo esperado (%2)").arg(f.name(), what)));
    throw DbError(DbError::Kind::Conversion,
                  QStringLiteral("'%1' não é um valor %2 válido (campo %3)").arg(f.asString(), what, f.name()));
}

}  // namespace

// ------------------------------------------------------------------- Field

const FieldDef& Field::def() const { return m_ds->m_fields.at(m_index); }

// Outside Browse the edit buffer answers, so a caller sees its own unposted values, and a new
// record can be read although it has no row yet. The reference points into the buffer or the row
// and must not be kept across an edit, a post or a change of rows.
const Value& Field::value() const {
    if (m_ds->m_state != DataSet::State::Browse)
        return m_ds->m_editBuffer.at(m_index);
    m_ds->requireCurrent();
    return m_ds->m_rows[m_ds->currentRow()][m_index];
}

bool Field::isNull() const { return quarv::db::isNull(value()); }

QString Field::asString() const { return valueToText(value()); }

std::int64_t Field::asInteger(std::int64_t nullDefault) const {
    const Value& v = value();
    if (quarv::db::isNull(v))
        return nullDefault;
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    // At scale 0 the units are the whole number itself.
    if (auto d = std::get_if<Decimal>(&v))
        return d->rescaled(0).units();
    if (auto f = std::get_if<double>(&v))
        return Decimal::fromDouble(*f, 0).units();
    if (auto b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    // Blanks around the number are accepted, so " 12 " reads as 12, while "12a" falls through to
    // conversion() and throws.
    if (auto s = std::get_if<QString>(&v)) {
        bool ok = false;
        const qint64 n = s->trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    conversion(*this, *m_ds, QStringLiteral("inteiro"));
}

Decimal Field::asDecimal(Decimal nullDefault) const {
    const Value& v = value();
    if (quarv::db::isNull(v))
        return nullDefault;
    if (auto i = std::get_if<std::int64_t>(&v))
        return Decimal(*i, 0);
    if (auto d = std::get_if<Decimal>(&v))
        return *d;
    if (auto f = std::get_if<double>(&v))
        return Decimal::fromDouble(*f, 6);
    if (auto s = std::get_if<QString>(&v)) {
        if (auto d = Decimal::parse(*s))
            return *d;
    }
    conversion(*this, *m_ds, QStringLiteral("numérico"));
}

// NULL is settled here with the caller's default, so asDecimal() below is reached only with a
// value and its own default plays no part.
double Field::asDouble(double nullDefault) const {
    const Value& v = value();
    if (quarv::db::isNull(v))
        return nullDefault;
    if (auto f = std::get_if<double>(&v))
        return *f;
    return asDecimal().toDouble();
}

QDate Field::asDate() const {
    const Value& v = value();
    if (quarv::db::isNull(v))
        return {};
    if (auto d = std::get_if<QDate>(&v))
        return *d;
    if (auto t = std::get_if<QDateTime>(&v))
        return t->date();
    if (auto s = std::get_if<QString>(&v)) {
        const QString t = s->trimmed();
        if (t.isEmpty())
            return {};
        // Only the first ten characters are parsed, so a time written after the date does not
        // prevent the read.
        QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
            return d;
    }
    conversion(*this, *m_ds, QStringLiteral("de data"));
}

QDateTime Field::asDateTime() const {
    const Value& v = value();
    if (quarv::db::isNull(v))
        return {};
    if (auto t = std::get_if<QDateTime>(&v))
        return *t;
    // A plain date becomes midnight of that day. Blank text gives an invalid QDateTime, because
    // asDate() returns an invalid date for it.
    return QDateTime(asDate(), QTime(0, 0));
}

// Does not throw on other kinds as the numeric and date reads do: text is given as UTF-8, and
// NULL, numbers or dates give an empty array.
QByteArray Field::asBytes() const {
    const Value& v = value();
    if (auto b = std::get_if<QByteArray>(&v))
        return *b;
    if (auto s = std::get_if<QString>(&v))
        return s->toUtf8();
    return {};
}

bool Field::asBool(bool nullDefault) const {
    const Value& v = value();
    if (quarv::db::isNull(v))
        return nullDefault;
    if (auto b = std::get_if<bool>(&v))
        return *b;
    // Other kinds follow the integer rules: the text "0" is false, "5" is true, and text that is
    // not a number throws.
    return asInteger() != 0;
}

// Changes the edit buffer only; the row, the view and the change log follow at post(). The value
// is stored as given, without conversion to the field's declared type.
void Field::setValue(const Value& v) {
    if (m_ds->m_state == DataSet::State::Browse)
        usage(QStringLiteral("O conjunto de dados não está em edição (campo %1)").arg(name()));
    m_ds->m_editBuffer.at(m_index) = v;
}

// ----------------------------------------------------------------- DataSet

DataSet::DataSet() = default;

DataSet::DataSet(std::vector<FieldDef> fields, std::vector<std::vector<Value>> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows)), m_active(true) {
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_names.add(m_fields[i].name, i);
    // -1 means that the row has no entry in the change log.
    m_rowChange.assign(m_rows.size(), -1);
    first();
}

// The destructor and the moves are defaulted here, where FilterState is complete; the unique_ptr
// to it could not be destroyed from the header, which only declares it.
DataSet::~DataSet() = default;
DataSet::DataSet(DataSet&&) noexcept = default;
DataSet& DataSet::operator=(DataSet&&) noexcept = default;

void DataSet::addField(const QString& name, FieldType type, int size, int scale) {
    if (m_active)
        usage(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto"));
    FieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    d.scale = scale;
    m_fields.push_back(d);
    m_names.add(name, int(m_fields.size()) - 1);
    m_inMemory = true;
}

void DataSet::createDataSet() {
    m_inMemory = true;
    m_rows.clear();
    m_rowChange.clear();
    m_changes.clear();
    m_backup.clear();
    m_active = true;
    m_filterState.reset();
    rebuildView();
    first();
}

void DataSet::close() {
    m_active = false;
    m_rows.clear();
    m_rowChange.clear();
    m_changes.clear();
    m_backup.clear();
    m_view.clear();
    m_viewAll = true;
    m_pos = -1;
    m_eof = m_bof = true;
    m_filter.clear();
    m_filtered = false;
    m_filterState.reset();
    m_state = State::Browse;
    m_editBuffer.clear();
    // The update settings (table, keys, unwritable and uncompared names, hook) are kept in either
    // case, so a query reopened after close() still has them.
    if (!m_inMemory) {
        m_fields.clear();
        m_names.clear();
    }
}

void DataSet::assign(DataSet&& other) {
    // Keeps this dataset's update settings and hook; takes the other's data.
    m_fields = std::move(other.m_fields);
    m_rows = std::move(other.m_rows);
    m_names = std::move(other.m_names);
    m_rowChange.assign(m_rows.size(), -1);
    m_changes.clear();
    m_backup.clear();
    m_active = true;
    m_inMemory = false;
    m_state = State::Browse;
    m_filterState.reset();
    // The new definitions arrive with their own flags, so the names remembered by
    // setFieldWritable() are applied again.
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_unwritable.contains(m_fields[i].name.toUpper()))
            m_fields[i].writable = false;
    // The filter is parsed anew against the new fields, and with empty indexes, since the old ones
    // held row numbers of the replaced rows.
    if (m_filtered && !m_filter.isEmpty())
        m_filterState = std::make_unique<FilterState>(FilterState{FilterExpr::parse(m_filter, *this), {}});
    rebuildView();
    first();
}

Field DataSet::fieldByName(QStringView name) {
    requireActive();
    const int i = fieldIndex(name);
    if (i < 0)
        usage(comNome(*this, QStringLiteral("Campo '%1' não encontrado").arg(name)));
    return Field(this, i);
}

Field DataSet::fieldByName(QLatin1StringView name) {
    requireActive();
    const int i = fieldIndex(name);
    if (i < 0)
        usage(comNome(*this, QStringLiteral("Campo '%1' não encontrado").arg(name)));
    return Field(this, i);
}

const Value& DataSet::value(int index) const {
    if (index < 0 || index >= fieldCount())
        usage(QStringLiteral("Campo de número %1 não existe").arg(index));
    if (m_state != State::Browse)
        return m_editBuffer[size_t(index)];
    requireCurrent();
    return m_rows[size_t(currentRow())][size_t(index)];
}

Field DataSet::field(int index) {
    requireActive();
    if (index < 0 || index >= fieldCount())
        usage(QStringLiteral("Campo de número %1 não existe").arg(index));
    return Field(this, index);
}

QStringList DataSet::fieldNames() const {
    QStringList names;
    for (const auto& f : m_fields)
        names << f.name;
    return names;
}

void DataSet::requireActive() const {
    if (!m_active)
        usage(QStringLiteral("Operação não permitida com o conjunto de dados fechado"));
}

void DataSet::requireCurrent() const {
    requireActive();
    if (currentRow() < 0)
        usage(QStringLiteral("Não há registro corrente"));
}

// Translates the view position into a physical row: with m_view {2, 5, 9} and m_pos 1 the row is
// 5; with no filter applied the position is the row itself.
int DataSet::currentRow() const {
    if (m_pos < 0)
        return -1;
    if (m_viewAll)
        return m_pos < int(m_rows.size()) ? m_pos : -1;
    return m_pos < int(m_view.size()) ? m_view[m_pos] : -1;
}

int DataSet::recordCount() const {
    if (!m_active)
        return 0;
    return m_viewAll ? int(m_rows.size()) : int(m_view.size());
}

int DataSet::physicalIndex(int no) const {
    if (!m_active || no < 1 || no > recordCount())
        return -1;
    return m_viewAll ? no - 1 : m_view[size_t(no - 1)];
}

int DataSet::recordNo() const { return (m_active && currentRow() >= 0) ? m_pos + 1 : 0; }

void DataSet::setRecordNo(int no) {
    if (!m_active)
        return;
    if (m_state != State::Browse)
        post();
    // Counted after post(), which may add a row or change which rows the filter shows. Numbers out
    // of range go to the nearest record: with 3 records, 0 gives 1 and 10 gives 3.
    const int n = recordCount();
    if (n == 0)
        return;
    m_pos = std::clamp(no, 1, n) - 1;
    m_eof = m_bof = false;
}

void DataSet::first() {
    if (!m_active)
        return;
    if (m_state != State::Browse)
        post();
    const int n = recordCount();
    m_pos = n > 0 ? 0 : -1;
    m_bof = true;
    m_eof = n == 0;
}

// On the last record the position stays where it is and only eof is set, so a loop that runs until
// eof() handles that record before it ends. The record remains current and readable afterwards.
void DataSet::next() {
    if (!m_active)
        return;
    if (m_state != State::Browse)
        post();
    if (m_pos + 1 < recordCount()) {
        ++m_pos;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::prior() {
    if (!m_active)
        return;
    if (m_state != State::Browse)
        post();
    if (m_pos > 0) {
        --m_pos;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Sets eof at once, unlike next(), which sets it only on a step beyond the last record. On an
// empty dataset n - 1 gives -1, the mark for no record.
void DataSet::last() {
    if (!m_active)
        return;
    if (m_state != State::Browse)
        post();
    const int n = recordCount();
    m_pos = n - 1;
    m_eof = true;
    m_bof = n == 0;
}

// Leaves m_pos alone, so each caller must set it afterwards. Branches let the key indexes find the
// rows; an expression without branches is tested on every row.
void DataSet::rebuildView() {
    m_view.clear();
    m_viewAll = !(m_filtered && m_filterState);
    if (m_viewAll)
        return;
    if (!m_filterState->expr.branches().empty()) {
        m_filterState->select(*this, m_view);
        return;
    }
    for (int r = 0; r < int(m_rows.size()); ++r)
        if (m_filterState->expr.matches(m_rows[r]))
            m_view.push_back(r);
}

void DataSet::setFilter(const QString& filter) {
    // The same text is skipped only when it is already parsed; a filter given while the dataset
    // was closed has no state yet and goes on to be parsed.
    if (filter == m_filter && (m_filterState || filter.isEmpty()))
        return;
    m_filter = filter;
    // Parsing needs the fields, so a closed dataset only remembers the text; assign() or
    // setFiltered() parses it later.
    if (!m_active) {
        m_filterState.reset();
        return;
    }
    if (filter.trimmed().isEmpty()) {
        m_filterState.reset();
    } else {
        FilterExpr expr;
        try {
            expr = FilterExpr::parse(filter, *this);
        } catch (...) {
            // A refused filter leaves no filter in force (not the previous one),
            // and the same text given again is parsed again.
            m_filter.clear();
            m_filterState.reset();
            if (m_filtered) {
                rebuildView();
                first();
            }
            throw;
        }
        if (!m_filterState)
            m_filterState = std::make_unique<FilterState>();
        m_filterState->expr = std::move(expr);  // indexes kept: same rows
    }
    if (m_filtered) {
        rebuildView();
        first();
    }
}

// An open edit is posted first, while the old view and position still apply.
void DataSet::setFiltered(bool on) {
    if (m_state != State::Browse && m_active)
        post();
    m_filtered = on;
    if (!m_active)
        return;
    if (on && !m_filterState && !m_filter.trimmed().isEmpty()) {
        m_filterState = std::make_unique<FilterState>();
        m_filterState->expr = FilterExpr::parse(m_filter, *this);
    }
    rebuildView();
    first();
}

// ------------------------------------------------------------------ edits

void DataSet::ensureBackup() {
    // Must run before m_rows is touched. The test on m_changes matters for a dataset that began
    // empty: its backup is rightly empty, and without that test the second change would save the
    // first inserted row as if it had been fetched.
    if (m_backup.empty() && m_changes.empty())
        m_backup = m_rows;
}

// Must come before rebuildView(): the indexes hold physical row numbers, which after a delete may
// point at another row or past the end. The parsed expression does not depend on the rows and
// stays.
void DataSet::rowsChanged() {
    if (m_filterState)
        m_filterState->indexes.clear();
}

// The new record lives only in the buffer, all NULL, until post(); cancel() therefore has no row
// to remove.
void DataSet::append() {
    requireActive();
    if (m_state != State::Browse)
        post();
    m_editBuffer.assign(m_fields.size(), Null{});
    m_editRow = -1;
    m_state = State::Insert;
}

void DataSet::edit() {
    requireCurrent();
    // A second edit() keeps the values already typed instead of loading the row again.
    if (m_state != State::Browse)
        return;
    m_editRow = currentRow();
    m_editBuffer = m_rows[m_editRow];
    m_state = State::Edit;
}

void DataSet::cancel() {
    m_state = State::Browse;
    m_editBuffer.clear();
    m_editRow = -1;
}

void DataSet::post() {
    if (m_state == State::Browse)
        return;
    ensureBackup();
    if (m_state == State::Insert) {
        m_rows.push_back(m_editBuffer);
        m_changes.push_back({ChangeKind::Insert, {}, m_editBuffer});
        m_rowChange.push_back(int(m_changes.size()) - 1);
        const int row = int(m_rows.size()) - 1;
        m_state = State::Browse;
        m_editBuffer.clear();
        rowsChanged();
        rebuildView();
        // Position on the new record when it is visible.
        if (m_viewAll) {
            m_pos = row;
        } else {
            // A new record that the filter hides cannot be current, so the first visible one is
            // taken instead.
            auto it = std::find(m_view.begin(), m_view.end(), row);
            m_pos = it == m_view.end() ? (m_view.empty() ? -1 : 0) : int(it - m_view.begin());
        }
        m_eof = m_bof = false;
        return;
    }
    const int row = m_editRow;
    m_state = State::Browse;
    std::vector<Value> values = std::move(m_editBuffer);
    m_editBuffer.clear();
    bool same = true;
    // The kind is compared as well as the value, so a field that went from an integer to an equal
    // decimal still counts as changed. A post without differences adds nothing to the log.
    for (size_t i = 0; i < values.size() && same; ++i)
        same = values[i].index() == m_rows[row][i].index() && compareValues(values[i], m_rows[row][i]) == 0;
    if (same)
        return;
    // A row has at most one log entry. Editing it again replaces only the current values, so the
    // original stays as fetched, and a record inserted and then edited is still a single Insert.
    const int change = m_rowChange[row];
    if (change >= 0) {
        m_changes[change].current = values;
    } else {
        // Copies the old row as the original, so it must come before the row is overwritten below.
        m_changes.push_back({ChangeKind::Update, m_rows[row], values});
        m_rowChange[row] = int(m_changes.size()) - 1;
    }
    m_rows[row] = std::move(values);
    rowsChanged();
    const int keepPos = m_pos;
    rebuildView();
    // If the edited record no longer passes the filter, the record that took its place becomes
    // current; when none is left, recordCount() - 1 gives -1.
    m_pos = std::min(keepPos, recordCount() - 1);
}

// During an edit or insert this only abandons the buffer; no row is deleted.
void DataSet::deleteRecord() {
    if (m_state != State::Browse) {
        cancel();
        return;
    }
    requireCurrent();
    ensureBackup();
    const int row = currentRow();
    const int change = m_rowChange[row];
    if (change >= 0 && m_changes[change].kind == ChangeKind::Insert) {
        // The entry is emptied but not erased, because m_rowChange refers to entries by position
        // and erasing one would shift all later ones.
        m_changes[change].kind = ChangeKind::Delete;
        m_changes[change].original.clear();  // inserted and deleted: nothing to write
        m_changes[change].current.clear();
    } else if (change >= 0) {
        // The original of the earlier update is kept: it holds the values as fetched, not the
        // edited ones.
        m_changes[change].kind = ChangeKind::Delete;
        m_changes[change].current.clear();
    } else {
        m_changes.push_back({ChangeKind::Delete, m_rows[row], {}});
    }
    // The row and its m_rowChange element go together; otherwise every later row would be tied to
    // its neighbour's change.
    m_rows.erase(m_rows.begin() + row);
    m_rowChange.erase(m_rowChange.begin() + row);
    rowsChanged();
    const int keepPos = m_pos;
    rebuildView();
    const int n = recordCount();
    // The following record moves into the same position; after deleting the last of 3, min(2, 1)
    // selects the new last one.
    m_pos = n == 0 ? -1 : std::min(keepPos, n - 1);
    m_eof = n == 0;
    m_bof = n == 0;
}

// Leaves out records inserted and then deleted: two appended and one of them deleted count as 1,
// though the log holds two entries.
int DataSet::changeCount() const {
    int n = 0;
    for (const auto& c : m_changes)
        if (!(c.kind == ChangeKind::Delete && c.original.empty()))
            ++n;
    return n;
}

void DataSet::cancelUpdates() {
    // Drops the buffer first, or first() at the end would post it into the restored rows.
    cancel();
    // The backup alone does not tell whether there is something to restore: if the dataset began
    // empty, it is empty while m_changes is not, and the rows must become empty again.
    if (!m_changes.empty() || !m_backup.empty()) {
        m_rows = m_backup;
        m_rowChange.assign(m_rows.size(), -1);
    }
    m_changes.clear();
    m_backup.clear();
    rowsChanged();
    rebuildView();
    first();
}

// The rows stay as they are and become the new base: the next change takes a fresh backup of them.
// The row links must be reset because they index the list just cleared.
void DataSet::commitUpdates() {
    m_changes.clear();
    m_backup.clear();
    std::fill(m_rowChange.begin(), m_rowChange.end(), -1);
}

// The name is remembered even when no such field exists yet, so it can be set before the query is
// opened and holds for every later assign().
void DataSet::setFieldWritable(QStringView name, bool writable) {
    const QString key = name.toString().toUpper();
    if (writable)
        m_unwritable.remove(key);
    else
        m_unwritable.insert(key);
    const int i = fieldIndex(name);
    if (i >= 0)
        m_fields[i].writable = writable;
}

// Kept by name only, in upper case, so it also outlasts close() and assign().
void DataSet::setFieldCompared(QStringView name, bool compared) {
    const QString key = name.toString().toUpper();
    if (compared)
        m_notCompared.remove(key);
    else
        m_notCompared.insert(key);
}

}  // namespace quarv::db
