#pragma once
// Pieces that the commitment layouts (EMP, ANL, EOC) share: the budget
// classification of a commitment that opens each of their records, the
// selection of its columns and the court's creditor kind and document.

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"

namespace quarv::gen {

// Programme to commitment number (positions 3-33 of the records): columns
// CodPrograma, codOrgao, codUnidade, codFuncao, codSubFuncao, nroProjativ,
// ElementoDespesa and nroEmpenho.
inline constexpr auto kClassificacaoEmpenho =
    campos(col("CodPrograma", N, 4), col("codOrgao", N, 2), col("codUnidade", N, 2), col("codFuncao", N, 2),
           col("codSubFuncao", N, 3), col("nroProjativ", N, 4), col("ElementoDespesa", N, 8),
           col("nroEmpenho", N, 6));

// The select columns of kClassificacaoEmpenho for the budget line `b`, its
// entity `c`, its unit `d` and the commitment `a` (whose number is taken from
// `numero`, "a" or the annulled commitment's alias).
Consulta ColunasClassificacaoEmpenho(LiteralSql numero);

// The court's kind of a creditor (DESFOR row `f`): '3' foreign, '2' company
// ('01'), '1' person ('02'); NULL otherwise.
Consulta CaseTipoCredor();
// Its document: the foreign document of a foreign creditor, else its CPF or CNPJ.
Consulta DocumentoCredor();

// The month's budget commitments that EMP reports (line b, commitment a):
// the run's entities, ordinary, global, estimated or advance, above zero.
Consulta CondicaoEmpenhosDoMes(const ContextoExecucao& ctx);

}  // namespace quarv::gen
