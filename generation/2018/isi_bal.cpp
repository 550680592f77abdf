// ISI of the balance run: the supplier of the accounting software, as in the
// planning-law run (ISI + YYYY + ".txt", 534 characters, trailer of 526 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/registrofornecedor.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kISI10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kCamposFornecedor);
static_assert(largura(kISI10) + 6 == linhaBalanco2018("ISI"));

}  // namespace

void quarv::gen::escreverISI_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "ISI");
    g.motor().grava(kISI10, valoresFornecedor(FornecedorSistema::carregar()));
    g.Fechar_Arquivo();
}
