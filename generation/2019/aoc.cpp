// AOC: the month's alterations of the expense budget: per budget action the
// appropriation before and after the month (10), each alteration with its
// kind (11) and per source of funds (12), then the laws and decrees behind
// them (90 to 94) (AOC + MM + YY + ".txt", 86 characters, trailer of 78
// blanks). Written for a legislative entity (type 1) only; the budget lines of
// every entity are reported.

#include "generation/2019/alteracoesorcamentarias_2019.h"
#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

constexpr auto kAcao = campos(col("CodPrograma", N, 4), col("CodOrgao", N, 2), col("CodUnidade", N, 2),
                              col("CodFuncao", N, 2), col("CodSubFuncao", N, 3), col("NroProjativ", N, 4));
// Values 0 and 1: the appropriation before and after the month.
constexpr auto kAOC10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kAcao,
                               campos(arg("VlSaldoAnt", V, 13, 0), arg("VlSaldoAtual", V, 13, 1), brancos(35)));
// The alteration (value 0: its sequence within its date).
constexpr auto kAlteracao = juntar(kAcao, campos(col("ElementoDespesa", N, 6), col("DtAlteracao", DSBarra, 8),
                                                 arg("nroSequencial", N, 3, 0), col("TipoAlteracao", N, 2)));
constexpr auto kAOC11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kAlteracao,
                               campos(col("VlrAlteracao", V, 13), col("VLSALDOANT", V, 13),
                                      col("VLSALDOATUAL", V, 13), brancos(3)));
constexpr auto kAOC12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kAlteracao,
                               campos(col("FonteRecurso", N, 3), col("VlrAlteracao", V, 13),
                                      col("VLSALDOANT_FONTE", V, 13), col("VLSALDOATUAL_FONTE", V, 13)));
constexpr auto kAOC90 = campos(fixo("tipoRegistro", N, 2, "90"), col("lei", N, 6), col("dtlei", DSBarra, 8),
                               col("valor", V, 13), brancos(51));
// Its filler is made of zeros.
constexpr auto kAOC91 = campos(fixo("tipoRegistro", N, 2, "91"), col("lei", N, 6), col("dtlei", DSBarra, 8),
                               col("valor", V, 13), fixo("brancos", N, 51, ""));
constexpr auto kAOC92 = campos(fixo("tipoRegistro", N, 2, "92"), col("NroLei", N, 6), col("DtLei", DSBarra, 8),
                               col("valor", V, 13), brancos(51));
constexpr auto kAOC93 = campos(fixo("tipoRegistro", N, 2, "93"), col("nroLeiAltPPA", N, 6),
                               col("DtLeiAltPPA", DSBarra, 8), brancos(64));
// Value 0: the decree's number followed by its year's last two digits.
constexpr auto kAOC94 = campos(fixo("tipoRegistro", N, 2, "94"), arg("decreto", N, 6, 0), col("dtlan", DSBarra, 8),
                               col("valor", V, 13), col("tipo_credito", N, 1), brancos(50));
static_assert(largura(kAOC10) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC11) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC12) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC90) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC91) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC92) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC93) + 6 == linhaMensal2019("AOC"));
static_assert(largura(kAOC94) + 6 == linhaMensal2019("AOC"));

// The budget action's key columns of a line `b` (entity c, unit d).
constexpr LiteralSql kChaveAcao = "b.programa as CodPrograma, c.codaudesp as CodOrgao, d.codaudesp as CodUnidade, "
                                  "b.funcao as CodFuncao, b.subfuncao as CodSubFuncao, b.projativ as NroProjativ";
constexpr LiteralSql kLinhas = " from desdis b inner join tabempresa c on c.empresa = b.empresa inner join tabunidade "
                               "d on d.codlo = b.codlo";

