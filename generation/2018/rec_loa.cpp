// REC of the 2018 planning-law run: the revenue estimate named by its origin
// code, the FUNDEB deductions by the revenue they deduct from (REC + YY + ".txt").

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/loa_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void quarv::gen::escreverREC_LOA_2018(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "REC");
    EscreveRec(g, NomesReceitaLoa::Origem);
    g.Fechar_Arquivo();
}
