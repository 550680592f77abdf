// PFD of the balance run: deposits and guarantees held (accounts 2188 and
// 113510800), per account and per fund source (PFD + YYYY + ".txt", 305
// characters, trailer of 297 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// These fields take 215 characters. The record type "10" is fixed inside the block, so record 11
// cannot reuse it and lists the same columns again under its own type.
constexpr auto kChave = campos(fixo("tipoRegistro", N, 2, "10"), col("codorgao", N, 2, "codorgao"),
                               col("codunidade", N, 2, "codunidade"), col("exercicio", N, 4, "exercicio"),
                               col("especificacao", S, 200, "especificacao"), col("tipo", N, 2, "tipo"),
                               col("desdobratipo", N, 3, "desdobratipo"));
// Both records share these six amounts, 78 characters in all. The query returns no vlencampacao
// column, so that field is a constant zero.
constexpr auto kValores = campos(col("saldoanterior", V, 13, "saldoanterior"), col("vlinscricao", V, 13, "vlinscricao"),
                                 col("vlpago", V, 13, "vlpago"), col("vlcancelamento", V, 13, "vlcancelamento"),
                                 fixo("vlencampacao", V, 13, "0"), col("vlsaldoatual", V, 13, "vlsaldoatual"));
constexpr auto kPFD10 = juntar(kChave, kValores, campos(brancos(6)));
// The six characters of fonteRecurso stand where record 10 has six blanks, so both layouts come to
// 299 (215 + 78 + 6). A change of width in one must be matched in the other, or the asserts below
// stop the build.
constexpr auto kPFD11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")),
                               campos(col("codorgao", N, 2, "codorgao"), col("codunidade", N, 2, "codunidade"),
                                      col("exercicio", N, 4, "exercicio"), col("especificacao", S, 200, "especificacao"),
                                      col("tipo", N, 2, "tipo"), col("desdobratipo", N, 3, "desdobratipo"),
                                      col("fonteRecurso", N, 6, "fonterecurso")),
                               kValores);
static_assert(largura(kPFD10) + 6 == linhaBalanco2018("PFD"));
static_assert(largura(kPFD11) + 6 == linhaBalanco2018("PFD"));

// The query of both levels: `fonte` adds the fund source (absent: '1', '00', '000').
Consulta consulta(const std::vector<int>& entidades, bool fonte) {
    // An account without a code of its own in the case list gives its characters from the seventh
    // on: 218810105 becomes 105.
    Consulta q("select coalesce(te.codaudesp, 0) as codorgao, te.cod_unid as codunidade, "
               "extract(year from a.datae) as exercicio, b.titco as especificacao, "
               "case when a.balco like '2188%' then '01' else '03' end as tipo, "
               "case when a.balco = '113510800' then '000' when a.balco = '218810102' then '001' "
               "when a.balco = '218810101' then '002' when a.balco = '218810104' then '003' "
               "when a.balco = '218810108' then '004' else substring(a.balco from 7 for 9) end as desdobratipo, "
               "a.balco, ");
    // This must stay the eighth column, straight after a.balco, because the detail query sorts by
    // position 8.
    if (fonte)
        q << "coalesce(a.fongrupo, '1') || lpad(coalesce(a.foncodigo, '00'), 2, '0') || coalesce(a.vingrupo, '000') "
             "as fonterecurso, ";
    // The expression is repeated in all five sums and reads the aliases a and b of the from clause
    // below. Example for a 2188 account with indicator F: credits of 1000 at ie 0 and 300 at ie 5,
    // debits of 200 at ie 4 and 50 at ie 6 give opening 1000, entered 300, paid 200, cancelled 50
    // and current balance 1300 - 250 = 1050. For 113510800 the sides swap, and ie 4 marks the
    // cancellations instead of the payments.
    const Consulta ind = IndicadorDiario(QStringLiteral("a"), QStringLiteral("b"));
    // Group 1 accounts are read on the debit side, the others on the credit
    // side; only rows with the financial indicator count.
    q << "cast(coalesce(sum(case when " << ind
      << " = 'F' and a.ie in (0, 1) then (case when a.balco like '1%' then 1 else -1 end) * "
         "(coalesce(a.debit, 0) - coalesce(a.credi, 0)) end), 0) as numeric(14,2)) as saldoanterior, "
         "cast(coalesce(sum(case when "
      << ind
      << " = 'F' and a.ie not in (0, 1) then (case when a.balco like '1%' then a.debit else a.credi end) end), 0) "
         "as numeric(14,2)) as vlinscricao, "
         "cast(coalesce(sum(case when "
      << ind
      << " = 'F' then (case when a.balco like '1%' then (case when a.ie not in (0, 1, 2, 4, 33, 34) then a.credi end) "
         "else (case when a.ie = 4 then a.debit end) end) end), 0) as numeric(14,2)) as vlpago, "
         "cast(coalesce(sum(case when "
      << ind
      << " = 'F' then (case when a.balco like '1%' then (case when a.ie = 4 then a.credi end) "
         "else (case when a.ie not in (0, 1, 2, 4, 33, 34) then a.debit end) end) end), 0) as numeric(14,2)) "
         "as vlcancelamento, "
         "cast(coalesce(sum(case when "
      << ind
      << " = 'F' and a.ie < 34 then (case when a.balco like '1%' then 1 else -1 end) * "
         "(coalesce(a.debit, 0) - coalesce(a.credi, 0)) end), 0) as numeric(14,2)) as vlsaldoatual "
         "from condia_tce a join conpla_tce b on b.balco = a.balco join tabempresa te on te.empresa = a.ug "
         "where a.ug "
      << emLista(entidades)
      << " and (a.balco like '2188%' or a.balco = '113510800') and a.ie <= 34 "
         "group by a.ug, te.codaudesp, te.cod_unid, extract(year from a.datae), b.titco, a.balco";
    // The grouping repeats the selected source expression word for word, defaults included, so
    // rows with a missing source fall together with those that store the default values.
    if (fonte)
        q << ", coalesce(a.fongrupo, '1') || lpad(coalesce(a.foncodigo, '00'), 2, '0') || "
             "coalesce(a.vingrupo, '000') order by 1, 2, a.balco, 8";
    else
        q << " order by 1, 2, a.balco";
    return q;
}

}  // namespace

