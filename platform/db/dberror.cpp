/*
 * Builds the data layer's exception and searches its codes; a nonzero ISC code also starts the
 * code list, so hasCode() finds it without setCodes().
 */
#include "platform/db/dberror.h"

namespace quarv::db {

DbError::DbError(Kind kind, const QString& message, long iscCode, int sqlCode, const QString& statement)
    : std::runtime_error(message.toStdString()),
      m_kind(kind),
      m_message(message),
      m_iscCode(iscCode),
      m_sqlCode(sqlCode),
      m_statement(statement) {
    if (iscCode != 0) m_codes.push_back(iscCode);
}

bool DbError::hasCode(long code) const {
    for (long c : m_codes)
        if (c == code) return true;
    return false;
}

}  // namespace quarv::db
