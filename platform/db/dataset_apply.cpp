// Writing a dataset's pending changes back to its table.

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

namespace quarv::db {
namespace {

bool isBlob(FieldType t) { return t == FieldType::Blob || t == FieldType::TextBlob; }

// A plain name starts with a letter and goes on with A-Z, digits, _ or $. A lower-case letter
// forces quotes, because the engine folds unquoted names to upper case: Nome is written as "Nome",
// NOME as it is.
QString quoteName(const QString& name) {
    // Upper-case plain names are written as they are; others are quoted.
    bool plain = !name.isEmpty() && (name[0].isLetter());
    for (QChar c : name)
        plain = plain && ((c >= u'A' && c <= u'Z') || c.isDigit() || c == u'_' || c == u'$');
    if (plain)
        return name;
    QString q = name;
    // A quote inside the name is doubled, as SQL asks: A"B becomes "A""B".
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

}  // namespace

// Key fields already set win. Otherwise the primary key of the update table is read from the
// system tables, in key order, and kept in m_keyFields, so a later change does not query again. A
// table without a primary key gives an empty list, which whereClause answers by comparing columns.
QStringList DataSet::resolveKeys(Transaction& tr) {
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    DataSet pk = tr.query(QStringLiteral(
                              "select trim(s.rdb$field_name) from rdb$relation_constraints c "
                              "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                              "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                              "order by s.rdb$field_position"),
                          {m_updateTable.toUpper()});
    QStringList keys;
    for (pk.first(); !pk.eof(); pk.next())
        keys << pk.field(0).asString();
    m_keyFields = keys;
    return keys;
}

// The statement that writes one change, or an empty text when nothing needs
// writing (an unchanged update, an inserted record deleted again).
QString DataSet::statementFor(const PendingChange& change, std::vector<Value>& params, Transaction& tr) {
    // The callers reuse one vector for all changes, so values of the previous statement must go.
    // From here on, values are pushed in the order in which their question marks appear in the
    // text.
    params.clear();
    if (m_updateTable.isEmpty()) {
        // With no table set, the first field that names a relation decides it, and the choice is
        // kept for the following changes.
        for (const auto& f : m_fields)
            if (!f.relation.isEmpty()) {
                m_updateTable = f.relation;
                break;
            }
    }
    if (m_updateTable.isEmpty())
        throw DbError(DbError::Kind::Usage, QStringLiteral("Não há tabela para gravar as alterações"));
    const QString table = m_updateTable.toUpper();
    // When no field names a relation, the origin of the columns cannot be checked, and the
    // relation test below is skipped.
    bool anyRelation = false;
    for (const auto& f : m_fields)
        anyRelation = anyRelation || !f.relation.isEmpty();

    // Columns of the update table that this dataset may write.
    std::vector<int> cols;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef& f = m_fields[i];
        // m_unwritable is searched with the upper-case name, so its entries must be in upper case.
        if (!f.writable || m_unwritable.contains(f.name.toUpper()))
            continue;
        if (anyRelation && f.relation.toUpper() != table)
            continue;
        cols.push_back(i);
    }
    // The origin is the column's name in the table and differs from the field's name when the
    // query uses an alias; the statement needs the former.
    auto column = [&](int i) { return quoteName(m_fields[i].origin.isEmpty() ? m_fields[i].name : m_fields[i].origin); };

    // Appends its values to params as it builds the text, so it must run after the values that
    // stand before the where clause.
    auto whereClause = [&](const std::vector<Value>& original) {
        QStringList parts;
        if (m_rowIdentity == RowIdentity::ValuesRead) {
            // Every field read from the update table, as it was read.
            for (int i = 0; i < fieldCount(); ++i) {
                const FieldDef& f = m_fields[i];
                if (isBlob(f.type) || m_notCompared.contains(f.name.toUpper()))
                    continue;
                // With relations known, a field of the table is compared even if it may not be
                // written. Without them, the writable fields stand in for the table's columns.
                if (anyRelation ? f.relation.toUpper() != table : !f.writable || m_unwritable.contains(f.name.toUpper()))
                    continue;
                // In SQL "= NULL" is never true, so a null needs its own test and takes no
                // parameter.
                if (isNull(original[i])) {
                    parts << column(i) + QLatin1String(" is null");
                } else {
                    parts << column(i) + QLatin1String(" = ?");
                    params.push_back(original[i]);
                }
            }
            if (parts.isEmpty())
                throw DbError(DbError::Kind::Usage, QStringLiteral("Não há como identificar o registro a gravar"));
            return parts.join(QLatin1String(" and "));
        }
        const QStringList keys = resolveKeys(tr);
        if (!keys.isEmpty()) {
            for (const QString& k : keys) {
                // The key is looked for among the writable columns by table name first, so key ID
                // is found in a field aliased CODIGO. The fallback by field name covers a key that
                // is shown but not writable.
                int idx = -1;
                for (int i : cols)
                    if ((m_fields[i].origin.isEmpty() ? m_fields[i].name : m_fields[i].origin).compare(k, Qt::CaseInsensitive) == 0)
                        idx = i;
                if (idx < 0)
                    idx = fieldIndex(k);
                if (idx < 0)
                    throw DbError(DbError::Kind::Usage,
                                  QStringLiteral("O campo chave %1 não está no conjunto de dados").arg(k));
                // The value as read is used, not the current one, so a record whose key was edited
                // is still found under its old key.
                if (isNull(original[idx])) {
                    parts << quoteName(k) + QLatin1String(" is null");
                } else {
                    parts << quoteName(k) + QLatin1String(" = ?");
                    params.push_back(original[idx]);
                }
            }
        } else {
            // Without a key, the writable columns that are not blobs identify the record.
            // Identical rows would then all match, which applyChange reports through its row
            // count.
            for (int i : cols) {
                if (isBlob(m_fields[i].type))
                    continue;
                if (isNull(original[i])) {
                    parts << column(i) + QLatin1String(" is null");
                } else {
                    parts << column(i) + QLatin1String(" = ?");
                    params.push_back(original[i]);
                }
            }
        }
        // An empty condition must not get through: the statement would have no test to limit it to
        // one record.
        if (parts.isEmpty())
            throw DbError(DbError::Kind::Usage, QStringLiteral("Não há como identificar o registro a gravar"));
        return parts.join(QLatin1String(" and "));
    };

