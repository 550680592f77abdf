// UOC of 2018: the 2019 budget-units file whose units also include the
// earlier-exercise units of the remainders payable (UOC + MM + YY + ".txt",
// 390 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/unidades_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("UOC") == linhaMensal2019("UOC"));

void quarv::gen::escreverUOC_2018(TDmArqs_2019& g) {
    escreverUnidades(g, true);
}
