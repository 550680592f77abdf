// AFR of the balance run: the realisable financial assets (AFR + YYYY +
// ".txt", 303 characters, trailer of 295 blanks): the short-term credits of
// group 113 with the financial indicator that are tied to an extra-budgetary
// line, per entity and account (record 10) and per fund source (record 11),
// with the opening balance, entries, receipts, cancellations, take-overs and
// the current balance of the year's diary.
//
// Each diary row counts once: the extra-budgetary line is a condition, not a
// join that could repeat the row. The "11" records of a "10" are found by its
// entity and account, so an entity without unit code or two accounts with
// the same title still get their own rows.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/disponibilidades_bal.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// (value 0: the exercise)
constexpr auto kChaveAFR = campos(col("CodOrgao", N, 2, "CODORGAO"), col("CodUnidade", N, 2, "CODUNIDADE"),
                                  arg("exercicio", N, 4, 0), col("Especificacao", S, 200, "ESPECIFICACAO"),
                                  col("Tipo", N, 3, "TIPO"));
constexpr auto kValoresAFR = campos(col("saldoAnterior", V, 13, "SALDOANTERIOR"),
                                    col("vlInscricao", V, 13, "VLINSCRICAO"),
                                    col("vlRecebimento", V, 13, "VLRECEBIMENTO"),
                                    col("vlCancelamento", V, 13, "VLCANCELAMENTO"),
                                    col("vlEncampacao", V, 13, "VLENCAMPACAO"),
                                    col("vlSaldoAtual", V, 13, "VLSALDOATUAL"));
constexpr auto kAFR10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kChaveAFR, kValoresAFR, campos(brancos(6)));
// (value 1: the fund source with its detail)
constexpr auto kAFR11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChaveAFR,
                               campos(arg("fonteRecurso", N, 6, 1)), kValoresAFR);
static_assert(largura(kAFR10) + 6 == linhaBalanco2018("AFR"));
static_assert(largura(kAFR11) + 6 == linhaBalanco2018("AFR"));

// The diary's debits less its credits of the rows that meet `condicao`.
Consulta saldo(LiteralSql condicao) {
    Consulta q("cast(sum(case when ");
    q << condicao << " then coalesce(a.debit, 0) else 0 end) - sum(case when " << condicao
      << " then coalesce(a.credi, 0) else 0 end) as numeric(14,2))";
    return q;
}

// The realisable credits per entity and account (porFonte: and fund source).
// The opening balance of a fund source counts the entry kinds 0 and 1, that
// of the account also kind 2.
Consulta creditos(const ContextoExecucao& ctx, bool porFonte) {
    Consulta q("select a.ug as UG, a.balco as BALCO, e.codaudesp as CODORGAO, e.cod_unid as CODUNIDADE, "
               "b.titco as ESPECIFICACAO, "
               "case when e.tipo = 2 then '001' when e.tipo = 16 and e.nome like '%FUNDEB%' then '002' "
               "when e.tipo = 12 then '003' else '9' || lpad(e.empresa, 2, '0') end as TIPO, ");
    if (porFonte)
        q << "a.fongrupo as FONGRUPO, a.foncodigo as FONCODIGO, a.vingrupo as VINGRUPO, ";
    q << saldo(porFonte ? LiteralSql("a.ie in (0, 1)") : LiteralSql("a.ie in (0, 1, 2)"))
      << " as SALDOANTERIOR, "
         "cast(sum(case when a.ie = 4 then a.debit end) as numeric(14,2)) as VLINSCRICAO, "
         "cast(sum(case when a.ie = 4 then a.credi end) as numeric(14,2)) as VLRECEBIMENTO, "
         "cast(sum(case when a.ie not in (0, 1, 2, 4, 33, 34) then a.credi end) as numeric(14,2)) as VLCANCELAMENTO, "
         "cast(sum(case when a.ie not in (0, 1, 2, 4, 33, 34) then a.debit end) as numeric(14,2)) as VLENCAMPACAO, "
      << saldo("1 = 1")
      << " as VLSALDOATUAL "
         "from condia_tce a inner join conpla_tce b on b.balco = a.balco "
         "inner join tabempresa e on e.empresa = a.ug "
         "left join desdis d on d.ficha = a.ficha_des left join recdis g on g.ficha = a.ficha_rec "
         "where a.ug "
      << emLista(ctx.entidades) << " and a.balco like '113%' and "
      << IndicadorDiario(QStringLiteral("a"), QStringLiteral("b"))
      << " = 'F' and exists (select 1 from extra c where (c.extra = d.ficha_extra) or "
         "(c.extra = g.ficha_extra and c.balco_tce = a.balco))";
    if (porFonte)
        q << " group by 1,2,3,4,5,6,7,8,9 order by 1,2,7,8,9";
    else
        q << " group by 1,2,3,4,5,6 order by 1,2";
    return q;
}

}  // namespace

void quarv::gen::escreverAFR_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "AFR");
    const auto mestre = g.Abrir(creditos(g.contexto(), false));
    const auto fontes = g.Abrir(creditos(g.contexto(), true));
    using quarv::db::IndiceChave;
    const IndiceChave fontesDaConta(fontes, {QStringLiteral("UG"), QStringLiteral("BALCO")},
                                    IndiceChave::Nulos::IguaisEntreSi);
    const RegistroVinculado r10(kAFR10, mestre), r11(kAFR11, fontes);
    const auto exercicio = quarv::db::val(g.contexto().exercicio);
    const int grupoF = posicaoColuna(fontes, "FONGRUPO");
    for (const auto& conta : Linhas{mestre}) {
        g.motor().grava(r10, conta, {exercicio});
        for (int i : fontesDaConta.linhas(ChaveInicial(conta, 2))) {
            const auto& fonte = fontes.physicalRow(i);
            g.motor().grava(r11, fonte,
                            {exercicio,
                             quarv::db::val(fonteDetalhada(fonte[grupoF], fonte[grupoF + 1], fonte[grupoF + 2]))});
        }
    }
    g.Fechar_Arquivo();
}
