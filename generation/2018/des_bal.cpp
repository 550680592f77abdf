// DES of the balance run: the year's expense execution per program action and
// budget unit (record 10), element of expense (11), fund source (12) and, from
// the commitments, source detail (13) (DES + YYYY + ".txt", 407 characters,
// trailer of 399 blanks).
//
// A record is one budget unit's group of budget lines. Its appropriation
// (vlOrcado), authorised amount (vlAutorizado) and, in record 13, commitments
// (vlEmpenhado) are the unit's own; every other amount is summed over the
// budget lines of the organ with the same function, subfunction, program and
// action (and expense nature, fund source and source detail at the lower
// levels), whatever their unit and whether budgeted or extra. Each
// appropriation is summed once, however many changes its line has.
//
// The lower records are found by the written classification, not by the
// budget unit: two units of an organ with the same classification list each
// other's 11, 12 and 13 records under their own, and the fund sources (12) of
// an element are looked up without the nature of the action.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

constexpr auto kAcao = campos(col("CodPrograma", N, 4, "codprograma"), col("CodOrgao", N, 2, "codorgao"),
                              col("CodUnidade", N, 2, "codunidade"), col("CodFuncao", N, 2, "codfuncao"),
                              col("CodSubFuncao", N, 3, "codsubfuncao"), col("naturezaAcao", N, 1, "naturezaacao"),
                              col("nroProjativ", N, 3, "nroprojativ"));
constexpr auto kOrcamento =
    campos(col("vlOrcado", V, 13, "vlorcado"), col("vlsuplementacao", V, 13, "vlsuplementacao"),
           col("vlReducao", V, 13, "vlreducao"), col("vlCreditoEsp", V, 13, "vlcreditoesp"),
           col("vlCreditoExtraordinario", V, 13, "vlcreditoextraordinario"), fixo("vlLimitacaoEmpenho", V, 13, "0"),
           fixo("vlReversaoLimitacaoEmpenho", V, 13, "0"), fixo("vlCorrecaoOrcamento", V, 13, "0"),
           fixo("vlAnulacaoRealocacao", V, 13, "0"), col("vlTransposicaoRecurso", V, 13, "vltransposicaorecurso"),
           col("vlAutorizado", V, 13, "vlautorizado"));
constexpr auto kExecucao = campos(col("vlEmpenhado", V, 13, "vlempenhado"), col("vlLiquidado", V, 13, "vlliquidado"),
                                  col("vlPago", V, 13, "vlpago"));
constexpr auto kElemento = campos(col("ElementoDespesa", N, 6, "elementodespesa"));

constexpr auto kDES10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kAcao,
                               campos(col("descProjAtiv", S, 200, "descprojativ")), kOrcamento, campos(brancos(39)));
constexpr auto kDES11 =
    juntar(campos(fixo("tipoRegistro", N, 2, "11")), kAcao, kElemento, kOrcamento, kExecucao, campos(brancos(194)));
constexpr auto kDES12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kAcao, kElemento,
                               campos(arg("fonteRecurso", N, 3, 0)), kOrcamento, kExecucao, campos(brancos(191)));
constexpr auto kDES13 = juntar(campos(fixo("tipoRegistro", N, 2, "13")), kAcao, kElemento,
                               campos(arg("fonteRecurso", N, 3, 0), col("detFonteRecurso", N, 3, "detfonterecurso")),
                               kExecucao, campos(brancos(331)));
static_assert(largura(kDES10) + 6 == linhaBalanco2018("DES"));
static_assert(largura(kDES11) + 6 == linhaBalanco2018("DES"));
static_assert(largura(kDES12) + 6 == linhaBalanco2018("DES"));
static_assert(largura(kDES13) + 6 == linhaBalanco2018("DES"));

enum class Nivel { Acao, Elemento, Fonte };

