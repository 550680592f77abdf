/*
 * Loads an entity's two diary dates and weighs them against one month, giving either nothing or a
 * reason paired with its remedy. The checks run in a fixed order and the first that applies
 * decides the answer.
 */
#include "app/travasdiario.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace quarv {

TravasDiario TravasDiario::ler(db::Connection& conexao, int ug)
{
    db::DataSet ds = conexao.query(QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"),
                                   {db::val(ug)});
    // Without a row both dates stay invalid, which the first check of impedimentoAcerto reports as
    // not posted.
    if (ds.isEmpty())
        return {};
    return {ds[u"TRAVA"].asDate(), ds[u"TRAVADIARIO"].asDate()};
}

std::optional<ImpedimentoAcerto> impedimentoAcerto(const TravasDiario& travas, int mes, const QString& nomeMes)
{
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    const QString lancar = QStringLiteral("lance o Diário no Razão até %1 (Módulo Rerivi)").arg(nomeMes);
    // Comes first because an invalid QDate has month 0 and would reach the next message with an
    // empty date.
    if (!travas.trava.isValid())
        return ImpedimentoAcerto{QStringLiteral("o Diário da entidade não está lançado no Razão"), lancar};
    if (travas.trava.month() < mes)
        return ImpedimentoAcerto{
            QStringLiteral("o Diário de %1 não está lançado no Razão (o Razão da entidade está lançado até %2)")
                .arg(nomeMes, data(travas.trava)),
            lancar};
    // With mes 6, a lock up to 31/07 gives 7 > 6 and stops the month; an invalid date counts as no
    // lock.
    if (travas.travaDiario.isValid() && travas.travaDiario.month() > mes)
        return ImpedimentoAcerto{QStringLiteral("o Diário da entidade está travado até %1").arg(data(travas.travaDiario)),
                                 QStringLiteral("retire a trava do Diário até %1 ou antes (Módulo Rerivi)").arg(nomeMes)};
    return std::nullopt;
}

}  // namespace quarv
