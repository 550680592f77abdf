// AEX of 2018: the 2019 annulments of extra-budgetary movements with the
// sheet's flag compared as written (AEX + MM + YY + ".txt", 78 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/extraorcamentario_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("AEX") == linhaMensal2019("AEX"));

void quarv::gen::escreverAEX_2018(TDmArqs_2019& g) { escreverAnulacoesExtra(g, VarianteAnulacoesExtra::exercicio2018()); }
