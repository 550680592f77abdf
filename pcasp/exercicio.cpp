/*
 * Turns the exercise text into a number, ignoring surrounding blanks; text that is not an integer
 * throws.
 */
#include "pcasp/exercicio.h"

#include <stdexcept>

namespace pcasp {

int AnoExercicio(const QString& exercicio)
{
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um exercício válido.").arg(exercicio).toStdString());
    return ano;
}

}  // namespace pcasp
