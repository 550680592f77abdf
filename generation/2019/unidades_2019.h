#pragma once
// The budget-units file (UOC) of both exercises.

class TDmArqs_2019;

namespace quarv::gen {

// Writes the month's UOC file of the generator `g`. `unidadesDeRestos`: the
// units also include the earlier-exercise units of the remainders payable
// (commitments whose allocation's account begins with 3211), as in 2018.
void escreverUnidades(TDmArqs_2019& g, bool unidadesDeRestos);

}  // namespace quarv::gen
