// CON of 2018: the 2019 contracts file with the court sequence of the
// contract as its instrument number, the works of contracts of kind 03 and
// the 2018 legal-basis rules (CON + MM + YY + ".txt", 939 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/contratos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("CON") == linhaMensal2019("CON"));

void quarv::gen::escreverCON_2018(TDmArqs_2019& g) {
    escreverContratos(g, VarianteContratos::exercicio2018());
}
