#pragma once
// Connection to a Firebird database through the Firebird 3 C++ interface of
// libfbclient. A path without a server name opens the file in the embedded
// engine, in-process; "server:path" reaches a server. Text travels in WIN1252,
// SQL dialect 3, read-committed transactions that wait on locks.
//
// The engine's messages (DbError::message) are decoded in the connection's
// character set (textomotor.h). On Linux x86-64 a program that links this
// library defines `dlopen`, to cut the engine's search for its ICU library
// short; the caller's own library search path is kept for every other name
// (buscaicu.h).

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/value.h"

#include <QString>
#include <functional>
#include <memory>

namespace quarv::db {

// Where a single pass over a query's rows goes, row by row as they are
// fetched, without the result being kept: `start` (optional) once before the
// first row with an empty dataset that describes the columns (resolve
// positions there), then `row` for each row (the vector is reused: copy what
// must outlive the call). An exception of either stops the fetch, rolls the
// transaction back and reaches the caller.
struct RowSink {
    std::function<void(const DataSet& columns)> start;
    std::function<void(const std::vector<Value>& row)> row;
};

struct ConnectionParams {
    QString database;           // "/path/KWEN2019.FDB" or "server:/path/KWEN2019.FDB"
    QString user = QStringLiteral("SYSDBA");
    QString password;           // never logged
    QString role;
    QString charset = QStringLiteral("WIN1252");
};

class Transaction;
class Statement;

class Connection {
public:
    Connection();
    explicit Connection(ConnectionParams params);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const ConnectionParams& params() const { return m_params; }
    void setParams(ConnectionParams params);  // closes an open connection first

    void open();   // throws DbError; runs the before-connect hook first
    // Run before every opening (e.g. to resolve the database path again).
    void setBeforeConnect(std::function<void(Connection&)> hook) { m_beforeConnect = std::move(hook); }
    void close();  // never throws
    bool isOpen() const;
    // Stops the statement this connection is running, from any thread: the
    // statement ends with the engine's "operation was cancelled" error
    // (isCancelamento), its transaction rolls back and the connection stays
    // usable. Nothing running: nothing happens. Never throws.
    void cancelOperation();
    // Forgets a cancellation that found nothing running, so that it cannot
    // stop the next statement. Never throws.
    void clearCancel();
    // The error a statement stopped by cancelOperation ends with.
    static bool isCancelamento(const DbError& e);

    // Creates a new database file (dialect 3, default character set WIN1252).
    // Without forced writes the engine does not wait for the disk on each
    // commit: for scratch databases that are rebuilt at will (tests, benchmarks).
    static void createDatabase(const ConnectionParams& params, int pageSize = 8192, bool forcedWrites = true);
    static void dropDatabase(const ConnectionParams& params);

    // One statement in a transaction of its own, committed on success.
    // query() fetches the whole result into a dataset; execute() returns the
    // number of rows touched. Both open the connection when it is closed.
    DataSet query(const QString& sql, const Params& params = {});
    // A single pass over a large result without keeping it (see RowSink).
    void forEachRow(const QString& sql, const Params& params, const RowSink& sink);
    int execute(const QString& sql, const Params& params = {});

    // Opaque engine handles for Transaction.
    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    ConnectionParams m_params;
    std::unique_ptr<Impl> m_impl;
    std::function<void(Connection&)> m_beforeConnect;
};

// A read-committed, wait-on-lock transaction. Rolled back by its destructor
// unless committed; the destructor never throws.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    // The same, but a statement that meets a row locked by another
    // transaction waits at most `lockTimeoutSeconds` (at least 1) and then
    // fails with a lock conflict (see isLockConflict).
    Transaction(Connection& connection, int lockTimeoutSeconds);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const;
    void commit();
    void rollback();

    DataSet query(const QString& sql, const Params& params = {});
    int execute(const QString& sql, const Params& params = {});
    // A SELECT expected to give exactly one row (throws DbError otherwise).
    DataSet oneRow(const QString& sql, const Params& params = {});
    // A statement prepared once and run many times (bulk inserts).
    Statement prepare(const QString& sql);

    Connection& connection() { return m_connection; }
    struct Impl;

private:
    Connection& m_connection;
    std::unique_ptr<Impl> m_impl;
};

// A prepared statement of a transaction; valid while the transaction is.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();
    int execute(const Params& params = {});  // rows touched
    DataSet query(const Params& params = {});
    void forEachRow(const Params& params, const RowSink& sink);
    struct Impl;

private:
    friend class Transaction;
    explicit Statement(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// A statement failed because another transaction holds the row (a lock
// conflict, a lock time-out, an update conflict or a deadlock).
class DbError;
bool isLockConflict(const DbError& e);

}  // namespace quarv::db
