// The current-account column catalogue of the service's chart state.

#include "pcasp/contacorrente.h"
#include "pcasp/tpcasp.h"

// Uses the plan's state, so a state on the standard plan gets SP's catalogue. FFiltroFonte is
// empty except for MG.
QVariant TPCASP::GetCampos_ContaCorrente(int ContaCorrente, const QString& Tipo) const
{
    return pcasp::cc::Procurar(F_UF_PLANO, FExercicio, ContaCorrente, Tipo, FFiltroFonte);
}

QVariant TPCASP::GetCampos_ContaCorrentePI(int ContaCorrente, const QString& Tipo) const
{
    return pcasp::cc::Procurar(QStringLiteral("PI"), FExercicio, ContaCorrente, Tipo, QString());
}

// Unlike the PI and MT variants, this answers only when F_UF_PLANO is PE; otherwise the result is
// an invalid QVariant.
QVariant TPCASP::GetCampos_ContaCorrentePE(int ContaCorrente, const QString& Tipo) const
{
    if (F_UF_PLANO != QLatin1String("PE"))
        return QVariant();
    return pcasp::cc::Procurar(QStringLiteral("PE"), FExercicio, ContaCorrente, Tipo, QString());
}

QVariant TPCASP::GetCampos_ContaCorrenteMT(int ContaCorrente, const QString& Tipo) const
{
    return pcasp::cc::Procurar(QStringLiteral("MT"), FExercicio, ContaCorrente, Tipo, QString());
}
