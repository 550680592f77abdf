// DSP of the 2018 planning-law run: the appropriations per program, organ,
// unit, function, subfunction, action and element of expense (category,
// group and modality), each followed by its sources of funds (DSP + YY + ".txt").

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kClassificacao =
    campos(col("codPrograma", N, 4, "CodPrograma"), col("codOrgao", N, 2, "CodOrgao"),
           col("codUnidade", N, 2, "CodUnidade"), col("codFuncao", N, 2, "codfuncao"),
           col("codSubFuncao", N, 3, "codsubfuncao"), col("nroProjAtiv", N, 4, "nroprojativ"),
           col("elementoDespesa", N, 4, "elementodespesa"));
constexpr auto kDSP10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kClassificacao,
                               campos(brancos(2), arg("recurso", V, 15, 0), brancos(3)));
constexpr auto kDSP11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kClassificacao,
                               campos(brancos(2), arg("fonteRecurso", N, 3, 0), col("recurso", V, 15, "Recurso")));
static_assert(largura(kDSP10) + 6 == linhaLoa2018("DSP"));
static_assert(largura(kDSP11) + 6 == linhaLoa2018("DSP"));

}  // namespace

void quarv::gen::escreverDSP_LOA_2018(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "DSP");
    // Grouped by the element the record shows (the expense element itself is
    // not part of it), so that each classification is one record 10 followed
    // by its own sources only.
    Consulta q("SELECT A.PROGRAMA AS CodPrograma, COALESCE(B.CODAUDESP, 0) AS CodOrgao, COALESCE(C.CODAUDESP, 0) AS "
               "CodUnidade, A.FUNCAO AS codfuncao, A.SUBFUNCAO AS codsubfuncao, A.PROJATIV AS nroprojativ, "
               "A.CATEGORIA || A.GRUPO || A.MODALIDADE AS elementodespesa, ");
    q << ColunasFonteRecurso(QStringLiteral("A"))
      << ", CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) AS Recurso FROM " << DotacoesPorClassificacao()
      << " INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND "
         "C.UNIDADE = A.UNIDADE GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11";
    EscreveDsp(g, q, kDSP10, kDSP11);
    g.Fechar_Arquivo();
}
