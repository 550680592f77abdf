/*
 * Copies the entities into a plain vector, in the database's name order, so the caller needs no
 * open dataset afterwards.
 */
#include "reports/entidadesanexos.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

std::vector<EntidadeAnexo> entidadesDosAnexos(quarv::db::Connection& conexao)
{
    std::vector<EntidadeAnexo> r;
    quarv::db::DataSet ds = conexao.query(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME"));
    for (ds.first(); !ds.eof(); ds.next())
        r.push_back({ds["EMPRESA"].asInt(), ds["NOME"].asString()});
    return r;
}
