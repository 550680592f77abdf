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

#include <QDate>
#include <vector>

namespace quarv::gen::liquidacoes {

enum class Tipo {
    Exercicio,  // commitments of the exercise (budgetary sheets)
    Restos      // amounts payable of earlier exercises (sheets of account 3211)
};

// The classification columns CodPrograma, CodOrgao, CodUnidade, CodFuncao,
// CodSubFuncao, NroProjativ, ElementoDespesa and dotOrigP2001 (ending with a comma).
// The 2018 layouts (`de2018`) classify amounts payable by the commitment's
// previous-exercise nature CATEC_ANT alone; 2019 prefers CATEC_ANT2.
Consulta Classificacao(Tipo tipo, bool de2018 = false);

// "viewliq a" joined to the commitment, the sheet, the entity and the unit
// (an inner join on the sheet's unit, or a left join on the commitment's
// previous-exercise unit for amounts payable).
Consulta Origem(Tipo tipo);

// The conditions every member keeps, after "where": the date of the row in
// the month, the sheet's entity in the run's list and the kind's sheets.
Consulta Condicoes(Tipo tipo, const QDate& inicio, const QDate& fim, const std::vector<int>& entidades);

// The expense nature of the commitment that marks personnel expense (a SQL
// expression: the masked nature, or the previous-exercise one for amounts payable).
Consulta Natureza(Tipo tipo, bool de2018 = false);

// The creditor columns of the fiscal documents: CNPJCPFCredor, TipoCredor,
// nrInscrEstadual, nrInscrMunicipal, CepMunicipio, UfCredor, NomeCredor (no
// comma at the end).
Consulta Credor();

}  // namespace quarv::gen::liquidacoes
