/*
 * Strips dots before cutting, so the length counts digits only, leaving Codre unchanged.
 */
#include "pcasp/tcodre.h"

#include "pcasp/exercicio.h"
#include "pcasp/tabelaspcasp.h"

QString TCodre::ToString(TPCASPUF Uf, const QString& exercicio) const
{
    QString s = Codre;
    s.remove(QLatin1Char('.'));
    return s.left(pcasp::DigitosReceita(Uf, pcasp::AnoExercicio(exercicio)));
}
