#pragma once
// The constant tables of the chart-of-accounts rules, one row per state or
// per case, so each can be checked line by line against the court's rules.

#include "pcasp/tpcaspuf.h"

#include <QString>
#include <array>

namespace pcasp {

// Significant digits of a revenue code: up to 2017, in 2018, from 2019.
struct DigitosCodre {
    TPCASPUF uf;
    int ate2017;
    int em2018;
    int desde2019;
};
extern const std::array<DigitosCodre, kQuantidadeUF> TPCASPCodreTabela;
// The digits for the state and the exercise (as a number).
int DigitosReceita(TPCASPUF uf, int ano);

// Zeros that stand for a missing sub-item; their length is the sub-item's width.
extern const std::array<const char*, kQuantidadeUF> TPCASPSubdesdobroDespesa;

// Levels of the revenue code per state; 0 marks the rule of "every other state".
struct NiveisReceita {
    TPCASPUF uf;
    int novo;
    int antigo;
};
extern const std::array<NiveisReceita, kQuantidadeUF> TPCASPNiveisReceita;

// Edit mask of a revenue code by scheme and levels; niveis 0 is "any other".
struct MascaraReceita {
    bool novo;
    int niveis;
    const char* mascara;
};
extern const std::array<MascaraReceita, 9> TPCASPMascarasReceita;

// The ordinary fund-source predicate per state; "{T}" stands for the table or
// alias; empty where the state has no rule.
extern const std::array<const char*, kQuantidadeUF> TPCASPFonteOrdinario;

}  // namespace pcasp