// Runs the same query at two levels and joins the results in memory: each account row is written
// as record 10, followed by the record 11 rows that share its key.
void quarv::gen::escreverPFD_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "PFD");
    const auto ds = g.Abrir(consulta(g.contexto().entidades, false));
    const auto ds2 = g.Abrir(consulta(g.contexto().entidades, true));
    // Each layout is bound to its own result, since the extra source column shifts the amounts in
    // ds2 by one place. Rows of ds go only with r10 and rows of ds2 only with r11.
    const RegistroVinculado r10(kPFD10, ds);
    const RegistroVinculado r11(kPFD11, ds2);
    // The fund source is left out of the key so that one account finds all its sources. Unit and
    // title can be null, hence the index option that lets nulls match.
    const QStringList chave{QStringLiteral("codorgao"), QStringLiteral("codunidade"), QStringLiteral("exercicio"),
                            QStringLiteral("especificacao"), QStringLiteral("tipo"), QStringLiteral("desdobratipo")};
    // Detail rows by the master's key values (titles may hold any character).
    const quarv::db::IndiceChave detalhes(ds2, chave, quarv::db::IndiceChave::Nulos::IguaisEntreSi);
    // Positions are looked up in ds, because the search key is built from the master row, and in
    // the order of chave, which is the order the index was built with.
    std::vector<int> pos;
    for (const QString& c : chave)
        pos.push_back(posicaoColuna(ds, c.toLatin1().constData()));
    const int conta = posicaoColuna(ds, "balco");
    const int atual = posicaoColuna(ds, "vlsaldoatual");
    for (const auto& linha : Linhas{ds}) {
        // A negative balance is only logged; the row is still written. The test sees the account's
        // total over its sources: balances of 100 and -40 give 60 and no message. Zero is not
        // reported either.
        if (decimalDe(linha[atual]) < quarv::db::Decimal())
            logBalanco(g, QStringLiteral("B.PFD.00001"), QStringLiteral("Conta contábil com saldo negativo!"),
                       QStringLiteral("Existem contas contábeis no diário com saldo negativo!\rVerifique: \r"
                                      "Conta contábil: ") +
                           texto(linha[conta]));
        g.motor().grava(r10, linha);
        std::vector<quarv::db::Value> k;
        for (int p : pos)
            k.push_back(linha[p]);
        // The index returns row numbers of ds2, hence physicalRow. Details must be written here,
        // inside the master loop, to stand directly under their record 10.
        for (int i : detalhes.linhas(k))
            g.motor().grava(r11, ds2.physicalRow(i));
    }
    g.Fechar_Arquivo();
}