// The hidden key of a record (entity, budget unit and action as stored) and
// the written classification, from the budget line `c` and its entity `d`.
Consulta colunasAcao() {
    return Consulta(
        "c.empresa, c.codlo, c.projativ, c.programa as codprograma, d.codaudesp as codorgao, "
        "d.cod_unid as codunidade, c.funcao as codfuncao, c.subfuncao as codsubfuncao, "
        "substring(c.projativ from 1 for 1) as naturezaacao, substring(c.projativ from 2 for 4) "
        "as nroprojativ");
}
Consulta grupoAcao() {
    return Consulta("c.empresa, c.codlo, c.projativ, c.programa, d.codaudesp, d.cod_unid, c.funcao, c.subfuncao");
}
// 1 for a budget line written in the file: of the run's entities, with its
// budget unit registered (and budgeted, below the action); 0 for the other
// lines of the database, which only add to the amounts of the classification.
Consulta escrita(const ContextoExecucao& ctx, Nivel nivel) {
    Consulta q("case when c.empresa ");
    q << emLista(ctx.entidades) << " and exists (select 1 from tabunidade e where e.codlo = c.codlo)";
    if (nivel != Nivel::Acao)
        q << " and c.extra = 'N'";
    q << " then 1 else 0 end";
    return q;
}
// The budget lines of the organs of the run's entities: those written and
// those that add to their classification.
Consulta linhasDosOrgaos(const ContextoExecucao& ctx) {
    Consulta q(
        " where c.empresa in (select o.empresa from tabempresa o where o.codaudesp in "
        "(select r.codaudesp from tabempresa r where r.empresa ");
    q << emLista(ctx.entidades) << "))";
    return q;
}
// A sum over the records of the organ with the same classification (organ,
// function, subfunction, program and action, then the expense nature and the
// fund source at the lower levels, then the source detail), none where a part
// of the classification is missing.
Consulta somaOrgao(LiteralSql coluna, Nivel nivel, bool detalhe = false) {
    Consulta q(
        "case when o.codorgao is null or o.codfuncao is null or o.codsubfuncao is null or "
        "o.codprograma is null or o.projativ is null");
    Consulta particao("o.codorgao, o.codfuncao, o.codsubfuncao, o.codprograma, o.projativ");
    if (nivel != Nivel::Acao) {
        q << " or o.catec is null";
        particao << ", o.catec";
    }
    if (nivel == Nivel::Fonte) {
        q << " or o.fongrupo is null or o.foncodigo is null";
        particao << ", o.fongrupo, o.foncodigo";
    }
    if (detalhe) {
        q << " or o.detfonterecurso is null";
        particao << ", o.detfonterecurso";
    }
    q << " then 0 else coalesce(sum(o." << coluna << ") over (partition by " << particao << "), 0) end";
    return q;
}

