/*
 * Declares a query object that wraps a client dataset, and the factory that hands it out through
 * its interface. Navigation, filter and state calls go straight to the dataset, while the SQL text
 * and parameter values are kept here until Open combines them. A caller therefore sets the text
 * and fills the parameters before opening.
 */
#pragma once

#include "app/ivantrellquery.h"

#include <QMap>

class TVantrellQueryDBExpress final : public IVantrellQuery {
public:
    explicit TVantrellQueryDBExpress(quarv::db::Connection* connection);

    int getRecordCount() const override { return FCDS.recordCount(); }
    int getRecordNo() const override { return FCDS.recordNo(); }
    void setRecordNo(int no) override { FCDS.setRecordNo(no); }
    QString getSQL() const override { return FSQL; }
    // Only stores the text; the dataset keeps its present command until the next Open.
    void setSQL(const QString& sql) override { FSQL = sql; }
    bool getEof() const override { return FCDS.eof(); }
    bool getBof() const override { return FCDS.bof(); }
    bool getIsEmpty() const override { return FCDS.isEmpty(); }
    QString getFilter() const override { return FCDS.filter(); }
    void setFilter(const QString& filter) override { FCDS.setFilter(filter); }
    bool getFiltered() const override { return FCDS.filtered(); }
    void setFiltered(bool on) override { FCDS.setFiltered(on); }
    void Close() override { FCDS.close(); }
    void Open() override;
    void Open(const QString& sql) override;
    void First() override { FCDS.first(); }
    void Next() override { FCDS.next(); }
    void Prior() override { FCDS.prior(); }
    void Last() override { FCDS.last(); }
    quarv::db::Field FieldByName(const QString& name) override { return FCDS.fieldByName(QStringView(name)); }
    quarv::db::Value& ParamByName(const QString& name) override;
    // Gives out the inner dataset itself, so moving or filtering it also changes what the methods
    // above report.
    quarv::db::ClientDataSet& DataSet() override { return FCDS; }

private:
    // Not owned, and handed to the dataset again at each Open, so the connection must outlive the
    // query's use.
    quarv::db::Connection* FSQLConnection;
    QString FSQL;
    quarv::db::ClientDataSet FCDS;
    QMap<QString, quarv::db::Value> m_params;  // upper-cased name -> value
};

class TVantrellQueryFactory {
public:
    // A new query on DM->Conexao.
    static IVantrellQueryPtr QueryConexaoKWEN();
    static IVantrellQueryPtr QueryConexao(quarv::db::Connection* connection);
};
