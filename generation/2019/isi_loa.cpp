// ISI of the planning-law run: the supplier of the accounting software
// (ISI + YYYY + ".txt", 534 characters, trailer of 526 blanks).

#include "generation/2019/registrofornecedor.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kISI10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kCamposFornecedor);
static_assert(largura(kISI10) + 6 == linhaLoa2019("ISI"));

}  // namespace

void quarv::gen::escreverISI_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "ISI");
    g.motor().grava(kISI10, valoresFornecedor(FornecedorSistema::carregar()));
    g.Fechar_Arquivo();
}
