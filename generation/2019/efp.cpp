// EFP: the personnel-expense commitments of the month, the payroll run
// (EFP + MM + YY + ".txt", 60 characters, trailer of 52 blanks).

#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kEFP10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("codPrograma", N, 4), col("codOrgao", N, 2), col("codUnidade", N, 2),
    col("codFuncao", N, 2), col("codSubFuncao", N, 3), col("naturezaAcao", N, 1),
    col("nrSequencialProjetoAtividade", N, 3), col("elementoDespesa", N, 6, "ElementoDespesa"),
    col("subelementoDespesa", N, 2, "SubelementoDespesa"), col("nroEmpenho", N, 6, "NroEmpenho"),
    col("dtEmpenho", DSBarra, 8, "DtEmpenho"), col("valorTotalEmpenho", V, 13, "ValorTotalEmpenho"));
static_assert(largura(kEFP10) + 6 == linhaFolha2019("EFP"));

}  // namespace

void quarv::gen::escreverEFP(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Folha, "EFP");
    // Dotations of group 1 (personnel), compared as text so that a group that
    // is not a number never ends the query.
    Consulta q("select b.programa as codPrograma, c.codaudesp as codOrgao, d.codaudesp as codUnidade, b.funcao "
               "as codFuncao, b.subfuncao as codSubFuncao, substring(b.projativ from 1 for 1) as naturezaAcao, "
               "substring(b.projativ from 2 for 3) as nrSequencialProjetoAtividade, a.categoria || a.grupo || "
               "a.modalidade || a.elemento as ElementoDespesa, a.desdobro as SubelementoDespesa, a.nempg as "
               "NroEmpenho, a.datae as DtEmpenho, a.vadem as ValorTotalEmpenho from despes a inner join desdis "
               "b on b.ficha = a.ficha inner join tabempresa c on c.empresa = b.empresa inner join tabunidade "
               "d on d.codlo = b.codlo where a.datae between ");
    q << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and b.empresa "
      << emLista(g.contexto().entidades) << " and b.grupo = '1' and a.vadem > 0 order by a.nempg ";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kEFP10, ds);
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha);
    g.Fechar_Arquivo();
}
