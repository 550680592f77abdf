#pragma once
// The remainders-payable file (RSP) of both exercises, and the budget line of
// the earlier exercise that the files of amounts carried over share.

#include "generation/consulta.h"

class TDmArqs_2019;

namespace quarv::gen {

// Writes the month's RSP file of the generator `g`. `soCatecAnt`: the origin
// budget line takes the earlier nature from CATEC_ANT alone (2018), not from
// CATEC_ANT2 when it is filled (2019).
void escreverRestos(TDmArqs_2019& g, bool soCatecAnt);

// The budget line of the earlier exercise of commitment `e` (alias of DESPES)
// with the unit `u` (alias of TABUNIDADE joined by CODLO_ANT): programme,
// unit, function, subfunction, project or activity and the expense nature
// (23 digits).
Consulta dotacaoOrigem(LiteralSql e, LiteralSql u, bool soCatecAnt);

}  // namespace quarv::gen
