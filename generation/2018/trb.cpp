// TRB of 2018: the 2019 bank transfers file, where a transfer without its
// destination detail is left out of record 10 too (TRB + MM + YY + ".txt",
// 77 characters).

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/transferencias_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("TRB") == linhaMensal2019("TRB"));

void quarv::gen::escreverTRB_2018(TDmArqs_2019& g) { escreverTransferencias(g, VarianteTransferencias::exercicio2018()); }
