// REP of the balance run: the year's result and the equity balance, one record
// per entity of the run, the amounts of the whole run (REP + YYYY + ".txt", 59
// characters, trailer of 51 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QDate>

using namespace quarv::gen;

namespace {

// The arg numbers are positions in the value list passed to grava in the loop below: 0 the year, 1
// and 2 the kind and amount of the result, 3 the kind of balance, which fills two fields. Renumber
// both sides together.
constexpr auto kREP10 = campos(fixo("tipoRegistro", N, 2, "10"), col("CODORGAO", N, 2, "codorgao"),
                               arg("exercicio", N, 4, 0), arg("TpResPatExer", N, 2, 1),
                               arg("VlResPatExer", V, 13, 2), arg("TpSalPatExerAnt", N, 2, 3),
                               col("VlSalPatExerAnt", V, 13, "vlsalpatexer"), arg("TpSalPatExer", N, 2, 3),
                               col("VlSalPatExer", V, 13, "vlsalpatexer"));
// The fields add up to 53 (2+2+4+2+13+2+13+2+13), and with the 6 give the record's 59 characters;
// a changed width stops the build here.
static_assert(largura(kREP10) + 6 == linhaBalanco2018("REP"));

}  // namespace

// The sums in s have no group by, so they give exactly one row even without postings, and the
// cross join repeats it for each entity selected from tabempresa.
void quarv::gen::escreverREP_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "REP");
    const auto& ctx = g.contexto();
    // Group 1 and 2 accounts outside "____2%" with the financial or permanent
    // indicator; a year without rows of a group counts it as zero.
    Consulta q("with d as (select a.balco, a.ie, coalesce(a.debit, 0) as debit, coalesce(a.credi, 0) as credi, ");
    // Only the balance sums test ind; the result sums of groups 3 and 4 count a row whatever its
    // indicator. The date has an upper bound alone, so rows dated before the exercise are summed
    // too.
    q << IndicadorDiario(QStringLiteral("a"), QStringLiteral("b"))
      << " as ind from condia_tce a left join conpla_tce b on b.balco = a.balco where a.ug " << emLista(ctx.entidades)
      << " and a.datae <= " << valor(QDate(ctx.exercicio, 12, 31))
      << "), s as (select "
         "cast(coalesce(sum(case when balco like '4%' and ie <= 33 then credi - debit end), 0) as numeric(14,2)) "
         "as valoraumentativo, "
         "cast(coalesce(sum(case when balco like '3%' and ie <= 33 then debit - credi end), 0) as numeric(14,2)) "
         "as valordiminutivo, "
         "cast(coalesce(sum(case when balco like '1%' and balco not like '____2%' and ie <= 34 and ind in ('F', 'P') "
         "then debit - credi end), 0) as numeric(14,2)) as valortotativo, "
         "cast(coalesce(sum(case when balco like '2%' and balco not like '____2%' and ie <= 34 and ind in ('F', 'P') "
         "then credi - debit end), 0) as numeric(14,2)) as valortotpassivo, "
         "cast(coalesce(sum(case when (balco like '1%' or balco like '2%') and balco not like '23%' and balco not "
         "like '____2%' and ie <= 34 and ind in ('F', 'P') then debit - credi end), 0) - "
         "coalesce(sum(case when (balco like '6311%' or balco like '63171%') and ie <= 34 then credi - debit end), 0) "
         "as numeric(14,2)) as vlsalpatexer from d) "
         "select e.empresa, e.codaudesp as codorgao, s.valoraumentativo, s.valordiminutivo, s.valortotativo, "
         "s.valortotpassivo, s.vlsalpatexer from tabempresa e cross join s where e.empresa "
      << emLista(ctx.entidades) << " order by e.empresa";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kREP10, ds);
    const int aum = posicaoColuna(ds, "valoraumentativo");
    const int dim = posicaoColuna(ds, "valordiminutivo");
    const int ativo = posicaoColuna(ds, "valortotativo");
    const int passivo = posicaoColuna(ds, "valortotpassivo");
    const QString exercicio = QString::number(ctx.exercicio);
    for (const auto& linha : Linhas{ds}) {
        // Both totals come signed by their group's nature (4 credit less debit, 3 debit less
        // credit), so the difference is the result: 500.00 less 620.00 gives -120.00.
        const quarv::db::Decimal resultado = decimalDe(linha[aum]) - decimalDe(linha[dim]);
        // A result of exactly zero is not positive and goes out as kind 02 with amount zero.
        const bool positivo = resultado > quarv::db::Decimal();
        // The comparison is strict: equal totals, two zeros included, give 02.
        const QString tpSaldo =
            decimalDe(linha[ativo]) > decimalDe(linha[passivo]) ? QStringLiteral("01") : QStringLiteral("02");
        // The kind carries the sign, so the amount is written without it: -120.00 becomes 02 with
        // 120.00.
        g.motor().grava(r10, linha,
                        {exercicio, positivo ? QStringLiteral("01") : QStringLiteral("02"),
                         positivo ? resultado : -resultado, tpSaldo});
    }
    g.Fechar_Arquivo();
}
