// LNC of 2018: the 2019 accounting entries file with the kind's account lines
// in one group, the credit totals first and an incomplete transfer of funds
// logged as kind 14 (LNC + MM + YY + ".txt", 1042 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/lancamentos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("LNC") == linhaMensal2019("LNC"));

void quarv::gen::escreverLNC_2018(TDmArqs_2019& g) {
    escreverLNC(g, VarianteLNC::exercicio2018());
}
