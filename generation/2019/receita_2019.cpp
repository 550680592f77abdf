#include "generation/2019/receita_2019.h"

#include "generation/2019/codificacaobancaria.h"

namespace quarv::gen {

namespace {

struct Membro {
    LiteralSql fichas;    // condition on the sheet b
    bool positivos;       // postings taken: positive (else negative)
    bool deducao95;       // rubric from the deduction's court code
};

Consulta membro(const ContextoExecucao& ctx, const Membro& m, NivelReceita nivel) {
    Consulta q("select c.codaudesp as CodOrgao, d.codaudesp as CodUnidade, ");
    if (m.deducao95)
        q << "substring(r.cod_tce from 1 for 12) as Rubrica, ";
    else
        q << "substring(e.codre_origem from 1 for 11) as Rubrica, ";
    if (nivel != NivelReceita::Rubrica)
        q << ColunasContaTCE(QStringLiteral("g"), QStringLiteral("f"), ReservaConta::Nenhuma) << ", ";
    if (nivel == NivelReceita::Fonte)
        q << "f.fongrupo, f.foncodigo, f.vingrupo, ";
    q << (m.positivos ? LiteralSql("sum(a.varec)") : LiteralSql("sum(a.varec * -1)"))
      << " as VlReceita from receit a inner join recdis b on b.ficha = a.ficha "
         "inner join tabempresa c on c.empresa = b.empresa inner join tabunidade d on d.codlo = b.codlorec "
         "inner join rectab e on e.codre = b.codre "
         "inner join descon_detalhe f on f.conta = a.conta and f.contad = a.contad "
         "inner join descon g on g.conta = f.conta ";
    if (m.deducao95)
        q << "left join recorc_deducoes r on r.codre_ref = b.codre and r.ficha = a.fichadeduz ";
    q << "where b.empresa " << emLista(ctx.entidades) << " and a.dtlan between " << valor(ctx.inicioMes()) << " and "
      << valor(ctx.fimMes()) << " and b.extra = 'N' and " << m.fichas
      << (m.positivos ? LiteralSql(" and cast(a.varec as numeric(14,2)) > 0")
                      : LiteralSql(" and cast(a.varec as numeric(14,2)) < 0"));
    switch (nivel) {
    case NivelReceita::Rubrica: q << " group by 1,2,3"; break;
    case NivelReceita::Conta: q << " group by 1,2,3,4,5,6,7,8"; break;
    case NivelReceita::Fonte: q << " group by 1,2,3,4,5,6,7,8,9,10,11"; break;
    }
    return q;
}

}  // namespace

Consulta ReceitaDoMes(const ContextoExecucao& ctx, bool anulacao, NivelReceita nivel) {
    const Membro membros[] = {
        {"b.codre not like '9%'", !anulacao, false},
        {"b.codre like '9%' and b.codre not like '95%'", anulacao, false},
        {"b.codre like '95%'", anulacao, true},
    };
    Consulta q;
    for (const Membro& m : membros) {
        if (&m != membros)
            q << " union all ";
        q << membro(ctx, m, nivel);
    }
    switch (nivel) {
    case NivelReceita::Rubrica: q << " order by 1,2,3"; break;
    case NivelReceita::Conta: q << " order by 1,2,3,4,5,6,7,8"; break;
    case NivelReceita::Fonte: q << " order by 1,2,3,4,5,6,7,8,9,10,11"; break;
    }
    return q;
}

}  // namespace quarv::gen
