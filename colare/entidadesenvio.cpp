/*
 * Reads each table in one query and returns a map, so the entities of many rows can be looked up
 * without a query for each. A key with no value means the row exists but has no entity; a missing
 * key means there is no such row.
 */
#include "colare/entidadesenvio.h"

#include "platform/db/dataset.h"

namespace quarv::colare {

namespace {

// Keeps null apart from a stored 0.
std::optional<int> entidadeDe(const db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    return f.asInt();
}

}  // namespace

std::map<QString, std::optional<int>> entidadesDosContratos(db::Connection& conexao)
{
    std::map<QString, std::optional<int>> r;
    // NULLIF turns 0 into null so that COALESCE moves on: a contract with 0 whose process has 3
    // gets 3. Keys are trimmed below, so look-ups must use trimmed codes.
    db::DataSet d = conexao.query(QStringLiteral(
        "SELECT T.CODIGO, COALESCE(NULLIF(T.EMPRESA, 0), NULLIF(C.EMPRESA, 0), "
        "(SELECT FIRST 1 D.EMPRESA FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
        "WHERE E.CONTRATO = T.CODIGO ORDER BY E.PKEMP)) AS EMPRESA FROM CONTRATOS T "
        "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC "
        "LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC"));
    for (d.first(); !d.eof(); d.next())
        r[d.field(0).asString().trimmed()] = entidadeDe(d.field(1));
    return r;
}

std::map<int, std::optional<int>> entidadesDosProcessos(db::Connection& conexao)
{
    std::map<int, std::optional<int>> r;
    db::DataSet d = conexao.query(QStringLiteral("SELECT NUMLIC, EMPRESA FROM CADLIC"));
    for (d.first(); !d.eof(); d.next())
        r[d.field(0).asInt()] = entidadeDe(d.field(1));
    return r;
}

}  // namespace quarv::colare
