#pragma once
// The annulments of payment orders file (AOP) of both exercises: the 2018
// file differs from the 2019 one in a few rules, chosen here.

#include "generation/2019/anulacoespagamento.h"

class TDmArqs_2019;

namespace quarv::gen {

struct VarianteAOP {
    // The part reported on the parent commitment's earlier order holds the
    // additions and their returns (kinds AD and DA, every row of the month),
    // the budget part the commitments of neither kind; instead of the
    // returns of an addition alone (rows of a DA commitment whose document is
    // the word DEVOLVE), the budget part every commitment but those of kind DA.
    bool aditivosNoEmpenhoPai = false;
    // The flags EXTRA, TPEM and ESTRANGEIRO compared as written instead of
    // in capitals.
    bool marcasComoEscritas = false;
    // One annulment per annulled parcel (NUMSUBA; 0 for the part on the
    // parent commitment, which stores no number), its lines written
    // liquidation by liquidation (record 11, then that parcel's documents 12
    // and 13 and its retentions 14); the tables a row must find inner-joined
    // and each group kept only when its sum is below zero. Instead of one
    // annulment per order, commitment and date whose liquidations, documents
    // with their sources and retentions follow in turn, the tables
    // left-joined and the rows that found none left out by key. The month's
    // rows keep the discount documents (the bank documents' rows leave them
    // out only as written in capitals). The documents
    // of orders annulled wholly in withholdings then come from their cheque
    // orders, and a document's number and value are those of the month's
    // annulments with that document, else of the cheque orders of the
    // earlier months with it.
    bool porParcela = false;
    // The annulled amounts (and the liquidations' annulled values) are sums
    // of the values paid, without the amounts withheld, and the value of the
    // earlier order is what it paid to the commitment, looked up by the
    // writer; instead of the gross values (the annulled parcel's value) and
    // the earlier order's payment summed in the query.
    bool valoresPagos = false;
    // An extra-budgetary annulment is reported per commitment instead of as
    // one annulment of the order (commitment -19999).
    bool extraPorEmpenho = false;
    // How the element of expense of a commitment of an earlier exercise is
    // read (the annulment's classification and its retentions).
    aop::ElementoAnterior elementoAnterior = aop::ElementoAnterior::Detalhado;

    static constexpr VarianteAOP exercicio2019() { return {}; }
    static constexpr VarianteAOP exercicio2018() {
        return {true, true, true, true, true, aop::ElementoAnterior::Fatias2018};
    }
};

// Writes the month's AOP file of the generator `g` and, once it is complete,
// stores the annulment numbers.
void escreverAOP(TDmArqs_2019& g, const VarianteAOP& v);

}  // namespace quarv::gen
