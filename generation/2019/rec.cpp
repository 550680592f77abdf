// REC: the month's revenue collections per organ, unit and rubric (record 10),
// per bank account (11) and per bank account and source of funds (12)
// (REC + MM + YY + ".txt", 160 characters, trailer of 152 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/receita_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

#include <map>

using namespace quarv::gen;

namespace {

constexpr auto kREC10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CodOrgao"),
                               col("codUnidade", N, 2, "CodUnidade"), col("rubrica", N, 9, "Rubrica"),
                               arg("especificacao", S, 100, 0), col("vlPrevisto", V, 13, "VlPrevisto"),
                               col("vlArrecadadoMes", V, 13, "VlArrecadadoMes"),
                               col("vlArrecadadoAcumulado", V, 13, "VlArrecadadoAcumulado"));
// Organ, unit, rubric and the coded bank account of records 11 and 12.
constexpr auto kContaReceita =
    campos(col("codOrgao", N, 2, "CodOrgao"), col("codUnidade", N, 2, "CodUnidade"), col("rubrica", N, 9, "Rubrica"),
           col("banco", N, 3), col("agencia", N, 4), col("conta", N, 12), col("dvconta", S, 1),
           col("tipoconta", N, 2));
constexpr auto kREC11 =
    juntar(campos(fixo("tipoRegistro", N, 2, "11")), kContaReceita, campos(col("vlreceita", V, 13, "VlReceita"), brancos(104)));
constexpr auto kREC12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kContaReceita,
                               campos(arg("fonteRecurso", N, 6, 0), col("vlreceita", V, 13, "VlReceita"), brancos(98)));
static_assert(largura(kREC10) + 6 == linhaMensal2019("REC"));
static_assert(largura(kREC11) + 6 == linhaMensal2019("REC"));
static_assert(largura(kREC12) + 6 == linhaMensal2019("REC"));

// The sheets of the entities grouped by organ code, unit code and rubric,
// with their forecast and the kind of sums they take (tipo): part 1 the
// ordinary revenues, part 2 the deductions coded "9" (not "95"), both read
// in one member (the part told by the code), part 3 the deductions held
// against "95" sheets, by their court code (no name of their own).
Consulta folhasPorRubrica(const ContextoExecucao& ctx) {
    Consulta q("select case when a.codre like '9%' then 2 else 1 end as parte, 1 as tipo, c.codaudesp as CodOrgao, "
               "d.codaudesp as CodUnidade, substring(e.codre_origem from 1 for 11) as Rubrica, "
               "f.nomre as Especificacao, coalesce(sum(a.totor), 0) as previsto from recdis a "
               "inner join tabempresa c on c.empresa = a.empresa "
               "inner join tabunidade d on d.codlo = a.codlorec inner join rectab e on e.codre = a.codre "
               "inner join rectab f on f.codre = e.codre_origem where a.extra = 'N' and a.codre not like '95%' "
               "and a.empresa ");
    q << emLista(ctx.entidades)
      << " group by 1,2,3,4,5,6 union all select 3, 3, c.codaudesp, d.codaudesp, a.cod_tce, cast(null as varchar(200)), "
         "coalesce(sum(a.valor), 0) from recorc_deducoes a inner join recdis b on b.codre = a.codre_ref "
         "inner join tabempresa c on c.empresa = b.empresa inner join tabunidade d on d.codlo = b.codlorec "
         "inner join rectab e on e.codre = a.codre where a.codre_ref like '95%' and b.empresa "
      << emLista(ctx.entidades) << " group by 1,2,3,4,5,6";
    return q;
}

