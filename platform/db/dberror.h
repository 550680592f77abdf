#pragma once
// The one root of data-layer errors. A database error keeps what the engine
// said: the first ISC error code, the SQL code and the engine's message text,
// with the statement that failed.

#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quarv::db {

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Engine,      // the database engine refused or failed
        Conversion,  // a field value could not be read as the type asked for
        Usage,       // the dataset was used wrongly (closed, unknown field, ...)
        RowCount     // a generated change touched zero or several rows
    };

    DbError(Kind kind, const QString& message, long iscCode = 0, int sqlCode = 0,
            const QString& statement = {});

    Kind kind() const { return m_kind; }
    // First status-vector code (e.g. 335544665 for a unique-key violation).
    long iscCode() const { return m_iscCode; }
    int sqlCode() const { return m_sqlCode; }
    // Engine message text (all status lines joined by "\n").
    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }
    // Every ISC error code of the status vector, in order (the first is
    // iscCode()): the later ones tell e.g. a short file from a missing one.
    const std::vector<long>& codes() const { return m_codes; }
    void setCodes(std::vector<long> codes) { m_codes = std::move(codes); }
    bool hasCode(long code) const;

private:
    Kind m_kind;
    QString m_message;
    long m_iscCode;
    int m_sqlCode;
    QString m_statement;
    std::vector<long> m_codes;
};

}  // namespace quarv::db
