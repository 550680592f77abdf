// The 2018 planning data: the planned monthly revenue of the forecasts, which
// the 2018 guidelines-law schedule reads (the planned amounts follow the
// schedule's values, rounded to whole reais).

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

namespace quarv::demodb {

void gerarPlanejamento2018(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    db::Transaction tr(ctx.banco());
    tr.execute(QStringLiteral(
        "UPDATE PREREC SET PJANEIRO = ROUND(VJANEIRO, 0), PFEVEREIRO = ROUND(VFEVEREIRO, 0), "
        "PMARCO = ROUND(VMARCO, 0), PABRIL = ROUND(VABRIL, 0), PMAIO = ROUND(VMAIO, 0), PJUNHO = ROUND(VJUNHO, 0), "
        "PJULHO = ROUND(VJULHO, 0), PAGOSTO = ROUND(VAGOSTO, 0), PSETEMBRO = ROUND(VSETEMBRO, 0), "
        "POUTUBRO = ROUND(VOUTUBRO, 0), PNOVEMBRO = ROUND(VNOVEMBRO, 0), PDEZEMBRO = ROUND(VDEZEMBRO, 0)"));
    tr.commit();
}

}  // namespace quarv::demodb
