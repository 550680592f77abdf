#pragma once
// The rules service's access to its two databases. Each read returns the whole
// result; values travel as bound parameters ("?" markers), never inside the text.

#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QString>

class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // The chart-of-accounts reference database (TCE_PCASP.FDB).
    virtual quarv::db::DataSet getData(const QString& sql, const quarv::db::Params& params = {}) = 0;
    // The suite's main database of the open exercise.
    virtual quarv::db::DataSet getDataKWEN(const QString& sql, const quarv::db::Params& params = {}) = 0;
};
