#pragma once
// The entity of each row the send window lists when the builder's list does
// not carry one: a contract's or a procurement process's.

#include "platform/db/connection.h"

#include <QString>

#include <map>
#include <optional>

namespace quarv::colare {

// Every contract by its code (CONTRATOS.CODIGO without trailing blanks): its
// own entity when set and not 0, else that of its procurement process (the
// contract's NUMLIC is the procurement's NLICITACAO) when set and not 0, else
// that of its first commitment (lowest PKEMP) by the commitment's allocation;
// none when none of them has one.
std::map<QString, std::optional<int>> entidadesDosContratos(db::Connection& conexao);

// Every procurement process by its number (CADLIC.NUMLIC): its EMPRESA as
// written (none when null).
std::map<int, std::optional<int>> entidadesDosProcessos(db::Connection& conexao);

}  // namespace quarv::colare
