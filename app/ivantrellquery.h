#pragma once
// Query objects: one SELECT on a connection, read by field name, navigated,
// filtered on the client side. Shared ownership: the object and its dataset
// go away with the last reference.

#include "platform/db/clientdataset.h"

#include <QString>
#include <memory>

class IVantrellQuery {
public:
    virtual ~IVantrellQuery() = default;

    virtual int getRecordCount() const = 0;
    virtual int getRecordNo() const = 0;
    virtual void setRecordNo(int no) = 0;
    virtual QString getSQL() const = 0;
    virtual void setSQL(const QString& sql) = 0;
    virtual bool getEof() const = 0;
    virtual bool getBof() const = 0;
    virtual bool getIsEmpty() const = 0;
    virtual QString getFilter() const = 0;
    virtual void setFilter(const QString& filter) = 0;
    virtual bool getFiltered() const = 0;
    virtual void setFiltered(bool on) = 0;
    virtual void Close() = 0;
    virtual void Open() = 0;
    virtual void Open(const QString& sql) = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Last() = 0;
    virtual quarv::db::Field FieldByName(const QString& name) = 0;
    // The value bound to the ":NAME" marker of the statement (created on first use).
    virtual quarv::db::Value& ParamByName(const QString& name) = 0;
    virtual quarv::db::ClientDataSet& DataSet() = 0;
};

using IVantrellQueryPtr = std::shared_ptr<IVantrellQuery>;
