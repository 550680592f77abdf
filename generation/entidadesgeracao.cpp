/*
 * Reads the entities of a run into plain structs, reduces such a list to its codes in the same
 * order, and words the message for a code the database lacks.
 */
#include "generation/entidadesgeracao.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace quarv::gen {

std::vector<EntidadeGeracao> entidadesDaGeracao(quarv::db::Connection& conexao) {
    // COALESCE counts a NULL INCORPORADO as 'N'. Without it the comparison with 'S' would be
    // unknown in SQL and those entities would silently drop out of the list.
    quarv::db::DataSet ds = conexao.query(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME"));
    std::vector<EntidadeGeracao> r;
    r.reserve(std::size_t(ds.physicalRowCount()));
    for (ds.first(); !ds.eof(); ds.next())
        r.push_back({int(ds[u"EMPRESA"].asInteger()), ds[u"NOME"].asString()});
    return r;
}

std::vector<int> codigosDe(const std::vector<EntidadeGeracao>& entidades) {
    std::vector<int> r;
    r.reserve(entidades.size());
    for (const EntidadeGeracao& e : entidades)
        r.push_back(e.codigo);
    return r;
}

QString mensagemEntidadeNaoCadastrada(int codigo) {
    return QStringLiteral("Entidade %1 não cadastrada na base de dados!!!\nInforme o código de uma entidade "
                          "cadastrada.")
        .arg(codigo);
}

}  // namespace quarv::gen
