/*
 * Builds the SQL fragments that commitment queries splice together. They rely on fixed table
 * aliases, a for the commitment, b, c and d for its budget line, entity and unit, and f for the
 * creditor, so the caller's joins must define the ones a fragment uses.
 */
#include "generation/2019/empenhos_2019.h"

namespace quarv::gen {

Consulta ColunasClassificacaoEmpenho(LiteralSql numero) {
    Consulta q("b.programa as CodPrograma, c.codaudesp as codOrgao, d.codaudesp as codUnidade, b.funcao as codFuncao, "
               "b.subfuncao as codSubFuncao, b.projativ as nroProjativ, a.categoria || a.grupo || a.modalidade || "
               "a.elemento || a.desdobro as ElementoDespesa, ");
    // Only the number follows the given alias; the expense code still comes from a.
    q << numero << ".nempg as nroEmpenho";
    return q;
}

Consulta CaseTipoCredor() {
    // The foreign flag is tested first: a foreign creditor with codtip '01' gives '3', not '2'.
    return Consulta("case when f.estrangeiro = 'S' then '3' when f.codtip = '01' then '2' when f.codtip = '02' then '1' "
                    "end");
}

Consulta DocumentoCredor() {
    return Consulta("case when f.estrangeiro = 'S' then f.estrangeiro_doc else f.insmf end");
}

Consulta CondicaoEmpenhosDoMes(const ContextoExecucao& ctx) {
    // Opens with a space and the where keyword, so it goes directly after the joins, and further
    // conditions must follow with and.
    Consulta q(" where b.extra = 'N' and b.empresa ");
    q << emLista(ctx.entidades) << " and a.datae between " << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes())
      << " and a.tpem in ('OR','GL','ES','AD') and a.vadem > 0";
    return q;
}

}  // namespace quarv::gen
