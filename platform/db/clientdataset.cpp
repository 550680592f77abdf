/*
 * Opens a dataset by running its command on its connection. The hook comes first, so it can still
 * supply the connection, command text or parameters used below.
 */
#include "platform/db/clientdataset.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

namespace quarv::db {

void ClientDataSet::open() {
    if (m_beforeOpen)
        m_beforeOpen(*this);
    if (!m_connection)
        throw DbError(DbError::Kind::Usage, QStringLiteral("Conjunto de dados sem conexão"));
    if (m_commandText.trimmed().isEmpty())
        throw DbError(DbError::Kind::Usage, QStringLiteral("Conjunto de dados sem comando SQL"));
    assign(m_connection->query(m_commandText, m_params));
}

}  // namespace quarv::db
