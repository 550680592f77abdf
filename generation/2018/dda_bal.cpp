// DDA of the balance run: the court's placeholder file, one record of empty
// values (DDA + YYYY + ".txt", 512 characters, trailer of 504 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The blank fields take places 4, 7 and 10, which is why the names jump from c3 to c5. The first
// eleven fields make 259 characters and the nineteen amounts of 13 make 247, together 506.
constexpr auto kDDA10 = campos(
    fixo("c1", N, 2, "0"), fixo("c2", N, 2, "0"), fixo("c3", N, 15, "0"), brancos(100), fixo("c5", N, 1, "0"),
    fixo("c6", N, 14, "0"), brancos(100), fixo("c8", N, 1, "0"), fixo("c9", N, 8, "0"), brancos(15),
    fixo("c11", N, 1, "0"), fixo("v1", V, 13, "0"), fixo("v2", V, 13, "0"), fixo("v3", V, 13, "0"),
    fixo("v4", V, 13, "0"), fixo("v5", V, 13, "0"), fixo("v6", V, 13, "0"), fixo("v7", V, 13, "0"),
    fixo("v8", V, 13, "0"), fixo("v9", V, 13, "0"), fixo("v10", V, 13, "0"), fixo("v11", V, 13, "0"),
    fixo("v12", V, 13, "0"), fixo("v13", V, 13, "0"), fixo("v14", V, 13, "0"), fixo("v15", V, 13, "0"),
    fixo("v16", V, 13, "0"), fixo("v17", V, 13, "0"), fixo("v18", V, 13, "0"), fixo("v19", V, 13, "0"));
// 506 plus the 6 digits of the line number gives 512.
static_assert(largura(kDDA10) + 6 == linhaBalanco2018("DDA"));

}  // namespace

// Needs no query or row: the fields are constants or blanks, so grava receives the field table
// alone.
void quarv::gen::escreverDDA_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "DDA");
    g.motor().grava(kDDA10);
    g.Fechar_Arquivo();
}
