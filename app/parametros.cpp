/*
 * Keeps named values as text in one hash and converts them on the way in and out. Keys pass
 * through chave on storing and on lookup, which is what makes the search ignore case. The typed
 * Add and SetValue overloads turn their value into text and hand it to the QString overload, so
 * the hash is written there and in Copy alone.
 */
#include "app/parametros.h"

#include <QLocale>

using quarv::db::Decimal;

namespace {

// Follows the default QLocale, so keys match as long as that locale lower-cases them the same way
// on storing and on reading.
QString chave(const QString& key) { return QLocale().toLower(key); }
QString texto(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
// Currency keeps four decimals.
QString texto(const Decimal& v) { return v.rescaled(4).toString(); }

}  // namespace

void TParametros::Copy(const IParametros& source)
{
    FParametros.clear();
    for (const QString& k : source.GetParametros())
        FParametros.insert(chave(k), source.GetAsString(k));
}

QStringList TParametros::GetParametros() const
{
    // QHash has no fixed order; sorting gives callers the same sequence for the same keys.
    QStringList keys = FParametros.keys();
    keys.sort();
    return keys;
}

QString TParametros::GetAsString(const QString& key) const { return FParametros.value(chave(key)); }

int TParametros::GetAsInteger(const QString& key) const
{
    // Looks the entry up instead of using GetAsString, though absent and unreadable both end at
    // -1; a stored -1 can't be told from either.
    const auto it = FParametros.constFind(chave(key));
    if (it == FParametros.cend())
        return -1;
    bool ok = false;
    // " 12 " gives 12, while "1,5" or an empty text fails and gives -1.
    const int v = it->trimmed().toInt(&ok);
    return ok ? v : -1;
}

bool TParametros::GetAsBoolean(const QString& key) const
{
    // An absent key reads as an empty text and so as false.
    return GetAsString(key).trimmed().toUpper() == QLatin1String("S");
}

Decimal TParametros::GetAsCurrency(const QString& key) const
{
    const auto it = FParametros.constFind(chave(key));
    if (it == FParametros.cend())
        return Decimal::fromInt(-1);
    const auto d = Decimal::parse(*it);
    return d ? *d : Decimal::fromInt(-1);
}

IParametros& TParametros::Add(const QString& key, const QString& value)
{
    FParametros.insert(chave(key), value);
    return *this;
}
IParametros& TParametros::Add(const QString& key, int value) { return Add(key, QString::number(value)); }
// The bool becomes "S" or "N" first, the form GetAsBoolean tests for.
IParametros& TParametros::Add(const QString& key, bool value) { return Add(key, texto(value)); }
IParametros& TParametros::Add(const QString& key, const Decimal& value) { return Add(key, texto(value)); }

IParametros& TParametros::SetValue(const QString& key, const QString& value)
{
    const auto it = FParametros.find(chave(key));
    // An unknown key leaves the list as it was, without any signal to the caller.
    if (it != FParametros.end())
        *it = value;
    return *this;
}
IParametros& TParametros::SetValue(const QString& key, int value) { return SetValue(key, QString::number(value)); }
IParametros& TParametros::SetValue(const QString& key, bool value) { return SetValue(key, texto(value)); }
IParametros& TParametros::SetValue(const QString& key, const Decimal& value) { return SetValue(key, texto(value)); }