// Lines h (entity he, unit hu) of the alteration's line b (entity c, unit d)
// by programme, organ, unit, function, subfunction, action and nature up to
// the modality; with `fonte` also by source of funds and its detail.
Consulta mesmasChaves(bool fonte) {
    Consulta q("h.programa = b.programa and he.codaudesp = c.codaudesp and hu.codaudesp = d.codaudesp and h.funcao "
               "= b.funcao and h.subfuncao = b.subfuncao and h.projativ = b.projativ and h.categoria = b.categoria "
               "and h.grupo = b.grupo and h.modalidade = b.modalidade");
    if (fonte)
        q << " and h.fongrupo = b.fongrupo and h.foncodigo = b.foncodigo and h.vingrupo = b.vingrupo";
    return q;
}

// The appropriation of the alteration's nature (sum of the lines' initial
// appropriations) with the month's alterations numbered up to `ate` ("<" or
// "<=") the alteration a; with `deTodoMes`, every alteration so numbered,
// whatever its month.
Consulta saldo(const ContextoExecucao& ctx, bool fonte, LiteralSql ate, bool deTodoMes) {
    Consulta q("coalesce((select sum(h.dotac) from desdis h inner join tabempresa he on he.empresa = h.empresa inner "
               "join tabunidade hu on hu.codlo = h.codlo where ");
    q << mesmasChaves(fonte)
      << "), 0) + coalesce((select sum(z.valor) from desald z inner join desdis h on h.ficha = z.ficha inner join "
         "tabempresa he on he.empresa = h.empresa inner join tabunidade hu on hu.codlo = h.codlo where "
      << mesmasChaves(fonte) << " and z.nlanc " << ate << " a.nlanc";
    if (!deTodoMes)
        q << " and z.dtlan between " << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes());
    q << "), 0)";
    return q;
}

// The line b had an alteration in an earlier month of the exercise.
Consulta alteracaoAnterior(const ContextoExecucao& ctx) {
    Consulta q("exists (select 1 from desald e where e.ficha = b.ficha and e.dtlan >= ");
    q << valor(ctx.inicioExercicio()) << " and e.dtlan < " << valor(ctx.inicioMes()) << ")";
    return q;
}

Consulta tipoAlteracao(const ContextoExecucao& ctx) {
    Consulta q("case");
    // ie of the alteration, its kind on a line with budget, its kind on a new special line.
    static constexpr LiteralSql tipos[][3] = {{"3", "'1'", "'5'"}, {"2", "'2'", "'6'"}, {"1", "'3'", "'7'"},
                                              {"4", "'4'", "'8'"}};
    for (const auto& t : tipos)
        q << " when ((b.dotac <> 0) or (b.dotac = 0 and b.credito = 'OR')) and a.valor > 0 and a.ie = " << t[0]
          << " then " << t[1];
    for (const auto& t : tipos)
        q << " when (b.dotac = 0 and b.credito = 'ES') and a.valor > 0 and a.ie = " << t[0] << " then case when "
          << alteracaoAnterior(ctx) << " then " << t[1] << " else " << t[2] << " end";
    q << " when a.ie in (1,2,3,4) and a.valor < 0 then '9' when (b.dotac = 0 and b.credito = 'EX') then '11' when "
         "a.ie in (8,9) and a.valor > 0 then '13' when a.ie in (8,9) and a.valor < 0 then '14' end";
    return q;
}

// The month's alterations a of the lines b (extra 'N') that `condicao` keeps.
// With `elementoAteModalidade`, the nature up to the modality, element "00".
Consulta alteracoesDoMes(const ContextoExecucao& ctx, const Consulta& colunas, const Consulta& condicao,
                         bool elementoAteModalidade) {
    Consulta q("select a.nlanc as NroAlteracao, a.dtlan as DtAlteracao, ");
    q << kChaveAcao << ", b.categoria || b.grupo || b.modalidade || "
      << (elementoAteModalidade ? LiteralSql("'00'") : LiteralSql("b.elemento"))
      << " as ElementoDespesa, b.fongrupo || b.foncodigo as FonteRecurso, " << colunas
      << " from desald a inner join desdis b on b.ficha = a.ficha inner join tabempresa c on c.empresa = "
      << "b.empresa inner join tabunidade d on d.codlo = b.codlo where b.extra = 'N' and a.dtlan between "
      << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << condicao << " order by a.dtlan, a.nlanc";
    return q;
}

