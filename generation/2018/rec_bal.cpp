// REC of the balance run: the year's revenue per organ and rubric (record 10),
// per fund source (11) and per fund source and source detail (12), only where
// something was collected (REC + YYYY + ".txt", 158 characters, trailer of 150
// blanks).
//
// Three kinds of rubric, as in the monthly revenue file:
// - budget revenue (code not beginning with "9"), named by its origin code;
// - deductions coded "9" (not "95"): every amount negated;
// - deductions held against "95" sheets, by their court code and named by it:
//   the estimate and its changes negated, the collection (negative postings)
//   negated.
// Changes and collections are those of the year on any sheet with the same
// organ code and rubric (and fund source, source detail at those levels).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/2019/receita_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

constexpr auto kREC10 =
    campos(fixo("tipoRegistro", N, 2, "10"), col("CodOrgao", N, 2, "codorgao"), col("Rubrica", N, 9, "rubrica"),
           arg("Especificacao", S, 100, 0), col("VlPrevisto", V, 13, "vlprevisto"),
           col("VlAtualizado", V, 13, "vlatualizado"), col("VlArrecadado", V, 13, "vlarrecadado"));
constexpr auto kREC11 =
    campos(fixo("tipoRegistro", N, 2, "11"), col("CodOrgao", N, 2, "codorgao"), col("Rubrica", N, 9, "rubrica"),
           arg("fonteRecurso", N, 3, 0), col("VlPrevisto", V, 13, "vlprevisto"),
           col("VlAtualizado", V, 13, "vlatualizado"), col("VlArrecadado", V, 13, "vlarrecadado"), brancos(97));
constexpr auto kREC12 =
    campos(fixo("tipoRegistro", N, 2, "12"), col("CodOrgao", N, 2, "codorgao"), col("Rubrica", N, 9, "rubrica"),
           arg("fonteRecurso", N, 3, 0), col("vingrupo", N, 3, "vingrupo"),
           col("VlArrecadado", V, 13, "vlarrecadado"), brancos(120));
static_assert(largura(kREC10) + 6 == linhaBalanco2018("REC"));
static_assert(largura(kREC11) + 6 == linhaBalanco2018("REC"));
static_assert(largura(kREC12) + 6 == linhaBalanco2018("REC"));

enum class Nivel { Rubrica, Fonte, Detalhe };

// The extra grouping columns of a level, read from the sheet `alias` and named
// fongrupo, foncodigo, vingrupo (select list); nomesNivel: the same columns
// without alias (grouping).
Consulta colunasNivel(Nivel nivel, const QString& alias) {
    Consulta q;
    if (nivel == Nivel::Rubrica)
        return q;
    q << ", " << nomeSql(alias) << ".fongrupo as fongrupo, " << nomeSql(alias) << ".foncodigo as foncodigo";
    if (nivel == Nivel::Detalhe)
        q << ", " << nomeSql(alias) << ".vingrupo as vingrupo";
    return q;
}
Consulta nomesNivel(Nivel nivel, const QString& alias) {
    Consulta q;
    if (nivel == Nivel::Rubrica)
        return q;
    q << ", " << nomeSql(alias) << ".fongrupo, " << nomeSql(alias) << ".foncodigo";
    if (nivel == Nivel::Detalhe)
        q << ", " << nomeSql(alias) << ".vingrupo";
    return q;
}
// The join of a row `m` with an aggregate `p` on the level's columns (a
// missing source matches a missing source).
Consulta juncaoNivel(Nivel nivel, const QString& p, const QString& m) {
    Consulta q;
    if (nivel == Nivel::Rubrica)
        return q;
    q << " and " << nomeSql(p) << ".fongrupo is not distinct from " << nomeSql(m) << ".fongrupo and " << nomeSql(p)
      << ".foncodigo is not distinct from " << nomeSql(m) << ".foncodigo";
    if (nivel == Nivel::Detalhe)
        q << " and " << nomeSql(p) << ".vingrupo is not distinct from " << nomeSql(m) << ".vingrupo";
    return q;
}

