#pragma once
// A list of named values that every base window and base data module owns.
// Keys are found without regard to case; values are kept as text: integers in
// decimal, booleans as "S"/"N", amounts with the decimal comma.

#include "platform/db/decimal.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class IParametros;
using IParametrosPtr = std::shared_ptr<IParametros>;

class IParametros {
public:
    virtual ~IParametros() = default;
    // Empties the list, then takes every key of `source` with its value.
    virtual void Copy(const IParametros& source) = 0;
    virtual int Count() const = 0;
    // All keys (lower-cased).
    virtual QStringList GetParametros() const = 0;
    // Empty when absent.
    virtual QString GetAsString(const QString& key) const = 0;
    // -1 when absent or not a number.
    virtual int GetAsInteger(const QString& key) const = 0;
    // True when the value, trimmed and upper-cased, is "S".
    virtual bool GetAsBoolean(const QString& key) const = 0;
    // -1 when absent or not a number.
    virtual quarv::db::Decimal GetAsCurrency(const QString& key) const = 0;

    // Stores the value, replacing an existing one; returns the same list.
    virtual IParametros& Add(const QString& key, const QString& value) = 0;
    virtual IParametros& Add(const QString& key, int value) = 0;
    virtual IParametros& Add(const QString& key, bool value) = 0;
    virtual IParametros& Add(const QString& key, const quarv::db::Decimal& value) = 0;
    IParametros& Add(const QString& key, const char* value) { return Add(key, QString::fromUtf8(value)); }
    // Like Add, only when the key already exists; returns the same list.
    virtual IParametros& SetValue(const QString& key, const QString& value) = 0;
    virtual IParametros& SetValue(const QString& key, int value) = 0;
    virtual IParametros& SetValue(const QString& key, bool value) = 0;
    virtual IParametros& SetValue(const QString& key, const quarv::db::Decimal& value) = 0;
    IParametros& SetValue(const QString& key, const char* value) { return SetValue(key, QString::fromUtf8(value)); }
};

class TParametros final : public IParametros {
public:
    static IParametrosPtr criar() { return std::make_shared<TParametros>(); }

    void Copy(const IParametros& source) override;
    int Count() const override { return int(FParametros.size()); }
    QStringList GetParametros() const override;
    QString GetAsString(const QString& key) const override;
    int GetAsInteger(const QString& key) const override;
    bool GetAsBoolean(const QString& key) const override;
    quarv::db::Decimal GetAsCurrency(const QString& key) const override;

    using IParametros::Add;
    using IParametros::SetValue;
    IParametros& Add(const QString& key, const QString& value) override;
    IParametros& Add(const QString& key, int value) override;
    IParametros& Add(const QString& key, bool value) override;
    IParametros& Add(const QString& key, const quarv::db::Decimal& value) override;
    IParametros& SetValue(const QString& key, const QString& value) override;
    IParametros& SetValue(const QString& key, int value) override;
    IParametros& SetValue(const QString& key, bool value) override;
    IParametros& SetValue(const QString& key, const quarv::db::Decimal& value) override;

private:
    QHash<QString, QString> FParametros;
};
