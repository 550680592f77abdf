#pragma once
// The accounting entries file (LNC) of both exercises: the 2018 file differs
// from the 2019 one in a few rules, chosen here.

class TDmArqs_2019;

namespace quarv::gen {

struct VarianteLNC {
    // The account lines of a kind are told apart by their group (GRUPO) and
    // written group by group; otherwise the kind's lines make one group.
    bool separaPorGrupo = true;
    // Within a group the credit totals come before the debit totals.
    bool creditosPrimeiro = false;
    // An incomplete transfer of funds (kind 15) is logged with the code and
    // texts of the bank account kind (14).
    bool transferenciaLogadaComo14 = false;

    static constexpr VarianteLNC exercicio2019() { return {}; }
    static constexpr VarianteLNC exercicio2018() { return {false, true, true}; }
};

// Writes the month's LNC file of the generator `g`.
void escreverLNC(TDmArqs_2019& g, const VarianteLNC& v);

}  // namespace quarv::gen
