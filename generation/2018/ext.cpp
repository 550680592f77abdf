// EXT of 2018: the 2019 extra-budgetary movements file with the sheet's flag
// compared as written and the transfers coded by the receiving entity's type
// (EXT + MM + YY + ".txt", 90 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/extraorcamentario_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("EXT") == linhaMensal2019("EXT"));

void quarv::gen::escreverEXT_2018(TDmArqs_2019& g) { escreverMovimentosExtra(g, VarianteMovimentosExtra::exercicio2018()); }