// Changes (`tabela` recalp, column valor) or collections (receit, varec) of
// the year per organ code and rubric of their sheet y, and per the level's
// columns of the sheet.
Consulta somaPorRubrica(const ContextoExecucao& ctx, Nivel nivel, bool arrecadacao) {
    Consulta q("select t.codaudesp as o, substring(x.codre_origem from 1 for 11) as rub");
    q << colunasNivel(nivel, QStringLiteral("y"));
    q << (arrecadacao ? LiteralSql(", sum(z.varec) as valor from receit z ")
                      : LiteralSql(", sum(z.valor) as valor from recalp z "))
      << "join recdis y on y.ficha = z.ficha join tabempresa t on t.empresa = y.empresa "
         "join rectab x on x.codre = y.codre where z.dtlan between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimExercicio())
      << " group by t.codaudesp, substring(x.codre_origem from 1 for 11)" << nomesNivel(nivel, QStringLiteral("y"));
    return q;
}
// Changes or collections of the year held against a deduction (FICHA_DEDUZ /
// FICHADEDUZ), per organ code, deduction, revenue code of the sheet and the
// level's columns of the sheet.
Consulta somaPorDeducao(const ContextoExecucao& ctx, Nivel nivel, bool arrecadacao) {
    Consulta q("select t.codaudesp as o, y.codre");
    q << colunasNivel(nivel, QStringLiteral("y"));
    q << (arrecadacao ? LiteralSql(", z.fichadeduz as fd, sum(z.varec) as valor from receit z ")
                      : LiteralSql(", z.ficha_deduz as fd, sum(z.valor) as valor from recalp z "))
      << "join recdis y on y.ficha = z.ficha join tabempresa t on t.empresa = y.empresa where "
      << (arrecadacao ? LiteralSql("z.fichadeduz") : LiteralSql("z.ficha_deduz"))
      << " is not null and z.dtlan between " << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimExercicio())
      << " group by t.codaudesp, y.codre" << nomesNivel(nivel, QStringLiteral("y")) << ", "
      << (arrecadacao ? LiteralSql("z.fichadeduz") : LiteralSql("z.ficha_deduz"));
    return q;
}

// The sheets of the budget (EXTRA 'N') of the run's entities coded "9" or not,
// grouped by organ code, rubric, its name and the level's columns, with their
// estimate; the deductions' amounts are negated.
Consulta orcamento(const ContextoExecucao& ctx, Nivel nivel, bool deducao) {
    Consulta q("select m.o as codorgao, m.rub as rubrica, m.nome as especificacao, "
               "cast(null as varchar(25)) as coddeducao");
    q << nomesNivel(nivel, QStringLiteral("m"));
    if (deducao)
        q << ", -m.previsto as vlprevisto, -m.previsto - coalesce(p.valor, 0) as vlatualizado, "
             "-coalesce(r.valor, 0) as vlarrecadado ";
    else
        q << ", m.previsto as vlprevisto, m.previsto + coalesce(p.valor, 0) as vlatualizado, "
             "coalesce(r.valor, 0) as vlarrecadado ";
    q << "from (select c.codaudesp as o, substring(e.codre_origem from 1 for 11) as rub, f.nomre as nome"
      << colunasNivel(nivel, QStringLiteral("a"))
      << ", sum(a.totor) as previsto from recdis a join tabempresa c on c.empresa = a.empresa "
         "join rectab e on e.codre = a.codre join rectab f on f.codre = e.codre_origem where a.extra = 'N' and "
      << (deducao ? LiteralSql("a.codre like '9%' and a.codre not like '95%'") : LiteralSql("a.codre not like '9%'"))
      << " and a.empresa " << emLista(ctx.entidades)
      << " group by c.codaudesp, substring(e.codre_origem from 1 for 11), f.nomre" << nomesNivel(nivel, QStringLiteral("a"))
      << ") m left join alt p on p.o = m.o and p.rub = m.rub" << juncaoNivel(nivel, QStringLiteral("p"), QStringLiteral("m"))
      << " left join arr r on r.o = m.o and r.rub = m.rub" << juncaoNivel(nivel, QStringLiteral("r"), QStringLiteral("m"));
    return q;
}

