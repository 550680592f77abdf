#pragma once
// The contracts file (CON) of both exercises: the 2018 file differs from the
// 2019 one in a few rules, chosen here.

class TDmArqs_2019;

namespace quarv::gen {

struct VarianteContratos {
    // nroInstrContrato: the contract's court sequence (SEQTCE, else 0)
    // instead of the constant 0.
    bool instrumentoSeqTce = false;
    // Works of contracts of kind '03' (any debit account) instead of kind
    // '01' outside account 712310900; prorogations in any debit account.
    bool obrasTipo03 = false;
    // Legal basis: the contract's own inciso for a dispensation or an
    // inexigibility, modalities compared as stored, inciso XVI as 15.
    bool fundamento2018 = false;

    static constexpr VarianteContratos exercicio2019() { return {}; }
    static constexpr VarianteContratos exercicio2018() { return {true, true, true}; }
};

// Writes the month's CON file of the generator `g`.
void escreverContratos(TDmArqs_2019& g, const VarianteContratos& v);

}  // namespace quarv::gen
