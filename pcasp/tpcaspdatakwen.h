#pragma once
// Data access of the rules service over the module's two connections: reads of
// the reference database disconnect it again afterwards (also after a failure);
// reads of the main database leave its connection as they found it.

#include "pcasp/ipcaspdataaccess.h"

namespace quarv::db {
class Connection;
}

class TPCASPDataKWEN : public IPCASPDataAccess {
public:
    // kwen: the suite's database; pcasp: the reference database (its own
    // before-connect hook resolves the path). Neither is owned.
    TPCASPDataKWEN(quarv::db::Connection& kwen, quarv::db::Connection& pcasp);

    quarv::db::DataSet getData(const QString& sql, const quarv::db::Params& params = {}) override;
    quarv::db::DataSet getDataKWEN(const QString& sql, const quarv::db::Params& params = {}) override;

private:
    quarv::db::Connection& m_kwen;
    quarv::db::Connection& m_pcasp;
};
