#pragma once
// Pieces the liquidation layouts (LQD and ALQ) share: the two kinds of
// liquidation (commitments of the exercise, and amounts payable of earlier
// exercises classified by the commitment's previous-exercise columns), their
// tables, their classification and the creditor of the fiscal documents.
//
// Aliases: a the liquidation (VIEWLIQ), b the commitment (DESPES), c its
// dotation sheet (DESDIS), d the entity (TABEMPRESA), e the budget unit
// (TABUNIDADE), f the creditor (DESFOR).

#include "generation/consulta.h"
#include "generation/registro.h"

#include <QDate>
#include <vector>

class TDmArqs_2019;

namespace quarv::gen::liquidacoes {

enum class Tipo {
    Exercicio,  // commitments of the exercise (budgetary sheets)
    Restos      // amounts payable of earlier exercises (sheets of account 3211)
};

// The classification columns CodPrograma, CodOrgao, CodUnidade, CodFuncao,
// CodSubFuncao, NroProjativ, ElementoDespesa and dotOrigP2001 (ending with a
// comma) of both kinds at once: each column takes the expression of the kind
// `tipo` gives (an SQL expression, 1 for the exercise's, 2 for amounts
// payable). Amounts payable are classified by the commitment's
// previous-exercise nature CATEC_ANT2, else CATEC_ANT; by CATEC_ANT alone
// when `restosPelaCatecAnt`.
Consulta ClassificacaoDosDois(LiteralSql tipo, bool restosPelaCatecAnt = false);

// Both kinds in one reading: "viewliq a" joined to the commitment b, the
// sheet c, the kinds K of the sheet (K.T 1 when the sheet is a budget one, 2
// when its account begins 3211, a row of each when both), the entity d and
// the unit e of the kind named by `tipo` (K.T): the sheet's for the exercise,
// the commitment's previous-exercise unit for amounts payable.
Consulta OrigemDosDois(LiteralSql tipo);
// The conditions every row keeps, after "where": the date of the row in the
// month, the sheet's entity in the run's list, and only the rows that found
// their entity (and, for the exercise, their unit) in OrigemDosDois's joins.
Consulta CondicoesDosDois(LiteralSql tipo, const QDate& inicio, const QDate& fim, const std::vector<int>& entidades);

// The expense nature of the commitment that marks personnel expense (a SQL
// expression: the masked nature, or the previous-exercise one for amounts
// payable, taken as ClassificacaoDosDois takes it).
Consulta Natureza(Tipo tipo, bool restosPelaCatecAnt = false);

// The creditor columns of the fiscal documents: CNPJCPFCredor, TipoCredor,
// nrInscrEstadual, nrInscrMunicipal, CepMunicipio, UfCredor, NomeCredor (no
// comma at the end).
Consulta Credor();

// The liquidation's key that opens the records of LQD and ALQ:
// classification, commitment and liquidation.
inline constexpr auto kChaveLiquidacao =
    campos(col("codPrograma", N, 4, "CodPrograma"), col("codOrgao", N, 2, "CodOrgao"),
           col("codUnidade", N, 2, "CodUnidade"), col("codFuncao", N, 2, "CodFuncao"),
           col("codSubFuncao", N, 3, "CodSubFuncao"), col("nroProjAtiv", N, 4, "NroProjativ"),
           col("elementoDespesa", N, 8, "ElementoDespesa"), col("dotOrigP2001", N, 21, "dotOrigP2001"),
           col("nroEmpenho", N, 6, "nroEmpenho"), col("dtEmpenho", DSBarra, 8, "dtEmpenho"),
           col("nrLiquidacao", N, 6, "nrLiquidacao"), col("dtLiquidacao", DSBarra, 8, "dtLiquidacao"));

}  // namespace quarv::gen::liquidacoes

namespace quarv::gen {

// The liquidations file (LQD) of both exercises: the 2018 file differs from
// the 2019 one in these rules.
struct VarianteLiquidacoes {
    // Amounts payable classified by the commitment's CATEC_ANT alone (see
    // liquidacoes::ClassificacaoDosDois).
    bool restosPelaCatecAnt = false;
    // The series of a document marked "OUTRO" is NULL for a liquidation of
    // the exercise and blank for amounts payable, instead of the other way
    // round.
    bool serieDosOutrosTrocada = false;

    static constexpr VarianteLiquidacoes exercicio2019() { return {}; }
    static constexpr VarianteLiquidacoes exercicio2018() { return {true, true}; }
};

// The liquidation annulments file (ALQ) of both exercises.
struct VarianteAnulacoesLiquidacao {
    // Amounts payable classified by the commitment's CATEC_ANT alone.
    bool restosPelaCatecAnt = false;

    static constexpr VarianteAnulacoesLiquidacao exercicio2019() { return {}; }
    static constexpr VarianteAnulacoesLiquidacao exercicio2018() { return {true}; }
};

// Write the month's LQD and ALQ files of the generator `g`.
void escreverLiquidacoes(TDmArqs_2019& g, const VarianteLiquidacoes& v);
void escreverAnulacoesLiquidacao(TDmArqs_2019& g, const VarianteAnulacoesLiquidacao& v);

}  // namespace quarv::gen
