/*
 * Builds the SQL fragments from which a liquidation query is put together: select columns, joined
 * tables, conditions, expense nature and creditor. The fragments depend on each other through the
 * aliases a to f and through the kind expression, which must be the same in columns, joins and
 * conditions. The creditor columns need alias f, which the joins here do not supply, so the
 * calling query has to join it.
 */
#include "generation/2019/liquidacoes_2019.h"

namespace quarv::gen::liquidacoes {

namespace {
// The previous-exercise nature of the commitment b.
LiteralSql naturezaAnterior(bool restosPelaCatecAnt) {
    return restosPelaCatecAnt ? LiteralSql("b.catec_ant") : LiteralSql("coalesce(b.catec_ant2, b.catec_ant)");
}

// The expressions of the classification columns that differ by kind, in
// their order; CodOrgao and CodUnidade come after CodPrograma.
constexpr const char* kColunasPorTipo[] = {"CodPrograma", "CodFuncao", "CodSubFuncao", "NroProjativ",
                                           "ElementoDespesa"};

// The index follows kColunasPorTipo, so the arrays here must keep that order.
Consulta expressaoClassificacao(Tipo tipo, int coluna, bool restosPelaCatecAnt) {
    static constexpr LiteralSql exercicio[] = {"c.programa", "c.funcao", "c.subfuncao", "c.projativ",
                                               "b.categoria || b.grupo || b.modalidade || b.elemento || b.desdobro"};
    // The positions skip the mask's separators: 04.122.0001.2001 gives programme 0001, function
    // 04, subfunction 122 and project 2001.
    static constexpr LiteralSql restos[] = {"substring(b.cfpro_ant from 8 for 4)", "substring(b.cfpro_ant from 1 for 2)",
                                            "substring(b.cfpro_ant from 4 for 3)",
                                            "substring(b.cfpro_ant from 13 for 4)"};
    Consulta q;
    if (tipo == Tipo::Exercicio) {
        q << exercicio[coluna];
    } else if (coluna < 4) {
        q << restos[coluna];
    } else {
        // Characters 1, 3, 5-6, 8-9 and 11-12 of the masked nature.
        static constexpr LiteralSql partes[] = {" from 1 for 1)", " from 3 for 1)", " from 5 for 2)",
                                                " from 8 for 2)", " from 11 for 2)"};
        for (const LiteralSql& p : partes) {
            if (&p != partes)
                q << " || ";
            // A nature such as 3.3.90.30.01 becomes 33903001, the eight digits of elementoDespesa.
            q << "substring(" << naturezaAnterior(restosPelaCatecAnt) << p;
        }
    }
    return q;
}

}  // namespace

Consulta ClassificacaoDosDois(LiteralSql tipo, bool restosPelaCatecAnt) {
    Consulta q;
    for (int i = 0; i < 5; ++i) {
        q << "case " << tipo << " when 1 then " << expressaoClassificacao(Tipo::Exercicio, i, restosPelaCatecAnt)
          << " else " << expressaoClassificacao(Tipo::Restos, i, restosPelaCatecAnt) << " end as "
          << nomeSql(QString::fromLatin1(kColunasPorTipo[i])) << ", ";
        if (i == 0)
            q << "d.codaudesp as CodOrgao, e.codaudesp as CodUnidade, ";
    }
    q << "cast(0 as integer) as dotOrigP2001, ";
    return q;
}

Consulta OrigemDosDois(LiteralSql tipo) {
    // A sheet that is both budgetary and under 3211 has class 3 and matches two rows of k, so its
    // liquidation comes out twice, with t 1 and t 2. A sheet that is neither has a NULL class and
    // the inner join drops it.
    Consulta q("viewliq a inner join despes b on b.pkemp = a.pkemp inner join desdis c on c.ficha = b.ficha "
               "inner join (select 1 as classe, 1 as t from rdb$database union all select 2, 2 from rdb$database "
               "union all select 3, 1 from rdb$database union all select 3, 2 from rdb$database) k on k.classe = "
               "case when c.extra = 'N' and c.balco like '3211%' then 3 when c.extra = 'N' then 1 when c.balco "
               "like '3211%' then 2 end left join tabempresa d on d.empresa = c.empresa left join tabunidade e on "
               "e.codlo = case ");
    // Completes the case left open by the text above, so the unit join depends on the kind.
    q << tipo << " when 1 then c.codlo else b.codlo_ant end ";
    return q;
}

Consulta CondicoesDosDois(LiteralSql tipo, const QDate& inicio, const QDate& fim, const std::vector<int>& entidades) {
    Consulta q;
    // An amount payable without a matching unit stays, with a NULL CodUnidade; a liquidation of
    // the exercise is dropped.
    q << "a.datae between " << valor(inicio) << " and " << valor(fim) << " and c.empresa " << emLista(entidades)
      << " and d.empresa is not null and (" << tipo << " <> 1 or e.codlo is not null)";
    return q;
}

Consulta Natureza(Tipo tipo, bool restosPelaCatecAnt) {
    if (tipo == Tipo::Exercicio)
        return Consulta("coalesce(b.catec, '')");
    Consulta q("coalesce(");
    q << naturezaAnterior(restosPelaCatecAnt) << ", '')";
    return q;
}

Consulta Credor() {
    // The foreign test comes first, so a foreign creditor gets type 3 whatever its codtip.
    // Otherwise 01 gives 2, 02 gives 1 and other codes give NULL.
    return Consulta(
        "case when f.estrangeiro = 'S' then f.estrangeiro_doc else f.insmf end as CNPJCPFCredor, "
        "case when f.estrangeiro = 'S' then '3' when f.codtip = '01' then '2' when f.codtip = '02' then '1' end "
        "as TipoCredor, coalesce(f.inest, '0') as nrInscrEstadual, coalesce(f.inscim, '0') as nrInscrMunicipal, "
        "f.cep as CepMunicipio, f.uf as UfCredor, f.nome as NomeCredor");
}

}  // namespace quarv::gen::liquidacoes
