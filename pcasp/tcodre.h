#pragma once
// A budget revenue code cut to the significant length of a state.

#include "pcasp/tpcaspuf.h"

#include <QString>

class TCodre {
public:
    explicit TCodre(const QString& Value) : Codre(Value) {}
    // Dots removed, then the first digits of the state's count for the
    // exercise (all when shorter). Throws std::invalid_argument when the
    // exercise is not a number.
    QString ToString(TPCASPUF Uf, const QString& exercicio) const;

private:
    QString Codre;
};
