// BAC of the balance run: the trial balance of the accounting accounts of the
// run's entities (BAC + YYYY + ".txt", 261 characters, trailer of 253 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The query gives opening and closing balances as signed amounts, while the record wants an
// unsigned amount and a nature letter, so these four fields are args 0 to 3, filled per row by the
// writer. The third argument of a col is the query's column alias: renaming one means renaming the
// other.
constexpr auto kBAC10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("codconta", N, 30, "balco"), col("atributoconta", N, 1, "atributo"),
    col("descricaoconta", S, 100, "titco"), arg("saldoinicial", V, 15, 0), arg("naturezaSaldoInicial", S, 1, 1),
    col("lancamentosNormaisDevedor", V, 15, "normaisdevedor"), col("lancamentosNormaisCredor", V, 15, "normaiscredor"),
    fixo("lancamentosRetificacoesDevedor", V, 15, "0"), fixo("lancamentosRetificacoesCredor", V, 15, "0"),
    col("lancamentosEncerramentoDevedor", V, 15, "encerramentodevedor"),
    col("lancamentosEncerramentoCredor", V, 15, "encerramentocredor"), arg("SaldoFinal", V, 15, 2),
    arg("naturezaSaldoFinal", S, 1, 3));
// The fields add up to 255, and 255 + 6 is the 261 of the BAC line, so changing one width alone
// stops the build.
static_assert(largura(kBAC10) + 6 == linhaBalanco2018("BAC"));

}  // namespace

void quarv::gen::escreverBAC_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "BAC");
    // The account's attribute comes from the chart, so an account has one;
    // the amounts are those of the run's entities only.
    Consulta q("select a.balco, case when a.balco like '1%' or a.balco like '2%' then (case when "
               "b.identificador_sup_finan = 'F' then '1' else '2' end) else '0' end as atributo, b.titco, "
               "cast(coalesce(sum(case when a.ie <= 1 then coalesce(a.debit, 0) - coalesce(a.credi, 0) end), 0) "
               "as numeric(14,2)) as saldoinicial, "
               "cast(coalesce(sum(case when a.ie not in (0, 1, 2, 32, 33, 34) then a.debit end), 0) as numeric(14,2)) "
               "as normaisdevedor, "
               "cast(coalesce(sum(case when a.ie not in (0, 1, 2, 32, 33, 34) then a.credi end), 0) as numeric(14,2)) "
               "as normaiscredor, "
               "cast(coalesce(sum(case when a.ie > 30 then a.debit end), 0) as numeric(14,2)) as encerramentodevedor, "
               "cast(coalesce(sum(case when a.ie > 30 then a.credi end), 0) as numeric(14,2)) as encerramentocredor, "
               "cast(coalesce(sum(coalesce(a.debit, 0) - coalesce(a.credi, 0)), 0) as numeric(14,2)) as saldofinal "
               "from condia_tce a left join conpla_tce b on b.balco = a.balco where a.ug ");
    // Completes the "a.ug " left open above. The left join keeps an account that has no chart row:
    // it comes with a null title and, when it starts with 1 or 2, attribute 2, because a null
    // indicator is not equal to 'F'.
    q << emLista(g.contexto().entidades)
      << " group by a.balco, b.identificador_sup_finan, b.titco order by a.balco";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kBAC10, ds);
    const int inicial = posicaoColuna(ds, "saldoinicial");
    const int final_ = posicaoColuna(ds, "saldofinal");
    // Balances are debit minus credit, so below zero means credit. Zero counts as "D".
    const auto natureza = [](const quarv::db::Decimal& d) {
        return d < quarv::db::Decimal() ? QStringLiteral("C") : QStringLiteral("D");
    };
    for (const auto& linha : Linhas{ds}) {
        const quarv::db::Decimal si = decimalDe(linha[inicial]);
        const quarv::db::Decimal sf = decimalDe(linha[final_]);
        // The order must follow args 0 to 3 of kBAC10. A balance of -150.00 is written as 150.00
        // with "C", and 80.00 as 80.00 with "D".
        g.motor().grava(r10, linha, {si.abs(), natureza(si), sf.abs(), natureza(sf)});
    }
    g.Fechar_Arquivo();
}
