#pragma once
// The 27 federative units, in the order of the per-state tables.

#include <QString>
#include <optional>

enum class TPCASPUF {
    UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO, UfMA, UfMG, UfMS, UfMT, UfPA,
    UfPB, UfPE, UfPI, UfPR, UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfSE, UfSP, UfTO
};

constexpr int kQuantidadeUF = 27;

// "AC" ... "TO", letters compared without regard to case; no value for any other text.
std::optional<TPCASPUF> StringToUF(const QString& value);
QString UFToString(TPCASPUF uf);
