// DES of the balance run: the year's expense execution per program action and
// budget unit (record 10), element of expense (11), fund source (12) and, from
// the commitments, source detail (13) (DES + YYYY + ".txt", 407 characters,
// trailer of 399 blanks).
//
// Every amount is summed once, under the budget line (and so the budget unit)
// it belongs to: the budget changes per line before the grouping, the
// liquidations and payments per commitment. Two budget units of an entity with
// the same program classification are two records, each with its own amounts.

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
constexpr auto kOrcamento = campos(
    col("vlOrcado", V, 13, "vlorcado"), col("vlsuplementacao", V, 13, "vlsuplementacao"),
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
    return Consulta("c.empresa, c.codlo, c.projativ, c.programa as codprograma, d.codaudesp as codorgao, "
                    "d.cod_unid as codunidade, c.funcao as codfuncao, c.subfuncao as codsubfuncao, "
                    "substring(c.projativ from 1 for 1) as naturezaacao, substring(c.projativ from 2 for 4) "
                    "as nroprojativ");
}
Consulta grupoAcao() {
    return Consulta("c.empresa, c.codlo, c.projativ, c.programa, d.codaudesp, d.cod_unid, c.funcao, c.subfuncao");
}
// Budget lines of the run's entities whose budget unit is registered.
Consulta linhasDaEntidade(const ContextoExecucao& ctx) {
    Consulta q(" where c.empresa ");
    q << emLista(ctx.entidades) << " and exists (select 1 from tabunidade e where e.codlo = c.codlo)";
    return q;
}

// Records 10 to 12: the budget lines grouped by the level. The changes of a
// line are summed per kind before the grouping, so that neither the
// appropriation nor a change is counted more than once. Each line's sums are
// read through the index of its own rows (changes, commitments, and their
// liquidations and payments): never a whole table summed again per line.
Consulta orcamento(const ContextoExecucao& ctx, Nivel nivel) {
    Consulta q("with lin as (select c.*, coalesce(trim(c.credito), '') as tipocredito, "
               "(select sum(z.valor) from desald z where z.ficha = c.ficha) as alt_total, "
               "(select sum(case when z.valor > 0 and z.ie < 8 then z.valor else 0 end) from desald z "
               "where z.ficha = c.ficha) as alt_positivas, "
               "(select sum(case when z.valor < 0 and z.ie < 8 then z.valor else 0 end) from desald z "
               "where z.ficha = c.ficha) as alt_negativas, "
               "(select sum(case when z.ie < 8 then z.valor else 0 end) from desald z "
               "where z.ficha = c.ficha) as alt_creditos, "
               "(select sum(case when z.valor <> 0 and z.ie >= 8 then z.valor else 0 end) from desald z "
               "where z.ficha = c.ficha) as alt_transposicao");
    if (nivel != Nivel::Acao)
        q << ", (select sum(f.vadem) from despes f where f.ficha = c.ficha) as exe_empenhado, "
             "(select sum(v.vadem) from despes f join viewliq v on v.pkemp = f.pkemp where f.ficha = c.ficha) "
             "as exe_liquidado, "
             "(select sum(r.valor) from despes f join rateio_pagamento r on r.pkemp = f.pkemp "
             "where f.ficha = c.ficha) as exe_pago";
    // The kind of credit of a line: 'OR', 'ES', 'EX' or none.
    q << " from desdis c) select " << colunasAcao();
    if (nivel == Nivel::Acao)
        q << ", t.nome as descprojativ";
    else
        q << ", c.categoria || c.grupo || c.modalidade || c.elemento as elementodespesa";
    if (nivel == Nivel::Fonte)
        q << ", c.fongrupo, c.foncodigo";
    q << ", cast(coalesce(sum(c.dotac), 0) as numeric(18,2)) as vlorcado, "
         "cast(coalesce(sum(case when c.dotac >= 0 and c.tipocredito in ('', 'OR') then c.alt_positivas end), 0) "
         "as numeric(18,2)) as vlsuplementacao, "
         "cast(-coalesce(sum(case when c.dotac >= 0 and c.tipocredito in ('', 'OR') then c.alt_negativas end), 0) "
         "as numeric(18,2)) as vlreducao, "
         "cast(coalesce(sum(case when c.dotac = 0 and c.tipocredito in ('', 'ES') then c.alt_creditos end), 0) "
         "as numeric(18,2)) as vlcreditoesp, "
         "cast(coalesce(sum(case when c.dotac = 0 and c.tipocredito in ('', 'EX') then c.alt_creditos end), 0) "
         "as numeric(18,2)) as vlcreditoextraordinario, "
         "cast(coalesce(sum(c.alt_transposicao), 0) as numeric(18,2)) as vltransposicaorecurso, "
         "cast(coalesce(sum(c.dotac), 0) + coalesce(sum(c.alt_total), 0) as numeric(18,2)) as vlautorizado";
    if (nivel != Nivel::Acao)
        q << ", cast(coalesce(sum(c.exe_empenhado), 0) as numeric(18,2)) as vlempenhado, "
             "cast(coalesce(sum(c.exe_liquidado), 0) as numeric(18,2)) as vlliquidado, "
             "cast(coalesce(sum(c.exe_pago), 0) as numeric(18,2)) as vlpago";
    q << " from lin c join tabempresa d on d.empresa = c.empresa";
    if (nivel == Nivel::Acao)
        q << " join tabprojativ t on t.projativ = c.projativ";
    q << linhasDaEntidade(ctx);
    if (nivel != Nivel::Acao)
        q << " and c.extra = 'N'";
    q << " group by " << grupoAcao();
    if (nivel == Nivel::Acao)
        q << ", t.nome";
    else
        q << ", c.categoria || c.grupo || c.modalidade || c.elemento";
    if (nivel == Nivel::Fonte)
        q << ", c.fongrupo, c.foncodigo";
    q << " order by 5, 6, 10, 9, 4, 7, 8, 2";
    if (nivel != Nivel::Acao)
        q << ", 11";
    if (nivel == Nivel::Fonte)
        q << ", 12, 13";
    return q;
}