// Records 10 to 12. The changes and execution of each budget line are summed
// per line first (through the index of its own rows: never a whole table
// summed again per line), then per budget unit and classification (`uni`,
// with the unit's appropriation), every line of the database; the amounts of
// the organ's classification are window sums over those groups, and only the
// groups of written lines are kept.
Consulta orcamento(const ContextoExecucao& ctx, Nivel nivel) {
    Consulta q("with lin as (select c.*, coalesce(trim(c.credito), '') as tipocredito, ");
    q << escrita(ctx, nivel)
      << " as escrita, "
         "(select sum(z.valor) from desald z where z.ficha = c.ficha) as alt_total, "
         "(select sum(case when z.valor > 0 and z.ie < 8 then z.valor else 0 end) from desald z "
         "where z.ficha = c.ficha) as alt_positivas, "
         "(select sum(case when z.valor < 0 and z.ie < 8 then z.valor else 0 end) from desald z "
         "where z.ficha = c.ficha) as alt_negativas, "
         "(select sum(case when z.ie < 8 then z.valor else 0 end) from desald z "
         "where z.ficha = c.ficha) as alt_creditos, "
         "(select sum(case when z.valor <> 0 and z.ie >= 8 then z.valor else 0 end) from desald z "
         "where z.ficha = c.ficha) as alt_transposicao";
    if (nivel != Nivel::Acao)
        q << ", (select sum(f.vadem) from despes f where f.ficha = c.ficha) as exe_empenhado, "
             "(select sum(v.vadem) from despes f join viewliq v on v.pkemp = f.pkemp where f.ficha = c.ficha) "
             "as exe_liquidado, "
             "(select sum(r.valor) from despes f join rateio_pagamento r on r.pkemp = f.pkemp "
             "where f.ficha = c.ficha) as exe_pago";
    // The kind of credit of a line: 'OR', 'ES', 'EX' or none. An action
    // without a name is not written.
    q << " from desdis c" << linhasDosOrgaos(ctx) << "), uni as (select " << colunasAcao();
    if (nivel == Nivel::Acao)
        q << ", t.nome as descprojativ, case when t.projativ is null then 0 else c.escrita end as escrita";
    else
        q << ", c.categoria || c.grupo || c.modalidade || c.elemento as elementodespesa, c.catec, c.escrita";
    if (nivel == Nivel::Fonte)
        q << ", c.fongrupo, c.foncodigo";
    q << ", cast(coalesce(sum(c.dotac), 0) as numeric(18,2)) as vlorcado, "
         "cast(coalesce(sum(c.dotac), 0) + coalesce(sum(c.alt_total), 0) as numeric(18,2)) as vlautorizado, "
         "sum(case when c.dotac >= 0 and c.tipocredito in ('', 'OR') then c.alt_positivas end) as suplementacao, "
         "-sum(case when c.dotac >= 0 and c.tipocredito in ('', 'OR') then c.alt_negativas end) as reducao, "
         "sum(case when c.dotac = 0 and c.tipocredito in ('', 'ES') then c.alt_creditos end) as creditoesp, "
         "sum(case when c.dotac = 0 and c.tipocredito in ('', 'EX') then c.alt_creditos end) as creditoextra, "
         "sum(c.alt_transposicao) as transposicao";
    if (nivel != Nivel::Acao)
        q << ", sum(c.exe_empenhado) as empenhado, sum(c.exe_liquidado) as liquidado, sum(c.exe_pago) as pago";
    q << " from lin c join tabempresa d on d.empresa = c.empresa";
    if (nivel == Nivel::Acao)
        q << " left join tabprojativ t on t.projativ = c.projativ";
    q << " group by " << grupoAcao();
    if (nivel == Nivel::Acao)
        q << ", t.projativ, t.nome";
    else
        q << ", c.categoria || c.grupo || c.modalidade || c.elemento, c.catec";
    if (nivel == Nivel::Fonte)
        q << ", c.fongrupo, c.foncodigo";
    q << ", c.escrita), org as (select o.*, cast(" << somaOrgao("suplementacao", nivel)
      << " as numeric(18,2)) as vlsuplementacao, cast(" << somaOrgao("reducao", nivel)
      << " as numeric(18,2)) as vlreducao, cast(" << somaOrgao("creditoesp", nivel)
      << " as numeric(18,2)) as vlcreditoesp, cast(" << somaOrgao("creditoextra", nivel)
      << " as numeric(18,2)) as vlcreditoextraordinario, cast(" << somaOrgao("transposicao", nivel)
      << " as numeric(18,2)) as vltransposicaorecurso";
    if (nivel != Nivel::Acao)
        q << ", cast(" << somaOrgao("empenhado", nivel) << " as numeric(18,2)) as vlempenhado, cast("
          << somaOrgao("liquidado", nivel) << " as numeric(18,2)) as vlliquidado, cast(" << somaOrgao("pago", nivel)
          << " as numeric(18,2)) as vlpago";
    q << " from uni o) select * from org o where o.escrita = 1 "
         "order by o.codorgao, o.codunidade, o.nroprojativ, o.naturezaacao, o.codprograma, o.codfuncao, "
         "o.codsubfuncao, o.codlo";
    if (nivel != Nivel::Acao)
        q << ", o.elementodespesa, o.catec";
    if (nivel == Nivel::Fonte)
        q << ", o.fongrupo, o.foncodigo";
    return q;
}

// Record 13: the unit's commitments per element of the commitment and source
// detail; their liquidations and payments (each commitment's through the
// index of its own rows) over the commitments of the same source detail on
// the budget lines of the organ with the same classification, expense nature
// and fund source.
Consulta detalhesFonte(const ContextoExecucao& ctx) {
    Consulta q(
        "with emp as (select f.ficha, f.vingrupo, f.vadem, "
        "f.categoria || f.grupo || f.modalidade || f.elemento as elemento, "
        "(select sum(v.vadem) from viewliq v where v.pkemp = f.pkemp) as liquidado, "
        "(select sum(r.valor) from rateio_pagamento r where r.pkemp = f.pkemp) as pago from despes f), "
        "lin as (select c.*, ");
    q << escrita(ctx, Nivel::Fonte) << " as escrita from desdis c" << linhasDosOrgaos(ctx) << "), uni as (select "
      << colunasAcao()
      << ", f.elemento as elementodespesa, c.catec, c.fongrupo, c.foncodigo, f.vingrupo as detfonterecurso, "
         "c.escrita, cast(coalesce(sum(f.vadem), 0) as numeric(18,2)) as vlempenhado, "
         "sum(f.liquidado) as liquidado, sum(f.pago) as pago "
         "from lin c join emp f on f.ficha = c.ficha join tabempresa d on d.empresa = c.empresa group by "
      << grupoAcao()
      << ", f.elemento, c.catec, c.fongrupo, c.foncodigo, f.vingrupo, c.escrita), org as (select o.*, cast("
      << somaOrgao("liquidado", Nivel::Fonte, true) << " as numeric(18,2)) as vlliquidado, cast("
      << somaOrgao("pago", Nivel::Fonte, true)
      << " as numeric(18,2)) as vlpago from uni o) select * from org o where o.escrita = 1 "
         "order by o.codorgao, o.codunidade, o.nroprojativ, o.naturezaacao, o.codprograma, o.codfuncao, "
         "o.codsubfuncao, o.codlo, o.elementodespesa, o.catec, o.fongrupo, o.foncodigo, o.detfonterecurso";
    return q;
}

