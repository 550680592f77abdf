// EOC of 2018: the month's own commitments with a work or a contract, with
// their works and contracts (EOC + MM + YY + ".txt", 77 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/empenhos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("EOC") == linhaMensal2019("EOC"));

void quarv::gen::escreverEOC_2018(TDmArqs_2019& g) { escreverEmpenhosContratados(g, VarianteEmpenhosContratados::exercicio2018()); }