// Record 13: the commitments of the budget lines per element of the
// commitment and source detail, with their liquidations and payments (each
// commitment's through the index of its own rows).
Consulta detalhesFonte(const ContextoExecucao& ctx) {
    Consulta q("select ");
    q << colunasAcao()
      << ", f.categoria || f.grupo || f.modalidade || f.elemento as elementodespesa, c.fongrupo, c.foncodigo, "
         "f.vingrupo as detfonterecurso, cast(coalesce(sum(f.vadem), 0) as numeric(18,2)) as vlempenhado, "
         "cast(coalesce(sum((select sum(v.vadem) from viewliq v where v.pkemp = f.pkemp)), 0) as numeric(18,2)) "
         "as vlliquidado, "
         "cast(coalesce(sum((select sum(r.valor) from rateio_pagamento r where r.pkemp = f.pkemp)), 0) "
         "as numeric(18,2)) as vlpago "
         "from desdis c join despes f on f.ficha = c.ficha join tabempresa d on d.empresa = c.empresa"
      << linhasDaEntidade(ctx) << " and c.extra = 'N' group by " << grupoAcao()
      << ", f.categoria || f.grupo || f.modalidade || f.elemento, c.fongrupo, c.foncodigo, f.vingrupo "
         "order by 1, 2, 3, 4, 11, 12, 13, 14";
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
    const QString codigoTexto = okC ? QString::number(nc).rightJustified(2, QLatin1Char('0'))
                                    : (c.isEmpty() ? QStringLiteral("00") : c);
    return quarv::db::val((g.isEmpty() ? QStringLiteral("0") : grupoTexto) + codigoTexto);
}

// The first `n` values of a row.
std::vector<quarv::db::Value> chave(const std::vector<quarv::db::Value>& linha, std::size_t n) {
    return {linha.begin(), linha.begin() + std::ptrdiff_t(n)};
}

}  // namespace

void quarv::gen::escreverDES_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "DES");
    const auto acoes = g.Abrir(orcamento(g.contexto(), Nivel::Acao));
    const auto elementos = g.Abrir(orcamento(g.contexto(), Nivel::Elemento));
    const auto fontes = g.Abrir(orcamento(g.contexto(), Nivel::Fonte));
    const auto detalhes = g.Abrir(detalhesFonte(g.contexto()));
    using quarv::db::IndiceChave;
    // Entity, budget unit and action as stored, then the written classification.
    const QStringList chaveAcao{QStringLiteral("empresa"),      QStringLiteral("codlo"),
                                QStringLiteral("projativ"),     QStringLiteral("codprograma"),
                                QStringLiteral("codorgao"),     QStringLiteral("codunidade"),
                                QStringLiteral("codfuncao"),    QStringLiteral("codsubfuncao")};
    const QStringList chaveElemento = chaveAcao + QStringList{QStringLiteral("elementodespesa")};
    const QStringList chaveFonte = chaveElemento + QStringList{QStringLiteral("fongrupo"), QStringLiteral("foncodigo")};
    const IndiceChave elementosDaAcao(elementos, chaveAcao, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave fontesDoElemento(fontes, chaveElemento, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave detalhesDaFonte(detalhes, chaveFonte, IndiceChave::Nulos::IguaisEntreSi);
    const RegistroVinculado r10(kDES10, acoes), r11(kDES11, elementos), r12(kDES12, fontes), r13(kDES13, detalhes);
    const std::size_t nAcao = std::size_t(chaveAcao.size());
    const int grupo12 = posicaoColuna(fontes, "fongrupo");
    const int grupo13 = posicaoColuna(detalhes, "fongrupo");
    // The key columns come first in each query, in the order above, except
    // the element and fund source that follow the action's ten columns.
    const int elemento11 = posicaoColuna(elementos, "elementodespesa");
    const int elemento12 = posicaoColuna(fontes, "elementodespesa");
    for (const auto& acao : Linhas{acoes}) {
        g.motor().grava(r10, acao);
        for (int i : elementosDaAcao.linhas(chave(acao, nAcao))) {
            const auto& e = elementos.physicalRow(i);
            g.motor().grava(r11, e);
            auto k = chave(e, nAcao);
            k.push_back(e[std::size_t(elemento11)]);
            for (int j : fontesDoElemento.linhas(k)) {
                const auto& f = fontes.physicalRow(j);
                g.motor().grava(r12, f, {fonte(f, grupo12)});
                auto k2 = chave(f, nAcao);
                k2.push_back(f[std::size_t(elemento12)]);
                k2.push_back(f[std::size_t(grupo12)]);
                k2.push_back(f[std::size_t(grupo12) + 1]);
                for (int d : detalhesDaFonte.linhas(k2)) {
                    const auto& det = detalhes.physicalRow(d);
                    g.motor().grava(r13, det, {fonte(det, grupo13)});
                }
            }
        }
    }
    g.Fechar_Arquivo();
}
