#pragma once
// The chart-of-accounts file (PCT) of both exercises.

class TDmArqs_2019;

namespace quarv::gen {

// Writes the month's PCT file of the generator `g`. `soPrimeiroTipo`: the
// levels and accounts follow the first unit type only and every later unit
// type is a record 10 alone, as the 2018 files carry them; otherwise (2019)
// every unit type is followed by the whole set.
void escreverPlanoContas(TDmArqs_2019& g, bool soPrimeiroTipo);

}  // namespace quarv::gen
