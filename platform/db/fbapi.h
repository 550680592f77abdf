#pragma once
// Private to the data layer: the Firebird interface handles behind Connection,
// Transaction and Statement, and the conversion of engine errors.

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <firebird/Interface.h>
#include <mutex>

namespace quarv::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// The engine's error as a DbError, its message decoded in the connection's
// character set `charset` (textomotor.h).
DbError toDbError(const Firebird::FbException& e, const QString& statement, const QString& charset);

// A status wrapper that owns its status object.
class Status {
public:
    Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

}  // namespace quarv::db::fb

namespace quarv::db {

struct Connection::Impl {
    Firebird::IAttachment* attachment = nullptr;
    // Guards `attachment` against a cancellation from another thread while
    // the connection opens or closes.
    std::mutex cancelamento;
};

struct Transaction::Impl {
    Firebird::ITransaction* transaction = nullptr;
};

}  // namespace quarv::db
