// PCT of 2018: the 2019 chart-of-accounts file, whose levels and accounts
// follow the first unit type only (PCT + MM + YY + ".txt", 185 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/planocontas_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("PCT") == linhaMensal2019("PCT"));

void quarv::gen::escreverPCT_2018(TDmArqs_2019& g) { escreverPlanoContas(g, true); }
