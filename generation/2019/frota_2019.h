#pragma once
// Pieces the fleet (CVC) and fuel-stock (ECL) writers share: the coding of a
// fuel or lubricant product, the court unit of a cost centre and the month's
// fuel commitments of their records 20.

#include "generation/consulta.h"

#include <QString>

class TDmArqs_2019;

namespace quarv::gen {

// Kind of expense of the product row `PP` of CADEST: "01" fuel ('C'), "02"
// lubricant ('L') (SQL expression, no alias).
Consulta CaseTipoGastoFrota();
// The court's fuel or lubricant kind of the product row `PP` (SQL expression,
// no alias): fuels by TIPOCOMB (A ethanol 01, G petrol 02, D diesel 04) or
// by name (gas 03, kerosene 05); lubricants by name (oil 01, grease 02).
Consulta CaseTipoCombustivelFrota();

// The month's commitments on the fuel and lubricant expense natures of the
// run's entities, by commitment number (columns codPrograma, codOrgao,
// codUnidade, codFuncao, codSubFuncao, naturezaAcao, nroProjAtiv,
// elementoDespesa, subelementoDespesa, elementoDespesaEcl, nroEmpenho, dtEmpenho).
Consulta EmpenhosCombustivel(const TDmArqs_2019& g);

}  // namespace quarv::gen
