#pragma once
// The bank accounts file (CTB) of both exercises: the 2018 file differs from
// the 2019 one in the text of a message, chosen here.

class TDmArqs_2019;

namespace quarv::gen {

struct VarianteContasBancarias {
    // A negative initial or final balance of an account is reported as "não
    // pode ser vazio" instead of "não pode ser negativo/vazio".
    bool saldoNegativoComoVazio = false;

    static constexpr VarianteContasBancarias exercicio2019() { return {}; }
    static constexpr VarianteContasBancarias exercicio2018() { return {true}; }
};

// Writes the month's CTB file of the generator `g`.
void escreverContasBancarias(TDmArqs_2019& g, const VarianteContasBancarias& v);

}  // namespace quarv::gen