// The fund source of records 12 and 13: the group as a whole number followed
// by the code in two digits (a text that is not a number is written as it is).
quarv::db::Value fonte(const std::vector<quarv::db::Value>& linha, int grupo) {
    const QString g = texto(linha[std::size_t(grupo)]).trimmed();
    const QString c = texto(linha[std::size_t(grupo) + 1]).trimmed();
    bool okG = false, okC = false;
    const qlonglong ng = g.toLongLong(&okG);
    const qlonglong nc = c.toLongLong(&okC);
    const QString grupoTexto = okG ? QString::number(ng) : g;
    const QString codigoTexto =
        okC ? QString::number(nc).rightJustified(2, QLatin1Char('0')) : (c.isEmpty() ? QStringLiteral("00") : c);
    return quarv::db::val((g.isEmpty() ? QStringLiteral("0") : grupoTexto) + codigoTexto);
}

// The values of a row's columns `posicoes`.
std::vector<quarv::db::Value> chave(const std::vector<quarv::db::Value>& linha, const std::vector<int>& posicoes) {
    std::vector<quarv::db::Value> k;
    k.reserve(posicoes.size());
    for (int p : posicoes)
        k.push_back(linha[std::size_t(p)]);
    return k;
}
std::vector<int> posicoes(const quarv::db::DataSet& resultado, const QStringList& colunas) {
    std::vector<int> p;
    for (const QString& c : colunas)
        p.push_back(posicaoColuna(resultado, c.toLatin1().constData()));
    return p;
}

}  // namespace

void quarv::gen::escreverDES_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "DES");
    const auto acoes = g.Abrir(orcamento(g.contexto(), Nivel::Acao));
    const auto elementos = g.Abrir(orcamento(g.contexto(), Nivel::Elemento));
    const auto fontes = g.Abrir(orcamento(g.contexto(), Nivel::Fonte));
    const auto detalhes = g.Abrir(detalhesFonte(g.contexto()));
    using quarv::db::IndiceChave;
    // The elements of an action by its written classification; the fund
    // sources of an element without the nature of the action; the source
    // details of a fund source by all of them.
    const QStringList chaveAcao{QStringLiteral("codprograma"),
                                QStringLiteral("codorgao"),
                                QStringLiteral("codunidade"),
                                QStringLiteral("codfuncao"),
                                QStringLiteral("codsubfuncao"),
                                QStringLiteral("naturezaacao"),
                                QStringLiteral("nroprojativ")};
    QStringList chaveElemento = chaveAcao;
    chaveElemento.removeOne(QStringLiteral("naturezaacao"));
    chaveElemento << QStringLiteral("elementodespesa");
    const QStringList chaveFonte =
        chaveAcao +
        QStringList{QStringLiteral("elementodespesa"), QStringLiteral("fongrupo"), QStringLiteral("foncodigo")};
    const IndiceChave elementosDaAcao(elementos, chaveAcao, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave fontesDoElemento(fontes, chaveElemento, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave detalhesDaFonte(detalhes, chaveFonte, IndiceChave::Nulos::IguaisEntreSi);
    const RegistroVinculado r10(kDES10, acoes), r11(kDES11, elementos), r12(kDES12, fontes), r13(kDES13, detalhes);
    const std::vector<int> chave10 = posicoes(acoes, chaveAcao);
    const std::vector<int> chave11 = posicoes(elementos, chaveElemento);
    const std::vector<int> chave12 = posicoes(fontes, chaveFonte);
    const int grupo12 = posicaoColuna(fontes, "fongrupo");
    const int grupo13 = posicaoColuna(detalhes, "fongrupo");
    for (const auto& acao : Linhas{acoes}) {
        g.motor().grava(r10, acao);
        for (int i : elementosDaAcao.linhas(chave(acao, chave10))) {
            const auto& e = elementos.physicalRow(i);
            g.motor().grava(r11, e);
            for (int j : fontesDoElemento.linhas(chave(e, chave11))) {
                const auto& f = fontes.physicalRow(j);
                g.motor().grava(r12, f, {fonte(f, grupo12)});
                for (int d : detalhesDaFonte.linhas(chave(f, chave12))) {
                    const auto& det = detalhes.physicalRow(d);
                    g.motor().grava(r13, det, {fonte(det, grupo13)});
                }
            }
        }
    }
    g.Fechar_Arquivo();
}
