// AOC of 2018: the 2019 budget alterations file with the balances over every
// alteration up to each and the element up to the modality (AOC + MM + YY +
// ".txt", 86 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/alteracoesorcamentarias_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("AOC") == linhaMensal2019("AOC"));

void quarv::gen::escreverAOC_2018(TDmArqs_2019& g) { escreverAlteracoesOrcamentarias(g, VarianteAlteracoesOrcamentarias::exercicio2018()); }