    switch (change.kind) {
    case ChangeKind::Insert: {
        QStringList names, marks;
        for (int i : cols) {
            // Null columns are left out of the insert, so the table's defaults can apply to them.
            if (isNull(change.current[i]))
                continue;
            names << column(i);
            marks << QStringLiteral("?");
            params.push_back(change.current[i]);
        }
        if (names.isEmpty())
            throw DbError(DbError::Kind::Usage, QStringLiteral("Registro novo sem nenhum valor"));
        return QStringLiteral("insert into %1 (%2) values (%3)").arg(quoteName(table), names.join(u','), marks.join(u','));
    }
    case ChangeKind::Update: {
        QStringList sets;
        for (int i : cols) {
            const Value& a = change.original[i];
            const Value& b = change.current[i];
            // The index is the type held by the value. A change between null and a value, or from
            // one type to another, counts as a change whatever compareValues would say.
            if (a.index() == b.index() && compareValues(a, b) == 0)
                continue;
            sets << column(i) + QLatin1String(" = ?");
            params.push_back(b);
        }
        if (sets.isEmpty())
            return {};
        // Built after the set list, so the parameters follow the text: "set NOME = ? where ID = ?"
        // takes the new name, then the old ID.
        const QString where = whereClause(change.original);
        return QStringLiteral("update %1 set %2 where %3").arg(quoteName(table), sets.join(QLatin1String(", ")), where);
    }
    case ChangeKind::Delete:
        if (change.original.empty())
            return {};
        return QStringLiteral("delete from %1 where %2").arg(quoteName(table), whereClause(change.original));
    }
    return {};
}

// Works in the caller's transaction: it neither commits nor calls commitUpdates(), and the first
// failure is thrown and stops the remaining changes.
void DataSet::applyUpdatesIn(Transaction& tr) {
    if (m_state != State::Browse)
        post();
    std::vector<Value> params;
    for (const PendingChange& change : m_changes)
        applyChange(change, params, tr);
}

// Writes one change; a failure reaches the reconcile hook and is thrown.
void DataSet::applyChange(const PendingChange& change, std::vector<Value>& params, Transaction& tr) {
    try {
        // Inside the try block, so that errors in building the statement reach the reconcile hook
        // as well as those of the engine.
        const QString sql = statementFor(change, params, tr);
        if (sql.isEmpty())
            return;
        const int n = tr.execute(sql, params);
        // Each statement must touch exactly one record. Zero means that the values in the where
        // clause no longer match a row; more than one means that they do not identify a single
        // record.
        if (n != 1)
            throw DbError(DbError::Kind::RowCount,
                          n == 0 ? QStringLiteral("O registro não foi encontrado: foi alterado ou excluído por outro usuário.")
                                 : QStringLiteral("A gravação atingiria %1 registros em vez de um; nada foi gravado.").arg(n),
                          0, 0, sql);
    } catch (const DbError& e) {
        if (m_reconcile)
            m_reconcile(change, e);
        throw;
    }
}

// All or nothing in a transaction of its own. Returns the number of failures, 0 when everything
// was written and committed.
int DataSet::applyUpdates(Connection& connection) {
    if (m_state != State::Browse)
        post();
    if (changeCount() == 0)
        return 0;
    int failures = 0;
    try {
        Transaction tr(connection);
        // A failed statement leaves the transaction usable: every change is
        // tried, so the count (and the reconcile hook) covers all failures.
        std::vector<Value> params;
        for (const PendingChange& change : m_changes) {
            try {
                applyChange(change, params, tr);
            } catch (const DbError&) {
                // Counted without calling the hook, which applyChange has already done before
                // throwing.
                ++failures;
            }
        }
        if (failures > 0)
            return failures;  // rolled back by the transaction's destructor
        tr.commit();
    } catch (const DbError& e) {
        // A failed start or commit: the reconcile hook sees it here. Every
        // change stays for a retry.
        if (m_reconcile)
            m_reconcile(m_changes.front(), e);
        return 1;
    }
    // Reached after a successful commit alone; the failure paths return earlier and leave the
    // pending changes in place.
    commitUpdates();
    return 0;
}

}  // namespace quarv::db
