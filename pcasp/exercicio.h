#pragma once

#include <QString>

namespace pcasp {

// The exercise as a number; throws std::invalid_argument naming the text
// when it is not one.
int AnoExercicio(const QString& exercicio);

}  // namespace pcasp
