#pragma once
// The month's payment apportionment rows (RATEIO_PAGAMENTO) as the payment
// layouts read them.

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"

namespace quarv::gen {

// The derived table RATPAG: the month's apportionment rows of the run's
// entities whose document is not a discount, summed once per order, entity,
// commitment, parcel, commitment number, order sequence and date (porDocumento:
// and per document, bank account and kind of document), with VALOR and
// VALORBRUTO (the value with the amount withheld). `condicao` adds conditions
// on the rows (alias R, starting with AND).
//
// A query that starts from it reaches every other table by key: the month's
// few rows are read once, whatever plan the database would otherwise pick for
// a join of the whole tables.
//
// `descontos`: how the discount documents (a text containing DESCON) are left
// out: in any case (the 2019 layouts), only as written in capitals, or not at
// all (the 2018 annulments).
enum class FiltroDescontos { QualquerCaixa, ComoEscrito, Nenhum };
Consulta RateiosDoMes(const ContextoExecucao& ctx, bool porDocumento, LiteralSql condicao = "",
                      FiltroDescontos descontos = FiltroDescontos::QualquerCaixa);

}  // namespace quarv::gen
