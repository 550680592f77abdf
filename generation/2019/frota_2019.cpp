/*
 * Builds SQL text on fuels and lubricants: two CASE expressions to embed in a query that names the
 * product row PP, and one complete query of the month's commitments on those expenses. The kind
 * codes repeat between fuels and lubricants, so a kind is only clear beside its type of expense.
 */
#include "generation/2019/frota_2019.h"

#include "generation/tdmarqs_2019.h"

namespace quarv::gen {

// There is no else branch: another TIPOPRO gives null.
Consulta CaseTipoGastoFrota() {
    return Consulta("case pp.tipopro when 'C' then '01' when 'L' then '02' end");
}

// The first matching branch wins, so their order matters. A fuel with TIPOCOMB 'D' and "gás" in
// its name gets 03, not 04, and a lubricant named with both "óleo" and "graxa" gets 01. A product
// that matches no branch gives null.
Consulta CaseTipoCombustivelFrota() {
    return Consulta(
        "case when pp.tipopro = 'C' and pp.tipocomb = 'A' then '01' when pp.tipopro = 'C' and pp.tipocomb = 'G' "
        "then '02' when pp.tipopro = 'C' and (lower(trim(pp.disc1)) like '%gás natural%' or lower(trim(pp.disc1)) "
        "like '%gás%') then '03' when pp.tipopro = 'C' and pp.tipocomb = 'D' then '04' when pp.tipopro = 'C' and "
        "lower(trim(pp.disc1)) like '%querosene%' then '05' when pp.tipopro = 'L' and (lower(trim(pp.disc1)) like "
        "'%óleo lubrificante%' or lower(trim(pp.disc1)) like '%óleo%' or lower(trim(pp.disc1)) like "
        "'%lubrificante%') then '01' when pp.tipopro = 'L' and lower(trim(pp.disc1)) like '%graxa%' then '02' end");
}

Consulta EmpenhosCombustivel(const TDmArqs_2019& g) {
    const auto& ctx = g.contexto();
    // PROJATIV is split by position: '2045' gives nature '2' and number '045'. The ECL element is
    // taken from CATEC_ANT2 when it is set, otherwise from the commitment's own codes.
    Consulta q("select b.programa as codPrograma, c.codaudesp as codOrgao, d.codaudesp as codUnidade, b.funcao as "
               "codFuncao, b.subfuncao as codSubFuncao, substring(b.projativ from 1 for 1) as naturezaAcao, "
               "substring(b.projativ from 2 for 3) as nroProjAtiv, a.categoria || a.grupo || a.modalidade || "
               "a.elemento as elementoDespesa, a.desdobro as subelementoDespesa, (select p.numero from pega_numero("
               "coalesce(a.catec_ant2, a.categoria || a.grupo || a.modalidade || a.elemento || a.desdobro)) p) as "
               "elementoDespesaEcl, a.nempg as nroEmpenho, a.datae as dtEmpenho from despes a inner join desdis b "
               "on b.ficha = a.ficha inner join tabempresa c on c.empresa = b.empresa inner join tabunidade d on "
               "d.codlo = b.codlo where b.extra = 'N' and a.datae between ");
    q << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and c.empresa " << emLista(ctx.entidades)
      << " and a.vadem > 0 and a.categoria || '.' || a.grupo || '.' || a.modalidade || '.' || a.elemento || '.' || "
         "a.desdobro in ('3.3.90.30.01', '3.3.90.30.02', '3.3.90.30.03') order by a.nempg";
    return q;
}

}  // namespace quarv::gen
