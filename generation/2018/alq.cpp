// ALQ of 2018: the 2019 liquidation annulments file with amounts payable
// classified by CATEC_ANT alone (ALQ + MM + YY + ".txt", 242 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/liquidacoes_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("ALQ") == linhaMensal2019("ALQ"));

void quarv::gen::escreverALQ_2018(TDmArqs_2019& g) { escreverAnulacoesLiquidacao(g, VarianteAnulacoesLiquidacao::exercicio2018()); }
