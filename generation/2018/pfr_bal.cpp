// PFR of the balance run: the commitments payable, those carried over from
// earlier exercises with what the year paid and cancelled of them, and those
// entered at the end of the year, each split into processed (liquidated) and
// non-processed amounts (PFR + YYYY + ".txt", 317 characters, trailer of 309
// blanks).
//
// A file interrupted by an error or a cancellation is left without its
// trailer (the run control closes it as far as it went), so that it never
// looks complete.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/restos_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

constexpr auto kPFR10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CODORGAO", N, 2, "codorgao"), fixo("DOTORIGP2001", N, 21, ""),
    col("DOTORIGP2002", N, 23, "dotacao"), col("NROEMPENHO", N, 6, "nempg"), col("DTEMPENHO", DSBarra, 8, "datae"),
    col("NOMECREDOR", S, 50, "nomecredor"), col("TIPO", N, 2, "tipo"), arg("VLORIGINAL", V, 13, 0),
    col("VLSALDOANTPROCESSADO", V, 13, "antproc"), col("VLSALDOANTNAOPROCESSADO", V, 13, "antnproc"),
    col("VLINSCRICAOPROCESSADO", V, 13, "inscproc"), col("VLINSCRICAONAOPROCESSADO", V, 13, "inscnproc"),
    arg("VLBAIXAPGTOPROCESSADO", V, 13, 1), arg("VLBAIXAPGTONAOPROCESSADO", V, 13, 2),
    arg("VLBAIXACANCELPROCESSADO", V, 13, 3), arg("VLBAIXACANCELNAOPROCESSADO", V, 13, 4),
    fixo("VLATRIBUICAOPROCESSADO", V, 13, "0"), fixo("VLATRIBUICAONAOPROCESSADO", V, 13, "0"),
    fixo("VLENCAMPACAOPROCESSADO", V, 13, "0"), fixo("VLENCAMPACAONAOPROCESSADO", V, 13, "0"),
    fixo("fixo", N, 2, "02"), arg("VLSALDOATUALPROCESSADO", V, 13, 5), arg("VLSALDOATUALNAOPROCESSADO", V, 13, 6));
static_assert(largura(kPFR10) + 6 == linhaBalanco2018("PFR"));

