#pragma once
// The month's extra-budgetary movements of the run's entities, shared by the
// layouts of the movements (EXT) and of their annulments (AEX).

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"

class TDmArqs_2019;

namespace quarv::gen {

// Money in (receipts, RECEIT) and out (payments by bank account,
// RATEIO_PAGAMENTO) of the entities' extra-budget accounts in the month: the
// joins from the movement A to its sheet B, extra-budget account C, entity E,
// the account's unit F, the bank-account detail G, the bank account H and its
// unit I (the text after "from").
Consulta JuncoesRecebimento();
Consulta JuncoesPagamento();
// The month and the entities of the run, as conditions. The sheet's flag
// EXTRA is compared upper-cased, or as written when `extraComoEscrito` (a
// sheet flagged 's' is then not extra-budgetary).
Consulta CondicoesExtra(const ContextoExecucao& ctx, bool extraComoEscrito = false);
// The columns from CodUnidadeFinanceiro to VINGRUPO (financial unit, the five
// coded bank columns and the source of funds).
Consulta ColunasContaExtra();

// The same columns with the bank account as its register holds it, for a
// query that codes it once outside a union (ColunasContaExtraCodificadas):
// CodUnidadeFinanceiro, BALCO_TCE, BANCO, AGENCIA_XML, CONTA_XML,
// DV_CONTA_XML, FONGRUPO, FONCODIGO and VINGRUPO.
Consulta ColunasContaExtraPorCodificar();
// ColunasContaExtra's columns out of those of ColunasContaExtraPorCodificar
// of the derived table `u`.
Consulta ColunasContaExtraCodificadas(const QString& u);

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

// The movements file (EXT) of both exercises: the 2018 file differs from the
// 2019 one in these rules.
struct VarianteMovimentosExtra {
    // The sheet's flag EXTRA compared as written, not upper-cased.
    bool extraComoEscrito = false;
    // A transfer between entities coded by the receiving entity's type alone
    // (subtype and breakdown), whatever the account's own court codes.
    bool transferenciaPeloTipoDoDestino = false;

    static constexpr VarianteMovimentosExtra exercicio2019() { return {}; }
    static constexpr VarianteMovimentosExtra exercicio2018() { return {true, true}; }
};

// The annulments file (AEX) of both exercises.
struct VarianteAnulacoesExtra {
    // The sheet's flag EXTRA compared as written, not upper-cased.
    bool extraComoEscrito = false;

    static constexpr VarianteAnulacoesExtra exercicio2019() { return {}; }
    static constexpr VarianteAnulacoesExtra exercicio2018() { return {true}; }
};

// Write the month's EXT and AEX files of the generator `g`.
void escreverMovimentosExtra(TDmArqs_2019& g, const VarianteMovimentosExtra& v);
void escreverAnulacoesExtra(TDmArqs_2019& g, const VarianteAnulacoesExtra& v);

}  // namespace quarv::gen
