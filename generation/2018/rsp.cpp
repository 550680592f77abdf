// RSP of 2018: the 2019 remainders-payable file, with the origin budget line
// built from the earlier nature CATEC_ANT alone (RSP + MM + YY + ".txt", 157
// characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/restos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("RSP") == linhaMensal2019("RSP"));

void quarv::gen::escreverRSP_2018(TDmArqs_2019& g) {
    escreverRestos(g, true);
}
