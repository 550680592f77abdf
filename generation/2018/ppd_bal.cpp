// PPD of the balance run: the consolidated debt of the module's debt register
// (PPD + YYYY + ".txt", 348 characters, trailer of 340 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The fields add up to 342 characters: 230 up to the authorisation date and seven amounts of 16.
// The last number of each arg is its place in the list given to grava: 0 for the year, 1 for the
// current balance.
constexpr auto kPPD10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CODORGAO", N, 2, "codorgao"), col("CODUNIDADE", N, 2, "codunidade"),
    arg("exercicio", N, 4, 0), col("especificacao", S, 200, "especificacao"), col("tipo", N, 2, "tipo"),
    col("nrleiautorizacao", N, 10, "nrleiautorizacao"), col("dtleiautorizacao", DSBarra, 8, "dtleiautorizacao"),
    col("saldoanterior", V, 16, "saldoanterior"), col("vlcontratacao", V, 16, "vlcontratacao"),
    col("vlamortizacao", V, 16, "vlamortizacao"), col("vlcancelamento", V, 16, "vlcancelamento"),
    col("vlencampacao", V, 16, "vlencampacao"), col("vlcorrecao", V, 16, "vlcorrecao"),
    arg("vlsaldoatual", V, 16, 1));
static_assert(largura(kPPD10) + 6 == linhaBalanco2018("PPD"));

}  // namespace

// Writes one record per debt, with its movements summed by type in the query and the closing
// balance worked out here.
void quarv::gen::escreverPPD_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "PPD");
    // A debt without movements in the year is still written while it has an
    // opening balance: its balance is still owed.
    Consulta q("select d.coddic, te.codaudesp as codorgao, te.cod_unid as codunidade, d.descricao as especificacao, "
               "case when d.tplancamento = '04' then '02' else '01' end as tipo, d.lei as nrleiautorizacao, "
               "d.dtlei as dtleiautorizacao, cast(coalesce(d.vlsaldoant, 0) as numeric(14,2)) as saldoanterior, "
               "cast(coalesce(sum(case when x.tpdetalhe = '05' then x.vlrdetalhe end), 0) as numeric(14,2)) "
               "as vlcontratacao, "
               "cast(coalesce(sum(case when x.tpdetalhe = '01' then x.vlrdetalhe end), 0) as numeric(14,2)) "
               "as vlamortizacao, "
               "cast(coalesce(sum(case when x.tpdetalhe = '02' then x.vlrdetalhe end), 0) as numeric(14,2)) "
               "as vlcancelamento, "
               "cast(coalesce(sum(case when x.tpdetalhe = '03' then x.vlrdetalhe end), 0) as numeric(14,2)) "
               "as vlencampacao, "
               "cast(coalesce(sum(case when x.tpdetalhe = '04' then x.vlrdetalhe end), 0) as numeric(14,2)) "
               "as vlcorrecao "
               "from quarv_dic d join tabempresa te on te.empresa = d.empresa "
               "left join quarv_dic_detalhe x on x.coddic = d.coddic where d.empresa ");
    // The left join keeps debts without detail rows, and count(x.coddic) is 0 for them, so they
    // stay only with a nonzero opening balance. A debt with an opening balance of zero stays as
    // soon as it has one detail row, whatever its type.
    q << emLista(g.contexto().entidades)
      << " group by d.coddic, te.codaudesp, te.cod_unid, d.descricao, d.tplancamento, d.lei, d.dtlei, d.vlsaldoant "
         "having count(x.coddic) > 0 or coalesce(d.vlsaldoant, 0) <> 0 order by te.codaudesp, d.coddic";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kPPD10, ds);
    // The positions are found by name once, before the loop, so the column order of the query can
    // change without touching the sum below.
    const int ant = posicaoColuna(ds, "saldoanterior");
    const int contr = posicaoColuna(ds, "vlcontratacao");
    const int amort = posicaoColuna(ds, "vlamortizacao");
    const int canc = posicaoColuna(ds, "vlcancelamento");
    const int enc = posicaoColuna(ds, "vlencampacao");
    const int corr = posicaoColuna(ds, "vlcorrecao");
    // The year is no column of the query; it comes from the run's context and is the same on every
    // record.
    const QString exercicio = QString::number(g.contexto().exercicio);
    for (const auto& linha : Linhas{ds}) {
        // Amortisation and cancellation reduce the balance, the other movements raise it: 1000 +
        // 200 - 150 - 50 + 0 + 10 = 1010. The terms are the same columns that the record prints,
        // already cast to two decimals, so the written balance follows from the written amounts. A
        // new movement type needs a column in the query and a term here.
        const quarv::db::Decimal atual = decimalDe(linha[ant]) + decimalDe(linha[contr]) - decimalDe(linha[amort]) -
                                         decimalDe(linha[canc]) + decimalDe(linha[enc]) + decimalDe(linha[corr]);
        // The order of this list must follow the arg numbers of kPPD10.
        g.motor().grava(r10, linha, {exercicio, atual});
    }
    g.Fechar_Arquivo();
}
