#pragma once
// The payment orders file (OPS) of both exercises: the 2018 file differs from
// the 2019 one in these rules, chosen here.

class TDmArqs_2019;

namespace quarv::gen {

struct VarianteOrdensPagamento {
    // Amounts payable of earlier exercises classified by the commitment's
    // CATEC_ANT alone, instead of CATEC_ANT2, else CATEC_ANT.
    bool restosPelaCatecAnt = false;
    // The flags (the sheet's EXTRA, the responsible person's RESP_PAG, the
    // creditor's ESTRANGEIRO, the order's BORDERO) and the written-off
    // document numbers (DESCON) compared as written, not upper-cased.
    bool marcasComoEscritas = false;
    // The liquidation's number is its NUMSUB, not its court number
    // NUMSUB_TCE (else NUMSUB).
    bool liquidacaoPeloNumsub = false;
    // The amount of an order is what was paid, without the amounts withheld
    // from it.
    bool valorSemRetencoes = false;
    // Orders and liquidations of no positive amount are left out as the file
    // is written, instead of the query leaving out the orders of no value
    // and the payments of written-off documents (DESCON).
    bool positivosAoEscrever = false;
    // A document's whole amount is taken per number over every entity of the
    // run (zero when no payment of the month bears it), not per entity and
    // number.
    bool documentoPorNumero = false;
    // The cheques of orders settled wholly by withholdings (CHEQORD) are
    // reported after the payments' documents.
    bool documentosDeCheque = false;

    static constexpr VarianteOrdensPagamento exercicio2019() { return {}; }
    static constexpr VarianteOrdensPagamento exercicio2018() { return {true, true, true, true, true, true, true}; }
};

// Writes the month's OPS file of the generator `g`.
void escreverOrdensPagamento(TDmArqs_2019& g, const VarianteOrdensPagamento& v);

}  // namespace quarv::gen
