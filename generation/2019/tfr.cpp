// TFR: the month's transfers between sources of funds within one bank
// account, per account and origin source (record 10) and, under it, per
// destination source (record 11) (TFR + MM + YY + ".txt", 59 characters,
// trailer of 51 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/2019/transferencias_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// Organ, unit, coded account and source of the origin.
constexpr auto kOrigem = kOrigemTransferencia;
constexpr auto kTFR10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kOrigem,
                               campos(col("vlrTransf", V, 13, "vlrTransf"), brancos(6)));
// (value 2: the destination source joined)
constexpr auto kTFR11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kOrigem,
                               campos(arg("fonteDestino", N, 6, 2), col("vlrTransf", V, 13, "vlrTransf")));
static_assert(largura(kTFR10) + 6 == linhaMensal2019("TFR"));
static_assert(largura(kTFR11) + 6 == linhaMensal2019("TFR"));

}  // namespace

void quarv::gen::escreverTFR(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "TFR");
    const auto mestre = g.Abrir(TransferenciasDoMes(g.contexto(), false, DestinoTransferencia::SoJuncao));
    const auto destinos = g.Abrir(TransferenciasDoMes(g.contexto(), false, DestinoTransferencia::Fonte));
    const quarv::db::IndiceChave porOrigem = DestinosPorOrigem(destinos);
    const RegistroVinculado r10(kTFR10, mestre), r11(kTFR11, destinos);
    const int dvOrigem = posicaoColuna(mestre, "dvContaOrigem");
    const int frgOrigem = posicaoColuna(mestre, "frgOrigem");
    const int frgDestino = posicaoColuna(destinos, "frgDestino");
    for (const auto& origem : Linhas{mestre}) {
        const auto dv = quarv::db::val(DigitoTransferencia(origem[dvOrigem]));
        const auto fonte = quarv::db::val(FonteJunta(origem, frgOrigem));
        g.motor().grava(r10, origem, {dv, fonte});
        for (int i : porOrigem.linhas(ChaveInicial(origem, kColunasOrigem))) {
            const auto& destino = destinos.physicalRow(i);
            g.motor().grava(r11, destino, {dv, fonte, quarv::db::val(FonteJunta(destino, frgDestino))});
        }
    }
    g.Fechar_Arquivo();
}