// Per organ code, unit code and rubric, over every sheet with those codes (of
// any entity, budgeted or not): the forecast alterations and the postings
// up to the month, and the positive and negative postings of the month; the
// ordinary rubrics (kind 1) by the origin code, the "95" deductions (kind 3)
// by their court code. The sums are computed once, not once per sheet. Only
// the organ codes of the entities are summed (`doOrgao`): the sheets join by
// the organ code, so the postings of the other organs would find no sheet.
// The joins stay inner: the engine reads the postings of the year from the
// entities' sheets, not from every posting of the year.
Consulta somasPorRubrica(const ContextoExecucao& ctx) {
    Consulta doOrgao(" and t.codaudesp in (select te.codaudesp from tabempresa te where te.empresa ");
    doOrgao << emLista(ctx.entidades) << ")";
    constexpr LiteralSql juncoesDaFicha =
        "inner join recdis y on y.ficha = z.ficha inner join tabempresa t on t.empresa = y.empresa "
        "inner join tabunidade w on w.codlo = y.codlorec inner join rectab x on x.codre = y.codre where z.dtlan between ";
    Consulta q("select tipo, o, u, rub, sum(alteracao) as alteracao, sum(positivos) as positivos, "
               "sum(negativos) as negativos, sum(acumulado) as acumulado from ("
               // forecast alterations
               "select 1 as tipo, t.codaudesp as o, w.codaudesp as u, substring(x.codre_origem from 1 for 11) as rub, "
               "z.valor as alteracao, cast(0 as numeric(18,2)) as positivos, cast(0 as numeric(18,2)) as negativos, "
               "cast(0 as numeric(18,2)) as acumulado from recalp z ");
    q << juncoesDaFicha << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimMes()) << doOrgao
      // postings
      << " union all select 1, t.codaudesp, w.codaudesp, substring(x.codre_origem from 1 for 11), 0, "
         "case when z.dtlan >= "
      << valor(ctx.inicioMes())
      << " and cast(z.varec as numeric(14,2)) > 0 then z.varec else 0 end, case when z.dtlan >= "
      << valor(ctx.inicioMes())
      << " and cast(z.varec as numeric(14,2)) < 0 then z.varec else 0 end, z.varec from receit z "
      << juncoesDaFicha << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimMes()) << doOrgao
      // forecast alterations of the "95" deductions
      << " union all select 3, t.codaudesp, w.codaudesp, r.cod_tce, z.valor, 0, 0, 0 from recalp z "
         "inner join recdis y on y.ficha = z.ficha inner join recorc_deducoes r on r.codre_ref = y.codre and "
         "r.ficha = z.ficha_deduz inner join rectab x on x.codre = r.codre inner join tabempresa t on "
         "t.empresa = y.empresa inner join tabunidade w on w.codlo = y.codlorec where z.dtlan between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimMes()) << doOrgao
      // postings of the "95" deductions
      << " union all select 3, t.codaudesp, w.codaudesp, r.cod_tce, 0, 0, case when z.dtlan >= "
      << valor(ctx.inicioMes())
      << " and cast(z.varec as numeric(14,2)) < 0 then z.varec else 0 end, z.varec from receit z "
         "inner join recdis y on y.ficha = z.ficha inner join recorc_deducoes r on r.codre_ref = y.codre and "
         "r.ficha = z.fichadeduz inner join tabempresa t on t.empresa = y.empresa inner join tabunidade w on "
         "w.codlo = y.codlorec where z.dtlan between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimMes()) << doOrgao << ") s group by 1,2,3,4";
    return q;
}

// The rubrics of the entities' sheets with their forecast, collected in the
// month and collected up to the month; only those with something collected in
// the month. The deductions' amounts change sign. A sheet finds its sums by
// an inner join: one without sums has nothing collected in the month and is
// left out anyway. A sum of NULLs alone counts zero.
Consulta rubricas(const ContextoExecucao& ctx) {
    Consulta q("select m.CodOrgao, m.CodUnidade, m.Rubrica, m.Especificacao, "
               "case when m.parte = 3 then m.Rubrica end as CodDeducao, "
               "case when m.parte = 1 then m.previsto + coalesce(s.alteracao, 0) "
               "else -m.previsto - coalesce(s.alteracao, 0) end as VlPrevisto, "
               "case when m.parte = 1 then coalesce(s.positivos, 0) else -coalesce(s.negativos, 0) end "
               "as VlArrecadadoMes, "
               "case when m.parte = 1 then coalesce(s.acumulado, 0) else -coalesce(s.acumulado, 0) end "
               "as VlArrecadadoAcumulado from (");
    q << folhasPorRubrica(ctx) << ") m inner join (" << somasPorRubrica(ctx)
      << ") s on s.tipo = m.tipo and s.o = m.CodOrgao and s.u = m.CodUnidade "
         "and s.rub = m.Rubrica where case when m.parte = 1 then s.positivos else -s.negativos end <> 0 "
         "order by 1,2,3";
    return q;
}

