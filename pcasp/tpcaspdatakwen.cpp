/*
 * Sends each read to one of two connections and takes the complete result before closing, so the
 * rows outlive the connection.
 */
#include "pcasp/tpcaspdatakwen.h"

#include "platform/db/connection.h"

TPCASPDataKWEN::TPCASPDataKWEN(quarv::db::Connection& kwen, quarv::db::Connection& pcasp)
    : m_kwen(kwen), m_pcasp(pcasp) {}

quarv::db::DataSet TPCASPDataKWEN::getData(const QString& sql, const quarv::db::Params& params) {
    try {
        quarv::db::DataSet ds = m_pcasp.query(sql, params);
        m_pcasp.close();
        return ds;
    } catch (...) {
        m_pcasp.close();
        throw;
    }
}

quarv::db::DataSet TPCASPDataKWEN::getDataKWEN(const QString& sql, const quarv::db::Params& params) {
    // Noted before the query, which opens a closed connection itself; afterwards the two cases
    // would look alike.
    const bool estavaAberta = m_kwen.isOpen();
    try {
        quarv::db::DataSet ds = m_kwen.query(sql, params);
        if (!estavaAberta) m_kwen.close();
        return ds;
    } catch (...) {
        if (!estavaAberta) m_kwen.close();
        throw;
    }
}
