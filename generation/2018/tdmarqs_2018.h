#pragma once
// The SICOM generator of exercise 2018. It is the 2019 generator with the
// 2018 engine rules (RegrasMotor::exercicio2018) and its own catalogue of
// layouts (catalogo_2018.h, with the balance run). A layout that is the same
// in both exercises is written by the 2019 writer; a 2018 layout that differs
// has its own free writer in generation/2018/ (`escreverXXX_2018` for the twin
// of a 2019 writer), declared and listed in the 2018 catalogue, and checks its
// records against that catalogue:
//
//   static_assert(largura(kABL10) + 6 == linhaMensal2018("ABL"));
//   void quarv::gen::escreverABL(TDmArqs_2019& g) { g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ABL"); ... }

#include "generation/tdmarqs_2019.h"

class TDMArqs_2018 : public TDmArqs_2019 {
public:
    explicit TDMArqs_2018(QObject* Owner = nullptr);

    std::span<const quarv::gen::Leiaute> catalogo() const override;

};
