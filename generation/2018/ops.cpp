// OPS of 2018: the 2019 payment orders file with the 2018 rules of
// VarianteOrdensPagamento (OPS + MM + YY + ".txt", 428 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/ordenspagamento_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("OPS") == linhaMensal2019("OPS"));

void quarv::gen::escreverOPS_2018(TDmArqs_2019& g) { escreverOrdensPagamento(g, VarianteOrdensPagamento::exercicio2018()); }
