// UOC of the planning-law run: the budget units of the appropriations and of
// the plan's actions (UOC + YYYY + ".txt", 64 characters, trailer of 56 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kUOC10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CODORGAO"),
                               col("codUnidade", N, 2, "CODUNIDADE"), col("descUnidade", S, 50, "DESCUNIDADE"),
                               col("tipoUnidade", N, 2, "TIPOUNIDADE"));
static_assert(largura(kUOC10) + 6 == linhaLoa2019("UOC"));

}  // namespace

void quarv::gen::escreverUOC_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "UOC");
    // The units of the budget sheets, each (entity, unit) once before it is
    // joined: the sheets are many, their units few.
    Consulta q("SELECT DISTINCT C.CODAUDESP AS CODORGAO, B.CODAUDESP AS CODUNIDADE, B.NOME AS DESCUNIDADE, B.CODTCE "
               "TIPOUNIDADE FROM (SELECT DISTINCT EMPRESA, PODER, ORGAO, UNIDADE FROM DESDIS WHERE EXTRA = 'N') A "
               "INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND "
               "B.UNIDADE = A.UNIDADE INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA WHERE NOT "
               "EXISTS (SELECT Z.CODACAO FROM PPA_ACOES Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND "
               "Z.UNIDADE = A.UNIDADE) UNION ALL SELECT DISTINCT C.CODAUDESP AS CODORGAO, B.CODAUDESP AS CODUNIDADE, "
               "B.NOME AS DESCUNIDADE, ");
    q << CaseTipoOrgao(QStringLiteral("C"))
      << " AS TIPOUNIDADE FROM PPA_ACOES A INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = "
         "A.ORGAO AND B.UNIDADE = A.UNIDADE INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kUOC10, ds);
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha);
    g.Fechar_Arquivo();
}