// "dd.mm.yyyy", the date as the payables procedure takes it.
QString dataProcedimento(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// One row per payable commitment: block 1, carried over (payable on 1
// January); block 2, entered at the end of the year (payable on 31 December,
// budget lines of the year). Block 1's payments and cancellations come from
// baixas(); its current balances from the rows of block 3, which are not
// written: the carried-over commitments' payables on 31 December, by the key
// of block 1. The payables procedure is read once per date: blocks 2 and 3
// come from one reading of 31 December (the procedure is the outer stream,
// each commitment found by its key in the branch that takes it).
Consulta pagaveis(const ContextoExecucao& ctx) {
    Consulta q("select c.codaudesp as codorgao, ");
    q << dotacaoOrigem("a", "d", true)
      << " as dotacao, a.nempg, a.datae, e.nome as nomecredor, a.codif, "
         "case when a.catec_ant starting with '3.2' then '02' else '01' end as tipo, a.vaoriginal as vloriginal, "
         "cast(sum(p.processado + p.nprocessado) as numeric(18,2)) as vadem, "
         "cast(sum(p.processado) as numeric(18,2)) as antproc, "
         "cast(sum(p.nprocessado) as numeric(18,2)) as antnproc, "
         "cast(0 as numeric(18,2)) as inscproc, cast(0 as numeric(18,2)) as inscnproc, "
         "cast(0 as numeric(18,2)) as atualproc, cast(0 as numeric(18,2)) as atualnproc, 1 as bloco "
         "from calcula_apagar("
      << valor(dataProcedimento(ctx.inicioExercicio()))
      << ") p join despes a on a.pkemp = p.pkemp join desdis b on b.ficha = a.ficha "
         "join tabempresa c on c.empresa = b.empresa left join tabunidade d on d.codlo = a.codlo_ant "
         "left join desfor e on e.codif = a.codif "
         "where cast(a.vadem as numeric(14,2)) > 0 and b.balco like '3211%' and b.empresa "
      << emLista(ctx.entidades)
      << " group by 1, 2, 3, 4, 5, 6, 7, 8 "
         "union all "
         "select x.codorgao, x.dotacao, x.nempg, x.datae, x.nomecredor, x.codif, x.tipo, x.vloriginal, x.vadem, "
         "cast(0 as numeric(18,2)), cast(0 as numeric(18,2)), "
         "cast(sum(p.processado) as numeric(18,2)), cast(sum(p.nprocessado) as numeric(18,2)), "
         "cast(sum(p.processado) as numeric(18,2)), cast(sum(p.nprocessado) as numeric(18,2)), x.bloco "
         "from calcula_apagar("
      << valor(dataProcedimento(ctx.fimExercicio()))
      << ") p left join ("
         // Block 2. The budget key of the year: programme, unit, function,
         // subfunction, project or activity (the budget line's
         // classification) and the commitment's nature.
         "select 2 as bloco, a.pkemp, c.codaudesp as codorgao, b.programa || right('00' || coalesce(d.codaudesp, 0), "
         "2) || b.funcao || b.subfuncao || b.projativ || replace(a.catec, '.', '') as dotacao, a.nempg, a.datae, "
         "e.nome as nomecredor, a.codif, case when a.catec starting with '3.2' then '02' else '01' end as tipo, "
         "cast(a.vadem - coalesce(a.anula, 0) as numeric(18,2)) as vloriginal, "
         "cast(a.vadem - coalesce(a.anula, 0) as numeric(18,2)) as vadem "
         "from despes a join desdis b on b.ficha = a.ficha "
         "join tabempresa c on c.empresa = b.empresa left join tabunidade d on d.codlo = b.codlo "
         "left join desfor e on e.codif = a.codif "
         "where cast(a.vadem as numeric(14,2)) > 0 and b.extra = 'N' and b.empresa "
      << emLista(ctx.entidades)
      << " union all "
         // Block 3: the carried-over commitments, by block 1's key.
         "select 3, a.pkemp, c.codaudesp, "
      << dotacaoOrigem("a", "d", true)
      << ", a.nempg, cast(null as date), cast(null as varchar(100)), a.codif, cast(null as varchar(2)), "
         "cast(null as numeric(18,2)), cast(null as numeric(18,2)) "
         "from despes a join desdis b on b.ficha = a.ficha join tabempresa c on c.empresa = b.empresa "
         "left join tabunidade d on d.codlo = a.codlo_ant where b.balco like '3211%' and b.empresa "
      << emLista(ctx.entidades)
      << ") x on x.pkemp = p.pkemp where x.pkemp is not null "
         "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 16 order by 1, 16, 2, 3, 4, 6";
    return q;
}

// Per key of the carried-over commitments (organ, budget line of the earlier
// exercise, number and creditor): the year's payments and cancellations,
// split by the budget line's processed flag (what is still payable on 31
// December comes with pagaveis(), block 3).
Consulta baixas(const ContextoExecucao& ctx) {
    const auto chave = [] {
        Consulta k("select c.codaudesp as codorgao, ");
        k << dotacaoOrigem("a", "d", true) << " as dotacao, a.nempg, a.codif, ";
        return k;
    };
    // Commitments a of the carried-over budget lines (3211) of the run's entities.
    const auto restos = [&ctx] {
        Consulta j(" join desdis b on b.ficha = a.ficha join tabempresa c on c.empresa = b.empresa "
                   "left join tabunidade d on d.codlo = a.codlo_ant where b.balco like '3211%' and b.empresa ");
        j << emLista(ctx.entidades);
        return j;
    };
    Consulta q("select codorgao, dotacao, nempg, codif, "
               "cast(coalesce(sum(pagproc), 0) as numeric(18,2)) as pagproc, "
               "cast(coalesce(sum(pagnproc), 0) as numeric(18,2)) as pagnproc, "
               "cast(coalesce(sum(cancproc), 0) as numeric(18,2)) as cancproc, "
               "cast(coalesce(sum(cancnproc), 0) as numeric(18,2)) as cancnproc from (");
    q << chave()
      << "cast(case when b.rproc = 'S' then v.vapag end as numeric(18,2)) as pagproc, "
         "cast(case when b.rproc = 'N' then v.vapag end as numeric(18,2)) as pagnproc, "
         "cast(null as numeric(18,2)) as cancproc, cast(null as numeric(18,2)) as cancnproc "
         "from viewvapag v join despes a on a.pkemp = v.pkemp"
      << restos() << " and v.vapag <> 0 and v.dtpag between " << valor(ctx.inicioExercicio()) << " and "
      << valor(ctx.fimExercicio()) << " union all " << chave()
      << "cast(null as numeric(18,2)), cast(null as numeric(18,2)), "
         "cast(case when b.rproc = 'S' then -a.vadem end as numeric(18,2)), "
         "cast(case when b.rproc = 'N' then -a.vadem end as numeric(18,2)) from despes a"
      << restos() << " and a.vadem < 0) x group by 1, 2, 3, 4";
    return q;
}

}  // namespace