// The accounts level of the month's collections out of their sources level
// (ReceitaDoMes at NivelReceita::Fonte), as that query would give it: per
// member, the sources of each organ, unit, rubric and account summed. The
// sources come ordered by those columns, so each account's rows are together;
// an account found in more than one member keeps one row per member, in the
// members' order.
quarv::db::DataSet contasDasFontes(const quarv::db::DataSet& fontes) {
    constexpr int kColunasConta = 8;
    const int valor = posicaoColuna(fontes, "VlReceita"), membro = posicaoColuna(fontes, "MembroReceita");
    std::vector<quarv::db::FieldDef> campos;
    for (int c = 0; c < kColunasConta; ++c)
        campos.push_back(fontes.fieldDef(c));
    campos.push_back(fontes.fieldDef(valor));
    const auto mesmaConta = [](const std::vector<quarv::db::Value>& a, const std::vector<quarv::db::Value>& b) {
        for (std::size_t c = 0; c < std::size_t(kColunasConta); ++c)
            if (quarv::db::compareValues(a[c], b[c]) != 0)
                return false;
        return true;
    };
    std::vector<std::vector<quarv::db::Value>> linhas;
    const int n = fontes.physicalRowCount();
    for (int i = 0; i < n;) {
        const auto& primeira = fontes.physicalRow(i);
        std::map<std::int64_t, std::vector<quarv::db::Value>> porMembro;
        int fim = i;
        for (; fim < n && mesmaConta(primeira, fontes.physicalRow(fim)); ++fim) {
            const auto& f = fontes.physicalRow(fim);
            const auto& v = f[std::size_t(valor)];
            const std::int64_t m = decimalDe(f[std::size_t(membro)]).units();
            auto it = porMembro.find(m);
            if (it == porMembro.end()) {
                std::vector<quarv::db::Value> conta(f.begin(), f.begin() + kColunasConta);
                conta.push_back(v);
                porMembro.emplace(m, std::move(conta));
            } else if (!quarv::db::isNull(v)) {
                // SUM leaves NULL out: a NULL total is only that of NULLs alone.
                auto& total = it->second.back();
                total = quarv::db::isNull(total) ? v : quarv::db::val(decimalDe(total) + decimalDe(v));
            }
        }
        for (auto& [m, conta] : porMembro)
            linhas.push_back(std::move(conta));
        i = fim;
    }
    return quarv::db::DataSet(std::move(campos), std::move(linhas));
}

}  // namespace

void quarv::gen::escreverREC(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "REC");

    // Postings of the month on a bank account of another unit than the sheet's.
    Consulta v("select a.nlanc from receit a inner join recdis b on b.ficha = a.ficha "
               "inner join descon c on c.conta = a.conta where a.dtlan between ");
    v << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and a.varec <> 0 and b.empresa "
      << emLista(g.contexto().entidades) << " and c.codlocc <> b.codlorec order by a.nlanc";
    const auto invalidos = g.Abrir(v);
    for (const auto& linha : Linhas{invalidos})
        g.LogLinha(QStringLiteral("M.REC.0001"), QStringLiteral("Unidade Orçamentária da Receita Inválida"),
                 QStringLiteral("E"),
                 QStringLiteral("Unidade da Receita diferente da Unidade da Conta Bancária para o lançamento de Receita ") +
                     texto(linha[0]),
                 QStringLiteral("Entre no Módulo Rerivi > Menu Receita > 1 - Lancamento e efetue o acerto"));

    const auto mestre = g.Abrir(rubricas(g.contexto()));
    // The accounts summed here from the sources: the month's postings read once.
    const auto fontes = g.Abrir(ReceitaDoMes(g.contexto(), false, NivelReceita::Fonte));
    const auto contas = contasDasFontes(fontes);
    const int especificacao = posicaoColuna(mestre, "Especificacao");
    const int deducao = posicaoColuna(mestre, "CodDeducao");
    GravarReceitaPorConta(g.motor(), mestre, contas, fontes, kREC10, kREC11, kREC12, [&](const auto& rubrica) {
        const QString nome = quarv::db::isNull(rubrica[deducao]) ? texto(rubrica[especificacao])
                                                                  : NomesDeducoes().value(texto(rubrica[deducao]));
        return std::vector<quarv::db::Value>{quarv::db::val(nome)};
    });
    g.Fechar_Arquivo();
}
