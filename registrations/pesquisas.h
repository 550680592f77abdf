#pragma once
// What the registration windows look up in the database: the queries behind
// the look-up windows (entities, executing units, debts, suppliers) and the
// entity lists of the code-list picker and the sequence correction. SQL holds
// only names; every value is bound.

#include "platform/db/value.h"

#include <QString>
#include <vector>

namespace quarv::db {
class Connection;
}

namespace pesquisas {

// A query of a look-up window: its display column is aliased "Descrição", the
// other columns carry the values the window returns under their aliases.
struct Consulta {
    QString sql;
    quarv::db::Params parametros;
};

// Every entity: "Entidade" and "Descrição", by name.
Consulta entidades();
// The executing units of PODER other than 99: "Poder", "Orgão", "Unidade" and
// "Descrição", by name.
Consulta unidadesExecutoras();
// The consolidated debts: "Cód.Dívida" and "Descrição", the newest code first.
Consulta dividas();

// Supplier search: Codigo, Nome, Nome_Fantasia and Cidade (the texts cut to
// 50, 50 and 30 characters), ordered by name. An empty `texto` lists every
// supplier; by code `texto` is a LIKE pattern over the code's digits; by name
// or trade name the upper-case column begins with `texto` (or contains it,
// with `contem`).
enum class CampoFornecedor { Codigo, RazaoSocial, NomeFantasia };
Consulta fornecedores(CampoFornecedor campo, const QString& texto, bool contem);

struct Entidade {
    int empresa = 0;
    QString nome;
    int tipo = 0;  // TABEMPRESA.TIPO (0 when empty)
};

// Every entity with its kind, by code.
std::vector<Entidade> entidadesPorCodigo(quarv::db::Connection& conexao);
// The entities not incorporated into another (INCORPORADO other than "S"), by
// name; `tipo` is not read.
std::vector<Entidade> entidadesAtivasPorNome(quarv::db::Connection& conexao);

}  // namespace pesquisas
