#pragma once
// The month's extra-budgetary movements of the run's entities, shared by the
// layouts of the movements (EXT) and of their annulments (AEX).

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"

namespace quarv::gen {

// Money in (receipts, RECEIT) and out (payments by bank account,
// RATEIO_PAGAMENTO) of the entities' extra-budget accounts in the month: the
// joins from the movement A to its sheet B, extra-budget account C, entity E,
// the account's unit F, the bank-account detail G, the bank account H and its
// unit I (the text after "from").
Consulta JuncoesRecebimento();
Consulta JuncoesPagamento();
// The month and the entities of the run, as conditions. The sheet's flag
// EXTRA is compared upper-cased, or as written in the 2018 layouts
// (`de2018`: a sheet flagged 's' is not extra-budgetary there).
Consulta CondicoesExtra(const ContextoExecucao& ctx, bool de2018 = false);
// The columns from CodUnidadeFinanceiro to VINGRUPO (financial unit, the five
// coded bank columns and the source of funds).
Consulta ColunasContaExtra();

// The entry kind, subtype and breakdown of the extra-budget account's own
// court codes, as text columns (with a trailing comma).
inline constexpr LiteralSql kCodigosContaExtra = "cast(c.tipo_tce as varchar(10)) as TIPOLANCAMENTO, "
                                                 "cast(c.subtipo_tce as varchar(10)) as SUBTIPO, "
                                                 "cast(c.seq_tce as varchar(10)) as DESDOBRASUBTIPO, ";

// The key fields of the records: organ, unit, category, entry kind, subtype,
// breakdown and number.
inline constexpr auto kCabecalhoExtra =
    campos(col("codOrgao", N, 2, "CODORGAO"), col("codUnidade", N, 2, "CODUNIDADE"), col("categoria", N, 1, "CATEGORIA"),
           col("tipoLancamento", N, 2, "TIPOLANCAMENTO"), col("subTipo", N, 3, "SUBTIPO"),
           col("desdobraSubTipo", N, 3, "DESDOBRASUBTIPO"), col("nrExtraOrcamentaria", N, 6, "NREXTRAORCAMENTARIA"));
// The bank account of the movement.
inline constexpr auto kContaExtra =
    campos(col("codUnidadeFinanceiro", N, 2, "CODUNIDADEFINANCEIRO"), col("banco", N, 3, "BANCO"),
           col("agencia", N, 4, "AGENCIA"), col("conta", N, 12, "CONTA"), col("dvConta", S, 1, "DVCONTA"),
           col("tipoConta", N, 2, "TIPOCONTA"));

}  // namespace quarv::gen
