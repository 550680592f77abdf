// AAL: received by the court without records in this exercise; the file holds
// only its trailer (AAL + MM + YY + ".txt", 287 characters, trailer of 279 blanks).

#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void quarv::gen::escreverAAL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "AAL");
    g.Fechar_Arquivo();
}
