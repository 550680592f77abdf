// ORGAO of the 2018 planning-law run: every entity with budget allocations
// and the CPF of its authority as kept with the entity ("ORGAO.TXT").

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void quarv::gen::escreverORGAO_LOA_2018(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "ORGAO");
    Consulta q("select a.codAudesp, a.cpf_autorid as CPF_AUTORID, a.empresa, a.nome, ");
    q << CaseTipoOrgao(QStringLiteral("a"))
      << " as TIPO from tabempresa a where exists (select d.empresa from desdis d where d.empresa = a.empresa) "
         "order by a.empresa";
    EscreveOrgaoLoa(g, q);
    g.Fechar_Arquivo();
}
