#pragma once
// The budget alterations file (AOC) of both exercises: the 2018 file differs
// from the 2019 one in these rules, chosen here.

class TDmArqs_2019;

namespace quarv::gen {

struct VarianteAlteracoesOrcamentarias {
    // The balances before and after an alteration count every alteration
    // numbered up to it, whatever its month, not only the month's.
    bool saldoComAlteracoesDeTodoMes = false;
    // The expense element reported up to the modality, element "00".
    bool elementoAteModalidade = false;

    static constexpr VarianteAlteracoesOrcamentarias exercicio2019() { return {}; }
    static constexpr VarianteAlteracoesOrcamentarias exercicio2018() { return {true, true}; }
};

// Writes the month's AOC file of the generator `g`.
void escreverAlteracoesOrcamentarias(TDmArqs_2019& g, const VarianteAlteracoesOrcamentarias& v);

}  // namespace quarv::gen
