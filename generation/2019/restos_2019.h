#pragma once
// The remainders-payable file (RSP) of both exercises.

class TDmArqs_2019;

namespace quarv::gen {

// Writes the month's RSP file of the generator `g`. `soCatecAnt`: the origin
// budget line takes the earlier nature from CATEC_ANT alone (2018), not from
// CATEC_ANT2 when it is filled (2019).
void escreverRestos(TDmArqs_2019& g, bool soCatecAnt);

}  // namespace quarv::gen
