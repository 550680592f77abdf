#pragma once
// An SQL statement built from the code's own text and bound values. Text
// enters only as string literals and checked names; every value (entity codes,
// months, dates, codes read from the database) is a "?" marker with its
// parameter, so no value ever becomes part of the SQL text.
//
//   Consulta q("select a.codaudesp from tabempresa a where a.empresa ");
//   q << emLista(ctx.entidades) << " and a.dtlan between " << valor(inicio) << " and " << valor(fim);

#include "platform/db/value.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace quarv::gen {

// SQL text of the code itself: only a constant expression (a string literal,
// a constant table's text) converts to it, never a value computed at run time.
struct LiteralSql {
    const char* texto;
    consteval LiteralSql(const char* t) : texto(t) {}
};

// One bound value.
struct ValorSql {
    db::Value valor;
};
template <class T>
ValorSql valor(const T& v) {
    return ValorSql{db::val(v)};
}
inline ValorSql valor(const db::Value& v) { return ValorSql{v}; }

// "in (?, ?, …)" over the codes; "in (NULL)" (matches nothing) for an empty list.
struct ListaSql {
    std::vector<db::Value> valores;
};
ListaSql emLista(const std::vector<int>& codigos);

// A table or alias name: letters, digits, "_" and ".". Anything else throws
// ErroGeracao (it would be a fault of the code, never of the data).
struct NomeSql {
    QString nome;
};
NomeSql nomeSql(const QString& nome);

class Consulta {
public:
    Consulta() = default;
    explicit Consulta(LiteralSql texto) { *this << texto; }

    Consulta& operator<<(LiteralSql texto);
    Consulta& operator<<(const Consulta& fragmento);
    Consulta& operator<<(const ValorSql& v);
    Consulta& operator<<(const ListaSql& lista);
    Consulta& operator<<(const NomeSql& nome);

    const QString& sql() const { return m_sql; }
    const db::Params& params() const { return m_params; }

private:
    QString m_sql;
    db::Params m_params;
};

}  // namespace quarv::gen
