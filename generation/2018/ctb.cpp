// CTB of 2018: the 2019 bank accounts file, whose messages call a negative
// balance only "vazio" (CTB + MM + YY + ".txt", 96 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/contasbancarias_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("CTB") == linhaMensal2019("CTB"));

void quarv::gen::escreverCTB_2018(TDmArqs_2019& g) { escreverContasBancarias(g, VarianteContasBancarias::exercicio2018()); }
