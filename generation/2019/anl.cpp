// ANL: the month's annulments of commitments, each with its source of funds
// (11), its work (12) and its contract (13) (ANL + MM + YY + ".txt", 349
// characters, trailer of 341 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/empenhos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// The annulment's date and its number among the annulments of the commitment
// on that date (value 0).
constexpr auto kAnulacao = campos(col("dtAnulacao", DSBarra, 8), arg("nroAnulacao", N, 3, 0));

// All four layouts open with the type, the commitment's classification and the annulment, which
// tie records 11 to 13 to their record 10. What follows takes 299 characters in each, here 8 + 13
// + 13 + 50 + 1 + 14 + 200.
constexpr auto kANL10 =
    juntar(campos(fixo("tipoRegistro", N, 2, "10")), kClassificacaoEmpenho, kAnulacao,
           campos(col("DataEmpenho", DSBarra, 8), col("VlrOriginal", V, 13), col("VlrAnulacao", V, 13),
                  col("NomeCredor", S, 50), col("TipoCredor", N, 1), col("CPFCNPJ", N, 14),
                  col("Especificacao", S, 200)));
// The filler completes the same 299 characters: 6 + 13 + 13 + 267. Widening a field means
// shortening the filler by as much, or the assertion below fails.
constexpr auto kANL11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kClassificacaoEmpenho, kAnulacao,
                               campos(col("FonteRecurso", N, 6), col("vlEmpFonte", V, 13),
                                      col("vlAnulacaoFonte", V, 13), brancos(267)));
constexpr auto kANL12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kClassificacaoEmpenho, kAnulacao,
                               campos(col("CodUnidadeObra", N, 2), col("CodObra", N, 4), col("AnoObra", N, 4),
                                      col("vlAnulacaoObra", V, 13), brancos(276)));
constexpr auto kANL13 = juntar(campos(fixo("tipoRegistro", N, 2, "13")), kClassificacaoEmpenho, kAnulacao,
                               campos(col("CodUnidadeContrato", N, 2), col("NroContrato", N, 20),
                                      col("AnoContrato", N, 4), fixo("TipoAjuste", N, 1, "1"),
                                      col("vlAnulacaoContrato", V, 13), brancos(259)));
static_assert(largura(kANL10) + 6 == linhaMensal2019("ANL"));
static_assert(largura(kANL11) + 6 == linhaMensal2019("ANL"));
static_assert(largura(kANL12) + 6 == linhaMensal2019("ANL"));
static_assert(largura(kANL13) + 6 == linhaMensal2019("ANL"));

// The annulments of the month: annulment a of the commitment g on budget line
// b (entity c, unit d).
Consulta anulacoesDoMes(const ContextoExecucao& ctx, LiteralSql juncoes) {
    // A fragment starting at "from": each caller puts its select list before it and its order
    // after it. The aliases a, b, c, d and g are taken, so the caller's own joins must use others.
    Consulta q(" from despes a inner join desdis b on b.ficha = a.ficha inner join tabempresa c on c.empresa = "
               "b.empresa inner join tabunidade d on d.codlo = b.codlo inner join despes g on g.pkemp = a.pkempa ");
    // The types are tested on the original commitment g, while the month and the negative value
    // are tested on the annulment a.
    q << juncoes << " where b.extra = 'N' and b.empresa " << emLista(ctx.entidades) << " and a.datae between "
      << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes())
      << " and g.tpem in ('OR','GL','ES','AD') and a.vadem < 0";
    return q;
}

}  // namespace

void quarv::gen::escreverANL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ANL");
    Consulta q("select a.pkemp, ");
    // Annulments are stored negative and reported positive: -150.00 becomes 150.00. Without a
    // contratonum, the contract's number is the first four characters of its code. The left joins
    // keep annulments without a creditor or contract on file.
    q << ColunasClassificacaoEmpenho("g")
      << ", a.datae as dtAnulacao, g.datae as DataEmpenho, g.vadem as VlrOriginal, a.vadem * -1 as VlrAnulacao, "
         "f.nome as NomeCredor, "
      << CaseTipoCredor() << " as TipoCredor, " << DocumentoCredor()
      << " as CPFCNPJ, a.produ as Especificacao, b.fongrupo || b.foncodigo || a.vingrupo as FonteRecurso, g.vadem as "
         "vlEmpFonte, a.vadem * -1 as vlAnulacaoFonte, e.codigo as contrato, u.codaudesp as CodUnidadeContrato, "
         "coalesce(e.contratonum, substring(e.codigo from 1 for 4)) as NroContrato, e.ano as AnoContrato, "
         "a.vadem * -1 as vlAnulacaoContrato"
      << anulacoesDoMes(g.contexto(), "left join desfor f on f.codif = a.codif left join contratos e on e.codigo = "
                               "a.contrato left join tabunidade u on u.codlo = e.codloco")
      << " order by a.datae, c.codaudesp, d.codaudesp, a.nempg, a.pkemp";
    const auto ds = g.Abrir(q);

    Consulta o("select a.pkemp, ");
    // The inner join on the works drops annulments that have none, so these simply get no record
    // 12.
    o << ColunasClassificacaoEmpenho("a")
      << ", a.datae as dtAnulacao, f.codaudesp as CodUnidadeObra, e.numero as CodObra, e.ano as AnoObra, "
         "a.vadem * -1 as vlAnulacaoObra"
      // The works by a hash of the works register ("+ 0": never the month's
      // annulments looked up again once per work).
      << anulacoesDoMes(g.contexto(), "inner join cadobra e on e.numero = a.codobra + 0 left join tabunidade f on "
                               "f.codlo = e.codlo")
      << " order by a.pkemp, e.ano";
    const auto obras = g.Abrir(o);
    // Finds an annulment's works by its pkemp, so both queries must select that column.
    const quarv::db::IndiceChave obrasDa(obras, {QStringLiteral("pkemp")});

    const RegistroVinculado r10(kANL10, ds), r11(kANL11, ds), r12(kANL12, obras), r13(kANL13, ds);
    const int pkemp = posicaoColuna(ds, "pkemp");
    const int contrato = posicaoColuna(ds, "contrato");
    // Date, commitment, organ and unit identify the numbering group. The query sorts by these same
    // items, which keeps a group's rows together; the comparison looks only at the previous row,
    // so another order would restart the count inside a group.
    const int chave[] = {posicaoColuna(ds, "dtAnulacao"), posicaoColuna(ds, "nroEmpenho"),
                         posicaoColuna(ds, "codOrgao"), posicaoColuna(ds, "codUnidade")};

    // Annulments of one commitment on one date are numbered in order.
    QStringList anterior;
    // The first row never equals the empty list, so it gets 1. Three annulments of one commitment
    // on one day get 1, 2 and 3, and the next day starts again at 1.
    int numero = 0;
    for (const auto& linha : Linhas{ds}) {
        QStringList atual;
        for (int c : chave)
            atual.append(texto(linha[c]));
        numero = atual == anterior ? numero + 1 : 1;
        anterior = atual;
        // The same number goes into every record of this annulment, as value 0 of kAnulacao.
        const quarv::db::Value n = QString::number(numero);
        g.motor().grava(r10, linha, {n});
        g.motor().grava(r11, linha, {n});
        // One record 12 per work found, none when the lookup is empty.
        for (int i : obrasDa.linhas({linha[pkemp]}))
            g.motor().grava(r12, obras.physicalRow(i), {n});
        // Null when the left join found no contract, in which case record 13 is left out.
        if (!quarv::db::isNull(linha[contrato]))
            g.motor().grava(r13, linha, {n});
    }
    g.Fechar_Arquivo();
}
