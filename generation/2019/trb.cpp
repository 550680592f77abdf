// TRB: the month's transfers between two bank accounts, per origin account
// and source (record 10) and, under it, per destination account and source
// (record 11) (TRB + MM + YY + ".txt", 77 characters, trailer of 69 blanks).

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
// The 24 blanks make up for the destination fields of record 11, 2 + 3 + 4 + 12 + 1 + 2, so that
// both records are equally long.
constexpr auto kTRB10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kOrigem,
                               campos(col("vlrTransf", V, 13, "vlrTransf"), brancos(24)));
// (value 2: the destination's check digit)
constexpr auto kTRB11 = juntar(
    campos(fixo("tipoRegistro", N, 2, "11")), kOrigem,
    campos(col("codUnidadeDestino", N, 2, "CodUnidadeDestino"), col("bancoDestino", N, 3, "bancoDestino"),
           col("agenciaDestino", N, 4, "AgenciaDestino"), col("contaDestino", N, 12, "ContaDestino"),
           arg("dvContaDestino", S, 1, 2), col("tipoContaDestino", N, 2, "tipocontaDestino"),
           col("vlrTransf", V, 13, "vlrTransf")));
// The type takes 2 characters, the origin 32 and the rest 37, which is 71; the 6 added here gives
// the 77 of the line.
static_assert(largura(kTRB10) + 6 == linhaMensal2019("TRB"));
static_assert(largura(kTRB11) + 6 == linhaMensal2019("TRB"));

}  // namespace

void quarv::gen::escreverTRB(TDmArqs_2019& g) { escreverTransferencias(g, VarianteTransferencias::exercicio2019()); }

void quarv::gen::escreverTransferencias(TDmArqs_2019& g, const VarianteTransferencias& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "TRB");
    // The master sums per origin and carries no destination columns. With SoJuncao the total of
    // record 10 covers the same transfers as the records 11 under it; with Nenhum it can be
    // larger, by the transfers that have no destination detail.
    const auto mestre = g.Abrir(TransferenciasDoMes(
        g.contexto(), true, v.origemSoComDestino ? DestinoTransferencia::SoJuncao : DestinoTransferencia::Nenhum));
    const auto destinos = g.Abrir(TransferenciasDoMes(g.contexto(), true, DestinoTransferencia::Completo));
    const quarv::db::IndiceChave porOrigem = DestinosPorOrigem(destinos);
    const RegistroVinculado r10(kTRB10, mestre), r11(kTRB11, destinos);
    const int dvOrigem = posicaoColuna(mestre, "dvContaOrigem");
    // First of three adjacent source columns: the comparison below reads frcOrigem as frgOrigem +
    // 1, and likewise for the destination, so it depends on the column order of the select.
    const int frgOrigem = posicaoColuna(mestre, "frgOrigem");
    const int contaOrigem = posicaoColuna(mestre, "ContaOrigem");
    const int dvDestino = posicaoColuna(destinos, "dvContaDestino");
    const int frgDestino = posicaoColuna(destinos, "frgDestino");
    const int contaDestino = posicaoColuna(destinos, "ContaDestino");
    for (const auto& origem : Linhas{mestre}) {
        const auto dv = quarv::db::val(DigitoTransferencia(origem[dvOrigem]));
        const auto fonte = quarv::db::val(FonteJunta(origem, frgOrigem));
        // Record 10 goes out before its destinations are looked up, so each record 11 follows the
        // origin it belongs to. The check digit and source computed here are repeated in those
        // records.
        g.motor().grava(r10, origem, {dv, fonte});
        // The key is the whole origin, the first ten master columns. If no destination row
        // matches, record 10 stands alone.
        for (int i : porOrigem.linhas(ChaveInicial(origem, kColunasOrigem))) {
            const auto& destino = destinos.physicalRow(i);
            // Origin and destination in another source group or code.
            if (texto(origem[frgOrigem]) != texto(destino[frgDestino]) ||
                texto(origem[frgOrigem + 1]) != texto(destino[frgDestino + 1]))
                g.LogLinha(
                    QStringLiteral("M.TRB.0001"),
                    QStringLiteral("Transferência Inválida"),
                    QStringLiteral("E"),
                    QStringLiteral("A transferência da Conta Bancária ") + texto(origem[contaOrigem]) +
                        QStringLiteral(" para a Conta Bancária ") + texto(destino[contaDestino]) +
                        QStringLiteral(" está em Fonte diferente "),
                    QStringLiteral("Entre no Módulo Rerivi > Menu Conta Corrente > 2 - Transferência > 1 - Entre "
                                   "Conta Corrente e efetue o acerto"));
            // A source mismatch logged above does not hold the record back: the transfer is
            // written either way, and its amount stays accounted for under record 10.
            g.motor().grava(r11, destino, {dv, fonte, quarv::db::val(DigitoTransferencia(destino[dvDestino]))});
        }
    }
    g.Fechar_Arquivo();
}