void quarv::gen::escreverPFR_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "PFR");
    const auto ds = g.Abrir(pagaveis(g.contexto()));
    const auto ds2 = g.Abrir(baixas(g.contexto()));
    const RegistroVinculado r10(kPFR10, ds);
    const QStringList chave{QStringLiteral("codorgao"), QStringLiteral("dotacao"), QStringLiteral("nempg"),
                            QStringLiteral("codif")};
    // A commitment without creditor or budget line of origin still finds its own write-offs.
    const quarv::db::IndiceChave indice(ds2, chave, quarv::db::IndiceChave::Nulos::IguaisEntreSi);
    // Block 3 (payable on 31 December) by the same key; the index also holds
    // the other blocks' rows, which are passed over.
    const quarv::db::IndiceChave atuais(ds, chave, quarv::db::IndiceChave::Nulos::IguaisEntreSi);
    std::vector<int> pos;
    for (const QString& c : chave)
        pos.push_back(posicaoColuna(ds, c.toLatin1().constData()));
    const int original = posicaoColuna(ds, "vloriginal");
    const int vadem = posicaoColuna(ds, "vadem");
    const int atualProc = posicaoColuna(ds, "atualproc");
    const int atualNProc = posicaoColuna(ds, "atualnproc");
    const int bloco = posicaoColuna(ds, "bloco");
    static constexpr const char* kColunasBaixa[] = {"pagproc", "pagnproc", "cancproc", "cancnproc"};
    std::vector<int> posBaixa;
    for (const char* c : kColunasBaixa)
        posBaixa.push_back(posicaoColuna(ds2, c));
    using quarv::db::Decimal;
    for (const auto& linha : Linhas{ds}) {
        const QString blocoLinha = texto(linha[bloco]);
        if (blocoLinha == QLatin1String("3"))
            continue;
        // Write-offs (payments and cancellations) and current balances.
        Decimal v[6];
        v[4] = decimalDe(linha[atualProc]);
        v[5] = decimalDe(linha[atualNProc]);
        if (blocoLinha == QLatin1String("1")) {
            std::vector<quarv::db::Value> k;
            for (int p : pos)
                k.push_back(linha[p]);
            for (int i : indice.linhas(k)) {
                const auto& b = ds2.physicalRow(i);
                for (int j = 0; j < 4; ++j)
                    v[j] += decimalDe(b[posBaixa[j]]);
            }
            for (int i : atuais.linhas(k)) {
                const auto& a = ds.physicalRow(i);
                if (texto(a[bloco]) != QLatin1String("3"))
                    continue;
                v[4] += decimalDe(a[atualProc]);
                v[5] += decimalDe(a[atualNProc]);
            }
        }
        const quarv::db::Value& comprometido = quarv::db::isNull(linha[original]) ? linha[vadem] : linha[original];
        g.motor().grava(r10, linha, {comprometido, v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    g.Fechar_Arquivo();
}
