#pragma once
// A dataset bound to a connection and a command text: the chain of SQL dataset,
// provider and client dataset in one object. open() runs the command and fetches
// every row; close() clears the filter (so the next opening starts unfiltered).

#include "platform/db/dataset.h"

namespace quarv::db {

class Connection;

class ClientDataSet : public DataSet {
public:
    ClientDataSet() = default;
    explicit ClientDataSet(Connection* connection, QString commandText = {})
        : m_connection(connection), m_commandText(std::move(commandText)) {}

    void setConnection(Connection* connection) { m_connection = connection; }
    Connection* connection() const { return m_connection; }
    void setCommandText(const QString& sql) { m_commandText = sql; }
    const QString& commandText() const { return m_commandText; }
    // Positional values for the "?" markers of the command text.
    void setParams(Params params) { m_params = std::move(params); }
    const Params& params() const { return m_params; }

    // Runs the command and fetches all rows. Errors propagate unchanged.
    // Settings made before opening (update table, key fields, unwritable
    // fields, reconcile hook) survive the opening.
    void open();
    void open(const QString& sql) { close(); m_commandText = sql; open(); }
    // Saves the pending changes on the dataset's connection (see applyUpdates).
    int applyUpdates() { return DataSet::applyUpdates(*m_connection); }
    using DataSet::applyUpdates;

    // Called before each opening (e.g. to set the command text again).
    void setBeforeOpen(std::function<void(ClientDataSet&)> hook) { m_beforeOpen = std::move(hook); }

private:
    Connection* m_connection = nullptr;
    QString m_commandText;
    Params m_params;
    std::function<void(ClientDataSet&)> m_beforeOpen;
};

}  // namespace quarv::db
