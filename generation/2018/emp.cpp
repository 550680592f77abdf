// EMP of 2018: the 2019 commitments file with the court sequence of the
// contract as its instrument number and every commitment's own procurement
// (EMP + MM + YY + ".txt", 979 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/empenhos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("EMP") == linhaMensal2019("EMP"));

void quarv::gen::escreverEMP_2018(TDmArqs_2019& g) { escreverEmpenhos(g, VarianteEmpenhos::exercicio2018()); }
