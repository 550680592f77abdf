// LPP of the 2018 planning-law run: the law of the plan (its first row) and
// the amending laws in force before the exercise (LPP + YY + ".txt").

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/loa_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void quarv::gen::escreverLPP_LOA_2018(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "LPP");
    EscreveLpp(g, Consulta("SELECT A.LEI, SUBSTRING(EXTRACT(YEAR FROM A.DTLEI) FROM 3 FOR 2) AS ANOLEI, A.DTLEI, "
                           "A.TIPOPUB, A.VEICPUBL, A.DTPUBL FROM PPA_CADASTRO A WHERE A.TIPO_LANC = 'NV' AND "
                           "A.MODULO = 'PPA'"));
    g.Fechar_Arquivo();
}
