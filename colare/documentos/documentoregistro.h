#pragma once
// What the COLARE document records share: nested records and lists that own
// their elements (an empty slot is written null) and the one rule that turns a
// record into its JSON object.
//
// A record lists its fields, in the order of the court's table, in
//     template <class V> void campos(V& v) const { v("chave", membro); ... }
// and the serialiser writes one member per field, never skipping one.

#include "colare/documentos/jsonordenado.h"

#include <QString>
#include <optional>
#include <vector>

namespace quarv::colare {

// A nested record, possibly absent (written null).
template <class T>
using Registro = std::optional<T>;
// A list of records; an empty slot is written null.
template <class T>
using Lista = std::vector<std::optional<T>>;

template <class T>
JsonValor serializar(const T& registro);

class Serializador {
public:
    void operator()(const char* chave, int v) { m_objeto.acrescentar(QLatin1String(chave), JsonValor::inteiro(v)); }
    void operator()(const char* chave, double v) { m_objeto.acrescentar(QLatin1String(chave), JsonValor::real(v)); }
    void operator()(const char* chave, const db::Decimal& v)
    {
        m_objeto.acrescentar(QLatin1String(chave), JsonValor::decimal(v));
    }
    void operator()(const char* chave, bool v) { m_objeto.acrescentar(QLatin1String(chave), JsonValor::booleano(v)); }
    void operator()(const char* chave, const QString& v)
    {
        m_objeto.acrescentar(QLatin1String(chave), JsonValor::texto(v));
    }
    template <class T>
    void operator()(const char* chave, const std::optional<T>& r)
    {
        m_objeto.acrescentar(QLatin1String(chave), r ? serializar(*r) : JsonValor::nulo());
    }
    template <class T>
    void operator()(const char* chave, const std::vector<std::optional<T>>& lista)
    {
        JsonValor a = JsonValor::lista();
        for (const std::optional<T>& r : lista)
            a.acrescentarItem(r ? serializar(*r) : JsonValor::nulo());
        m_objeto.acrescentar(QLatin1String(chave), std::move(a));
    }

    JsonValor resultado() { return std::move(m_objeto); }

private:
    JsonValor m_objeto = JsonValor::objeto();
};

// The JSON object of a record by the generic rule (no adjustments).
template <class T>
JsonValor serializar(const T& registro)
{
    Serializador s;
    registro.campos(s);
    return s.resultado();
}

// The keys of a record's fields in their order.
template <class T>
QStringList chavesDe(const T& registro = T{})
{
    return serializar(registro).chaves();
}

}  // namespace quarv::colare
