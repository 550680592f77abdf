// COM of the balance run: the control accounts 711 and 712 per entity (COM +
// YYYY + ".txt", 296 characters, trailer of 288 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QDate>

using namespace quarv::gen;

namespace {

// The widths add up to 290: 2 + 2 + 2 + 4 + 200 + 2, then six amounts of 13. The last name in a
// col is the query column it reads, so renaming an alias in the SQL means renaming it here too.
// Revaluation and depreciation are constant zeros.
constexpr auto kCOM10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CodOrgao", N, 2, "codorgao"), col("codUnidade", N, 2, "codunidade"),
    arg("exercicio", N, 4, 0), col("titco", S, 200, "titco"), col("Tipo", N, 2, "tipo"),
    col("vlSaldoAnterior", V, 13, "vlsaldoanterior"), col("vlInscricao", V, 13, "vlinscricao"),
    fixo("VlReavaliacao", V, 13, "0"), col("vlBaixa", V, 13, "vlbaixa"), fixo("vlDepreciacao", V, 13, "0"),
    col("vlSaldoAtual", V, 13, "vlsaldoatual"));
// 290 characters of fields and 6 digits of line number make the 296 of the catalogue.
static_assert(largura(kCOM10) + 6 == linhaBalanco2018("COM"));

}  // namespace

void quarv::gen::escreverCOM_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "COM");
    const auto& ctx = g.contexto();
    const QDate inicio(ctx.exercicio, 1, 1);
    const QDate fim(ctx.exercicio, 12, 31);
    // The third digit of the account gives the type: 711 becomes '01' and 712 becomes '02', the
    // only two prefixes the where clause admits. The opening balance takes rows with ie up to 1
    // whatever their date, while the other amounts take only rows dated within the year.
    Consulta q("select a.ug, a.balco, coalesce(te.codaudesp, 0) as codorgao, te.cod_unid as codunidade, b.titco, "
               "case substring(a.balco from 3 for 1) when '1' then '01' when '2' then '02' end as tipo, "
               "cast(coalesce(sum(case when a.ie <= 1 then coalesce(a.debit, 0) - coalesce(a.credi, 0) end), 0) "
               "as numeric(14,2)) as vlsaldoanterior, "
               "cast(coalesce(sum(case when a.ie > 1 and a.ie < 30 and a.datae between ");
    // Both bounds are inclusive. The having clause repeats the count of noano, where a row outside
    // the year yields null and is not counted, so an account without entries in the year gets no
    // record.
    q << valor(inicio) << " and " << valor(fim)
      << " then coalesce(a.debit, 0) - coalesce(a.credi, 0) end), 0) as numeric(14,2)) as vlinscricao, "
         "cast(coalesce(sum(case when a.ie >= 30 and a.datae between "
      << valor(inicio) << " and " << valor(fim)
      << " then coalesce(a.credi, 0) end), 0) as numeric(14,2)) as vlbaixa, "
         "cast(coalesce(sum(case when a.ie <= 34 and a.datae between "
      << valor(inicio) << " and " << valor(fim)
      << " then coalesce(a.debit, 0) - coalesce(a.credi, 0) end), 0) as numeric(14,2)) as vlsaldoatual, "
         "count(case when a.datae between "
      << valor(inicio) << " and " << valor(fim)
      << " then 1 end) as noano from condia_tce a join conpla_tce b on b.balco = a.balco "
         "join tabempresa te on te.empresa = a.ug where a.ug "
      << emLista(ctx.entidades)
      << " and (a.balco like '711%' or a.balco like '712%') "
         "group by a.ug, a.balco, te.codaudesp, te.cod_unid, b.titco "
         "having count(case when a.datae between "
      << valor(inicio) << " and " << valor(fim) << " then 1 end) > 0 order by a.ug, a.balco";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kCOM10, ds);
    const int conta = posicaoColuna(ds, "balco");
    const int atual = posicaoColuna(ds, "vlsaldoatual");
    const QString exercicio = QString::number(ctx.exercicio);
    for (const auto& linha : Linhas{ds}) {
        // Only a balance below zero is logged: -0.01 is reported, 0.00 is not. The coalesce in the
        // query keeps this column from being null.
        if (decimalDe(linha[atual]) < quarv::db::Decimal())
            logBalanco(g, QStringLiteral("B.COM.00001"), QStringLiteral("Conta contábil com saldo negativo!"),
                       QStringLiteral("Existem contas contábeis no diário com saldo negativo!\rVerifique: \r"
                                      "Conta contábil: ") +
                           texto(linha[conta]));
        // Runs for logged accounts too, since the message does not hold the record back. The year
        // fills the arg field 0 of kCOM10.
        g.motor().grava(r10, linha, {exercicio});
    }
    g.Fechar_Arquivo();
}
