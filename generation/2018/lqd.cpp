// LQD of 2018: the 2019 liquidations file with amounts payable classified
// by CATEC_ANT alone and the series of the "OUTRO" documents the other way
// round (LQD + MM + YY + ".txt", 357 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/liquidacoes_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("LQD") == linhaMensal2019("LQD"));

void quarv::gen::escreverLQD_2018(TDmArqs_2019& g) { escreverLiquidacoes(g, VarianteLiquidacoes::exercicio2018()); }
