#include "generation/2019/liquidacoes_2019.h"

namespace quarv::gen::liquidacoes {

namespace {
// The previous-exercise nature of the commitment b.
LiteralSql naturezaAnterior(bool de2018) {
    return de2018 ? LiteralSql("b.catec_ant") : LiteralSql("coalesce(b.catec_ant2, b.catec_ant)");
}
}  // namespace

Consulta Classificacao(Tipo tipo, bool de2018) {
    Consulta q;
    if (tipo == Tipo::Exercicio)
        q << "c.programa as CodPrograma, d.codaudesp as CodOrgao, e.codaudesp as CodUnidade, c.funcao as CodFuncao, "
             "c.subfuncao as CodSubFuncao, c.projativ as NroProjativ, "
             "b.categoria || b.grupo || b.modalidade || b.elemento || b.desdobro as ElementoDespesa, ";
    else
        q << "substring(b.cfpro_ant from 8 for 4) as CodPrograma, d.codaudesp as CodOrgao, e.codaudesp as CodUnidade, "
             "substring(b.cfpro_ant from 1 for 2) as CodFuncao, substring(b.cfpro_ant from 4 for 3) as CodSubFuncao, "
             "substring(b.cfpro_ant from 13 for 4) as NroProjativ, ";
    if (tipo == Tipo::Restos) {
        // Characters 1, 3, 5-6, 8-9 and 11-12 of the masked nature.
        static constexpr LiteralSql partes[] = {" from 1 for 1)", " from 3 for 1)", " from 5 for 2)",
                                                " from 8 for 2)", " from 11 for 2)"};
        for (const LiteralSql& p : partes) {
            if (&p != partes)
                q << " || ";
            q << "substring(" << naturezaAnterior(de2018) << p;
        }
        q << " as ElementoDespesa, ";
    }
    q << "cast(0 as integer) as dotOrigP2001, ";
    return q;
}

Consulta Origem(Tipo tipo) {
    // The entity and the unit are left-joined, and Condicoes keeps only the
    // rows that found them (found, a row has the key it met an equality on):
    // the rows of inner joins, with fewer join orders for the engine to weigh.
    Consulta q("viewliq a inner join despes b on b.pkemp = a.pkemp inner join desdis c on c.ficha = b.ficha "
               "left join tabempresa d on d.empresa = c.empresa ");
    if (tipo == Tipo::Exercicio)
        q << "left join tabunidade e on e.codlo = c.codlo ";
    else
        q << "left join tabunidade e on e.codlo = b.codlo_ant ";
    return q;
}

Consulta Condicoes(Tipo tipo, const QDate& inicio, const QDate& fim, const std::vector<int>& entidades) {
    Consulta q;
    q << "a.datae between " << valor(inicio) << " and " << valor(fim) << " and c.empresa " << emLista(entidades)
      << " and d.empresa is not null";
    if (tipo == Tipo::Exercicio)
        q << " and e.codlo is not null and c.extra = 'N'";
    else
        q << " and c.balco like '3211%'";
    return q;
}

Consulta Natureza(Tipo tipo, bool de2018) {
    if (tipo == Tipo::Exercicio)
        return Consulta("coalesce(b.catec, '')");
    Consulta q("coalesce(");
    q << naturezaAnterior(de2018) << ", '')";
    return q;
}

Consulta Credor() {
    return Consulta(
        "case when f.estrangeiro = 'S' then f.estrangeiro_doc else f.insmf end as CNPJCPFCredor, "
        "case when f.estrangeiro = 'S' then '3' when f.codtip = '01' then '2' when f.codtip = '02' then '1' end "
        "as TipoCredor, coalesce(f.inest, '0') as nrInscrEstadual, coalesce(f.inscim, '0') as nrInscrMunicipal, "
        "f.cep as CepMunicipio, f.uf as UfCredor, f.nome as NomeCredor");
}

}  // namespace quarv::gen::liquidacoes
