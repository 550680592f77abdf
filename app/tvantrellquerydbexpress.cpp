/*
 * Runs SQL written with named parameters on a data layer that takes positional ones. Values are
 * stored by name, and Open rewrites the text, lines the values up with the markers and hands both
 * to the client dataset. The factory builds such queries on the main connection or on a given one.
 */
#include "app/tvantrellquerydbexpress.h"

#include "app/tdm.h"
#include "platform/db/dberror.h"

using namespace quarv::db;

namespace {

// Replaces ":NAME" markers outside quotes by "?" and lists the names in order.
QString positional(const QString& sql, QStringList& names) {
    QString out;
    out.reserve(sql.size());
    // Holds the quote character that is open, null outside quotes. A doubled quote closes and
    // reopens the literal, so the text after it is still read as quoted.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out.append(c);
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out.append(c);
            continue;
        }
        if (c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            // A name is listed once per occurrence: "A = :id OR B = :ID" gives "A = ? OR B = ?"
            // and the names ID, ID, so the value is sent twice.
            names << sql.mid(i + 1, j - i - 1).toUpper();
            out.append(u'?');
            i = j - 1;
            continue;
        }
        out.append(c);
    }
    return out;
}

}  // namespace

TVantrellQueryDBExpress::TVantrellQueryDBExpress(Connection* connection) : FSQLConnection(connection) {
    FCDS.setConnection(connection);
}

void TVantrellQueryDBExpress::Open() {
    QStringList names;
    const QString sql = positional(FSQL, names);
    Params params;
    for (const QString& n : names) {
        // Stops before the dataset is touched; the error carries the SQL with its named markers.
        if (!m_params.contains(n))
            throw DbError(DbError::Kind::Usage, QStringLiteral("Parâmetro '%1' sem valor").arg(n), 0, 0, FSQL);
        params.push_back(m_params.value(n));
    }
    FCDS.setConnection(FSQLConnection);
    FCDS.setCommandText(sql);
    FCDS.setParams(std::move(params));
    FCDS.open();
}

void TVantrellQueryDBExpress::Open(const QString& sql) {
    FCDS.close();
    FSQL = sql;
    Open();
}

// Creates an empty entry for a new name, which is enough to pass the check in Open. Entries stay
// when the SQL changes.
Value& TVantrellQueryDBExpress::ParamByName(const QString& name) { return m_params[name.toUpper()]; }

IVantrellQueryPtr TVantrellQueryFactory::QueryConexaoKWEN() {
    if (!DM)
        throw DbError(DbError::Kind::Usage, QStringLiteral("Módulo de dados não criado"));
    // Runs before the query is built, so a failure that throws here leaves no query behind.
    DM->conectar();
    return std::make_shared<TVantrellQueryDBExpress>(&DM->Conexao);
}

IVantrellQueryPtr TVantrellQueryFactory::QueryConexao(Connection* connection) {
    return std::make_shared<TVantrellQueryDBExpress>(connection);
}