// The rubrics of a level with their estimate, updated estimate and collection
// of the year, only those with something collected.
Consulta receitas(const ContextoExecucao& ctx, Nivel nivel) {
    Consulta q("with alt as (");
    q << somaPorRubrica(ctx, nivel, false) << "), arr as (" << somaPorRubrica(ctx, nivel, true)
      << "), altded as (" << somaPorDeducao(ctx, nivel, false) << "), arrded as (" << somaPorDeducao(ctx, nivel, true)
      // Each deduction once per organ code, revenue code and sheet number.
      << "), ded as (select c.codaudesp as o, a.cod_tce as rub, a.codre_ref, a.ficha"
      << colunasNivel(nivel, QStringLiteral("b"))
      << ", sum(a.valor) as valor from recorc_deducoes a join recdis b on b.codre = a.codre_ref "
         "join tabempresa c on c.empresa = b.empresa join rectab e on e.codre = a.codre "
         "where a.codre_ref like '95%' and b.empresa "
      << emLista(ctx.entidades) << " group by c.codaudesp, a.cod_tce, a.codre_ref, a.ficha"
      << nomesNivel(nivel, QStringLiteral("b"))
      << ") select * from (select m.o as codorgao, m.rub as rubrica, cast(null as varchar(200)) as especificacao, "
         "m.rub as coddeducao"
      << nomesNivel(nivel, QStringLiteral("m"))
      << ", sum(-m.valor) as vlprevisto, sum(-m.valor - coalesce(p.valor, 0)) as vlatualizado, "
         "sum(-coalesce(r.valor, 0)) as vlarrecadado from ded m left join altded p on p.o = m.o and "
         "p.fd = m.ficha and p.codre = m.codre_ref"
      << juncaoNivel(nivel, QStringLiteral("p"), QStringLiteral("m"))
      << " left join arrded r on r.o = m.o and r.fd = m.ficha and r.codre = m.codre_ref"
      << juncaoNivel(nivel, QStringLiteral("r"), QStringLiteral("m")) << " group by m.o, m.rub"
      << nomesNivel(nivel, QStringLiteral("m")) << " union all " << orcamento(ctx, nivel, false) << " union all "
      << orcamento(ctx, nivel, true) << ") x where x.vlarrecadado <> 0 order by x.codorgao, x.rubrica";
    if (nivel != Nivel::Rubrica)
        q << ", x.fongrupo, x.foncodigo";
    if (nivel == Nivel::Detalhe)
        q << ", x.vingrupo";
    return q;
}

// The fund source as stored: the group followed by the code.
quarv::db::Value fonte(const std::vector<quarv::db::Value>& linha, int grupo) {
    return quarv::db::val(texto(linha[std::size_t(grupo)]) + texto(linha[std::size_t(grupo) + 1]));
}

}  // namespace

void quarv::gen::escreverREC_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "REC");
    const auto mestre = g.Abrir(receitas(g.contexto(), Nivel::Rubrica));
    const auto fontes = g.Abrir(receitas(g.contexto(), Nivel::Fonte));
    const auto detalhes = g.Abrir(receitas(g.contexto(), Nivel::Detalhe));
    using quarv::db::IndiceChave;
    const QStringList chaveRubrica{QStringLiteral("codorgao"), QStringLiteral("rubrica")};
    const QStringList chaveFonte = chaveRubrica + QStringList{QStringLiteral("fongrupo"), QStringLiteral("foncodigo")};
    const IndiceChave fontesDaRubrica(fontes, chaveRubrica, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave detalhesDaFonte(detalhes, chaveFonte, IndiceChave::Nulos::IguaisEntreSi);
    const RegistroVinculado r10(kREC10, mestre), r11(kREC11, fontes), r12(kREC12, detalhes);
    const int especificacao = posicaoColuna(mestre, "especificacao");
    const int deducao = posicaoColuna(mestre, "coddeducao");
    const int grupo11 = posicaoColuna(fontes, "fongrupo");
    const int grupo12 = posicaoColuna(detalhes, "fongrupo");
    // Organ and rubric come first in each query; the fund source's group and
    // code are adjacent.
    for (const auto& rubrica : Linhas{mestre}) {
        const QString nome = quarv::db::isNull(rubrica[std::size_t(deducao)])
                                                      ? texto(rubrica[std::size_t(especificacao)])
                                                      : NomesDeducoes().value(texto(rubrica[std::size_t(deducao)]));
        g.motor().grava(r10, rubrica, {quarv::db::val(nome)});
        for (int i : fontesDaRubrica.linhas({rubrica[0], rubrica[1]})) {
            const auto& f = fontes.physicalRow(i);
            g.motor().grava(r11, f, {fonte(f, grupo11)});
            std::vector<quarv::db::Value> k{f[0], f[1], f[std::size_t(grupo11)], f[std::size_t(grupo11) + 1]};
            for (int j : detalhesDaFonte.linhas(k)) {
                const auto& d = detalhes.physicalRow(j);
                g.motor().grava(r12, d, {fonte(d, grupo12)});
            }
        }
    }
    g.Fechar_Arquivo();
}
