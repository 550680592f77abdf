// COLARE demo: the two dates of each adhesion to another body's price
// register (CADLIC rows with CARONA "S" and the managing body's minutes): the
// notice of intent published twenty days before the adhesion's process and
// the minutes valid for one year.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

namespace quarv::demodb {

void gerarColareDatasAdesao(Contexto& ctx)
{
    db::Transaction t(ctx.banco());
    t.execute(QStringLiteral("UPDATE CADLIC SET DT_AVISO_INTENCAO_CARONA = DATEADD(-20 DAY TO DTENV), "
                             "DT_VALIDADE_ATA_CARONA = DATEADD(1 YEAR TO DT_ATA_ORGAO_CARONA) "
                             "WHERE UPPER(TRIM(CARONA)) = 'S' AND DTENV IS NOT NULL AND DT_ATA_ORGAO_CARONA IS NOT NULL"));
    t.commit();
}

}  // namespace quarv::demodb