// A decree c with an alteration z (line y) of the month that `condicao` keeps.
Consulta decretoDoMes(const ContextoExecucao& ctx, LiteralSql condicao) {
    Consulta q("exists (select 1 from desald z inner join desdis y on y.ficha = z.ficha where z.decreto = c.decreto "
               "and z.dtlan between ");
    q << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << condicao << ")";
    return q;
}

// The budget's appropriations times the authorised percentage of the law d.
constexpr LiteralSql kAutorizado = "case when coalesce(d.autperc, 0) = 0 then 0 else cast((select sum(o.dotac) from "
                                   "desorc o) * d.autperc / 100 as numeric(14,2)) end";

}  // namespace

void quarv::gen::escreverAOC(TDmArqs_2019& g) { escreverAlteracoesOrcamentarias(g, VarianteAlteracoesOrcamentarias::exercicio2019()); }

void quarv::gen::escreverAlteracoesOrcamentarias(TDmArqs_2019& g, const VarianteAlteracoesOrcamentarias& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "AOC");
    Consulta tipo("select tipo from tabempresa where empresa ");
    tipo << emLista(g.contexto().entidades);
    if (texto(primeiraLinha(g.Abrir(tipo))[0]) != u"1") {
        g.Fechar_Arquivo();
        return;
    }

    // The budget actions with alterations in the month: their appropriation
    // and their alterations before and up to the month.
    Consulta acoes("select ");
    acoes << kChaveAcao << ", sum(b.dotac) as dotac" << kLinhas << " where b.extra = 'N' group by 1, 2, 3, 4, 5, 6";
    const auto dotacoes = g.Abrir(acoes);
    Consulta m("select ");
    m << kChaveAcao << ", sum(case when a.dtlan < " << valor(g.contexto().inicioMes())
      << " then a.valor else 0 end) as anterior, sum(a.valor) as atual, sum(case when a.dtlan >= "
      << valor(g.contexto().inicioMes())
      << " then 1 else 0 end) as doMes from desald a inner join desdis b on b.ficha = "
      << "a.ficha inner join tabempresa c on c.empresa = b.empresa inner join tabunidade d on d.codlo = b.codlo where "
         "b.extra = 'N' and a.dtlan between "
      << valor(g.contexto().inicioExercicio()) << " and " << valor(g.contexto().fimMes())
      << " group by 1, 2, 3, 4, 5, 6 order by 1, 2, 3, 4, 5, 6";
    const auto mestre = g.Abrir(m);

    Consulta colunas;
    colunas << tipoAlteracao(g.contexto())
            << " as TipoAlteracao, case when a.valor < 0 then a.valor * -1 else a.valor end as VlrAlteracao, "
            << saldo(g.contexto(), false, "<", v.saldoComAlteracoesDeTodoMes) << " as VLSALDOANT, "
            << saldo(g.contexto(), false, "<=", v.saldoComAlteracoesDeTodoMes) << " as VLSALDOATUAL, "
            << saldo(g.contexto(), true, "<", v.saldoComAlteracoesDeTodoMes) << " as VLSALDOANT_FONTE, "
            << saldo(g.contexto(), true, "<=", v.saldoComAlteracoesDeTodoMes) << " as VLSALDOATUAL_FONTE";
    const auto alteracoes = g.Abrir(alteracoesDoMes(g.contexto(), colunas, Consulta(), v.elementoAteModalidade));

    // New-line entries: an alteration of ordinary credit on a line without
    // appropriation whose nature and source have none elsewhere nor an
    // earlier alteration of another decree.
    Consulta novas("'16' as TipoAlteracao, 0 as VlrAlteracao, 0 as VLSALDOANT, 0 as VLSALDOATUAL, 0 as "
                   "VLSALDOANT_FONTE, 0 as VLSALDOATUAL_FONTE");
    Consulta semOutras(" and b.dotac = 0 and b.credito not in ('ES', 'EX') and not exists (select 1 from desdis h "
                       "inner join tabempresa he on he.empresa = h.empresa inner join tabunidade hu on hu.codlo = "
                       "h.codlo where ");
    semOutras << mesmasChaves(true) << " and h.dotac <> 0) and not exists (select 1 from desald x inner join desdis h "
              << "on h.ficha = x.ficha inner join tabempresa he on he.empresa = h.empresa inner join tabunidade hu on "
              << "hu.codlo = h.codlo where " << mesmasChaves(true)
              << " and h.dotac = 0 and x.decreto <> a.decreto and x.dtlan <= a.dtlan)";
    const auto novasLinhas = g.Abrir(alteracoesDoMes(g.contexto(), novas, semOutras, v.elementoAteModalidade));

    const QStringList chave = {QStringLiteral("CodPrograma"), QStringLiteral("CodOrgao"), QStringLiteral("CodUnidade"),
                               QStringLiteral("CodFuncao"), QStringLiteral("CodSubFuncao"), QStringLiteral("NroProjativ")};
    using quarv::db::IndiceChave;
    const IndiceChave dotacaoDa(dotacoes, chave, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave alteracoesDa(alteracoes, chave, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave novasDa(novasLinhas, {QStringLiteral("NroAlteracao")});
    const RegistroVinculado r10(kAOC10, mestre), r11(kAOC11, alteracoes), r12(kAOC12, alteracoes),
        r11n(kAOC11, novasLinhas), r12n(kAOC12, novasLinhas);
    std::vector<int> k;
    for (const QString& c : chave)
        k.push_back(posicaoColuna(mestre, c.toLatin1().constData()));
    const int anterior = posicaoColuna(mestre, "anterior");
    const int atual = posicaoColuna(mestre, "atual");
    const int doMes = posicaoColuna(mestre, "doMes");
    const int dotac = posicaoColuna(dotacoes, "dotac");
    const int data = posicaoColuna(alteracoes, "DtAlteracao");
    const int numero = posicaoColuna(alteracoes, "NroAlteracao");

    // The sequence of an alteration within its date goes on across actions.
    QString dataAnterior;
    int sequencia = 0;
    for (const auto& acao : Linhas{mestre}) {
        if (decimalDe(acao[doMes]).isZero())
            continue;
        std::vector<quarv::db::Value> valores;
        for (int c : k)
            valores.push_back(acao[c]);
        quarv::db::Decimal inicial;
        for (int i : dotacaoDa.linhas(valores))
            inicial += decimalDe(dotacoes.physicalRow(i)[dotac]);
        g.motor().grava(r10,
                        acao,
                        {quarv::db::Value(inicial + decimalDe(acao[anterior])),
                         quarv::db::Value(inicial + decimalDe(acao[atual]))});
        for (int i : alteracoesDa.linhas(valores)) {
            const auto& alteracao = alteracoes.physicalRow(i);
            const QString dia = texto(alteracao[data]);
            sequencia = dia == dataAnterior ? sequencia + 1 : 1;
            dataAnterior = dia;
            const quarv::db::Value seq = QString::number(sequencia);
            for (int n : novasDa.linhas({alteracao[numero]})) {
                g.motor().grava(r11n, novasLinhas.physicalRow(n), {seq});
                g.motor().grava(r12n, novasLinhas.physicalRow(n), {seq});
            }
            g.motor().grava(r11, alteracao, {seq});
            g.motor().grava(r12, alteracao, {seq});
        }
    }

    // The laws and decrees behind the month's alterations.
    Consulta q90("select distinct c.lei, d.dtlei, ");
    q90 << kAutorizado
        << " as valor from caddecreto c inner join autorcam d on cast(d.lei as varchar(20)) = cast(c.lei as "
           "varchar(20)) where c.lei <> (select first 1 z.lei from paramorc z) and "
        << decretoDoMes(g.contexto(), " and (y.dotac <> 0 or y.credito = 'OR') and z.ie in (1,2,3,4)")
        << " order by 1, 2";
    Consulta q91("select distinct c.lei, c.dtlei, coalesce((select sum(z.valor) from desald z inner join desdis y on "
                 "y.ficha = z.ficha where z.decreto = c.decreto and y.dotac = 0 and y.credito = 'ES' and z.valor > "
                 "0), 0) as valor from caddecreto c where c.lei <> (select first 1 z.lei from paramorc z) and ");
    q91 << decretoDoMes(g.contexto(), " and y.dotac = 0 and y.credito = 'ES' and z.ie in (1,2,3,4)")
        << " order by 1, 2";
    Consulta q92("select distinct d.lei as NroLei, d.dtlei as DtLei, ");
    q92 << kAutorizado << " as valor from autorcam d where d.lei_remanejamento = 'S' and exists (select 1 from "
        << "caddecreto c where " << decretoDoMes(g.contexto(), " and z.ie in (8,9)") << ") order by 1, 2";
    Consulta q93("select distinct a.lei as nroLeiAltPPA, a.dtlei as DtLeiAltPPA from ppa_cadastro a inner join "
                 "caddecreto c on c.decreto = a.decreto where a.exercdecreto = (select cadcli.mexer from cadcli) and ");
    q93 << decretoDoMes(g.contexto(), "") << " order by 1, 2";
    Consulta q94("select c.decretonum as decreto, c.dtlan, coalesce((select sum(z.valor) from desald z where "
                 "z.decreto = c.decreto and z.ie in (1,2,3,4) and z.valor > 0), 0) as valor, case");
    static constexpr LiteralSql creditos[][2] = {{"'1'", "((z.dotac <> 0) or (z.dotac = 0 and z.credito = 'OR'))"},
                                       {"'2'", "z.dotac = 0 and z.credito = 'ES'"},
                                       {"'3'", "z.dotac = 0 and z.credito = 'EX'"}};
    for (const auto& cr : creditos)
        q94 << " when exists (select 1 from desald x inner join desdis z on z.ficha = x.ficha where x.decreto = "
               "c.decreto and x.ie in (1,2,3,4) and z.extra = 'N' and "
            << cr[1] << ") then " << cr[0];
    q94 << " end as tipo_credito from caddecreto c where " << decretoDoMes(g.contexto(), " and z.ie in (1,2,3,4)")
        << " order by c.dtlan, c.decretonum";

    for (const auto& [consulta, registro] : {std::pair{&q90, Registro(kAOC90)}, std::pair{&q91, Registro(kAOC91)},
                                             std::pair{&q92, Registro(kAOC92)}, std::pair{&q93, Registro(kAOC93)}}) {
        const auto ds = g.Abrir(*consulta);
        const RegistroVinculado r(registro, ds);
        for (const auto& linha : Linhas{ds})
            g.motor().grava(r, linha);
    }
    const auto decretos = g.Abrir(q94);
    const RegistroVinculado r94(kAOC94, decretos);
    const int decreto = posicaoColuna(decretos, "decreto");
    const int dtlan = posicaoColuna(decretos, "dtlan");
    for (const auto& linha : Linhas{decretos}) {
        const auto* dia = std::get_if<QDate>(&linha[dtlan]);
        g.motor().grava(r94, linha, {texto(linha[decreto]) + (dia ? dia->toString(QStringLiteral("yy")) : QString())});
    }
    g.Fechar_Arquivo();
}
