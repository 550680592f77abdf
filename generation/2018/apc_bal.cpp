// APC of the balance run: permanent assets and long-term credits per organ,
// unit, account title and kind (APC + YYYY + ".txt", 296 characters, trailer
// of 288 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Sums the year's diary into one record per organ, unit, account title and kind, and writes the
// APC file from the result. The query first classifies each diary row by kind and indicator, then
// adds up the amounts, so the loop only chooses the year of each record. That year is the one
// computed field of the layout; the other amounts and texts come from the row by column name or
// are fixed.
constexpr auto kAPC10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CODORGAO", N, 2, "codorgao"), col("CODUNIDADE", N, 2, "codunidade"),
    arg("ano", N, 4, 0), col("ESPECIFICACAO", S, 200, "especificacao"), col("tipo", N, 2, "tipo"),
    col("saldoanterior", V, 13, "saldoanterior"), col("vlinscricao", V, 13, "vlinscricao"),
    col("vlrecebimento", V, 13, "vlrecebimento"), col("vlcancelamento", V, 13, "vlcancelamento"),
    fixo("vlencampacao", V, 13, "0"), col("vlsaldoatual", V, 13, "vlsaldoatual"));
static_assert(largura(kAPC10) + 6 == linhaBalanco2018("APC"));

}  // namespace

void quarv::gen::escreverAPC_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "APC");
    // The same expression is used twice, as the column ind and in the filter, and it relies on the
    // aliases a and b of the diary and the chart of accounts.
    const Consulta ind = IndicadorDiario(QStringLiteral("a"), QStringLiteral("b"));
    // Amounts of the rows with the permanent indicator; accounts 1156 have no
    // receipts and count kind 4 as entries and cancellations.
    Consulta q("with d as (select coalesce(te.codaudesp, 0) as codorgao, te.cod_unid as codunidade, "
               "b.titco as especificacao, a.balco, a.ie, coalesce(a.debit, 0) as debit, "
               "coalesce(a.credi, 0) as credi, ");
    // The underscore stands for any one digit, so 1211104 and 1211204 both give 01. Accounts named
    // here pass the filter with any indicator; the remaining ones need the indicator P.
    q << ind << " as ind, case when a.balco like '1125%' or a.balco like '1211_04%' then '01' "
      << "when a.balco like '1126%' or a.balco like '1211_05%' then '02' when a.balco like '1213%' then '03' "
         "else '04' end as tipo from condia_tce a join conpla_tce b on b.balco = a.balco "
         "join tabempresa te on te.empresa = a.ug where a.ug "
      << emLista(g.contexto().entidades)
      << " and a.ie <= 34 and (a.balco like '1125%' or a.balco like '1211_04%' or a.balco like '1126%' or "
         "a.balco like '1211_05%' or a.balco like '1213%' or (a.balco like '1%' and "
      << ind
      << " = 'P' and a.balco not like '123%'))) "
         "select codorgao, codunidade, especificacao, tipo, "
         "cast(sum(case when ind = 'P' and ie in (0, 1, 2) then debit - credi else 0 end) as numeric(14,2)) "
         "as saldoanterior, "
         "cast(sum(case when ind = 'P' and ie not in (0, 1, 2, 33, 34) and (ie <> 4 or balco like '1156%') "
         "then debit else 0 end) as numeric(14,2)) as vlinscricao, "
         "cast(sum(case when ind = 'P' and ie = 4 and balco not like '1156%' then credi - debit else 0 end) "
         "as numeric(14,2)) as vlrecebimento, "
         "cast(sum(case when ind = 'P' and ie not in (0, 1, 2, 33, 34) and (ie <> 4 or balco like '1156%') "
         "then credi else 0 end) as numeric(14,2)) as vlcancelamento, "
         "cast(sum(case when ind = 'P' and ie < 34 then debit - credi else 0 end) as numeric(14,2)) "
         "as vlsaldoatual from d group by codorgao, codunidade, especificacao, tipo "
         "order by codorgao, codunidade, tipo, especificacao";
    // Only rows with indicator P add to the amounts, so a group without them comes out with zeros.
    // Entry kind 33 counts in the current balance alone. An opening debit of 1000 and a kind 4
    // credit of 300 give receipts of 300 and a balance of 700; in account 1156 the 300 is a
    // cancellation.
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kAPC10, ds);
    const int ant = posicaoColuna(ds, "saldoanterior");
    const int exercicio = g.contexto().exercicio;
    for (const auto& linha : Linhas{ds}) {
        // The opening balance dates the record in the previous year.
        const bool comSaldo = decimalDe(linha[ant]) != quarv::db::Decimal();
        // In the 2018 exercise an opening balance of 500.00 gives 2017 and one of 0.00 gives 2018.
        // A negative balance also counts as an opening balance.
        g.motor().grava(r10, linha, {QString::number(comSaldo ? exercicio - 1 : exercicio)});
    }
    g.Fechar_Arquivo();
}
