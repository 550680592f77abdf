// LDO of the 2018 planning-law run: the law, the fiscal goals and the
// bimonthly revenue schedule of the forecasts' planned columns (LDO + YY + ".txt").

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/loa_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void quarv::gen::escreverLDO_LOA_2018(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "LDO");
    EscreveLdo(g, Consulta("select cast(sum(coalesce(pjaneiro,0)+coalesce(pfevereiro,0)) as numeric(13,2)) as bim1, "
                           "cast(sum(coalesce(pmarco,0)+coalesce(pabril,0)) as numeric(13,2)) as bim2, "
                           "cast(sum(coalesce(pmaio,0)+coalesce(pjunho,0)) as numeric(13,2)) as bim3, "
                           "cast(sum(coalesce(pjulho,0)+coalesce(pagosto,0)) as numeric(13,2)) as bim4, "
                           "cast(sum(coalesce(psetembro,0)+coalesce(poutubro,0)) as numeric(13,2)) as bim5, "
                           "cast(sum(coalesce(pnovembro,0)+coalesce(pdezembro,0)) as numeric(13,2)) as bim6 "
                           "from prerec"));
    g.Fechar_Arquivo();
}
