// JGL and HML: the judgment and the homologation of the month's competitive
// procurements: the final price of every bidder (JGL) or winner (HML) for
// every lote or item (10), its discount (20), and after all of them the
// judgment date of each process (JGL 30) or the homologation and
// adjudication dates of each winner (HML 30) (JGL/HML + MM + YY + ".txt",
// 329 characters, trailer of 321 blanks).

#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kLicitante = juntar(kChaveLicitacao, campos(col("tipoDocumento", N, 1), col("nroDocumento", N, 14),
                                                          arg("nroLote", N, 4, 0), col("nroItem", N, 4)));
// Value 0 in every record 10 and 20: lote.
constexpr auto kJGL10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kLicitante,
                               campos(col("dscProdutoServico", S, 250, "dscItem"), col("vlUnitario", V, 13),
                                      col("quantidade", V, 13), col("unidade", N, 2)));
constexpr auto kHML10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kLicitante,
                               campos(col("dscItem", S, 250), col("quantidade", V, 13), col("unidade", N, 2),
                                      col("vlUnitarioHomologacao", V, 13, "vlUnitario")));
constexpr auto kDesconto20 = juntar(campos(fixo("tipoRegistro", N, 2, "20")), kLicitante,
                                    campos(col("percDesconto", V, 13, "percDescontoInteiro"), brancos(265)));
// The two flags: the bidders were present (1) and did not renounce appeal (2).
constexpr auto kJGL30 = juntar(campos(fixo("tipoRegistro", N, 2, "30")), kChaveLicitacao,
                               campos(col("dtJulgamento", DSBarra, 8), fixo("AtaPresencaLicitantes", N, 1, "1"),
                                      fixo("renunciaRecurso", N, 1, "2"), brancos(291)));
constexpr auto kHML30 = juntar(campos(fixo("tipoRegistro", N, 2, "30")), kChaveLicitacao,
                               campos(col("tipoDocumento", N, 1), col("nroDocumento", N, 14),
                                      col("dtHomologacao", DSBarra, 8), col("dtAdjudicacao", DSBarra, 8),
                                      brancos(270)));
static_assert(largura(kJGL10) + 6 == linhaMensal2018("JGL"));
static_assert(largura(kHML10) + 6 == linhaMensal2018("HML"));
static_assert(largura(kDesconto20) + 6 == linhaMensal2018("JGL"));
static_assert(largura(kDesconto20) + 6 == linhaMensal2018("HML"));
static_assert(largura(kJGL30) + 6 == linhaMensal2018("JGL"));
static_assert(largura(kHML30) + 6 == linhaMensal2018("HML"));

// Records 10 of the final-price rows, each followed by its discount record 20
// (the same rows narrowed to the bidder, lote and item), then every record 30.
void gravaPrecos(TDmArqs_2019& g, const quarv::db::DataSet& precos, Registro r10, const quarv::db::DataSet& finais,
                 Registro r30) {
    QStringList chave = kCamposChaveLicitacao;
    chave << QStringLiteral("tipoDocumento") << QStringLiteral("nroDocumento") << QStringLiteral("nroLote")
          << QStringLiteral("nroItem");
    // A bidder without a document or a row without a lote finds its own
    // discount (NULL keyed as an empty text).
    const quarv::db::IndiceChave descontosDo(precos, chave, quarv::db::IndiceChave::Nulos::ComoTextoVazio);
    const RegistroVinculado v10(r10, precos), v20(kDesconto20, precos), v30(r30, finais);
    const auto pos = posicoesDe(precos, chave);
    const int lote = posicaoColuna(precos, "nroLote");
    for (const auto& linha : Linhas{precos}) {
        g.motor().grava(v10, linha, {LoteLicitacao(g, linha[lote])});
        for (int i : descontosDo.linhas(chaveDe(linha, pos))) {
            const auto& d = precos.physicalRow(i);
            g.motor().grava(v20, d, {LoteLicitacao(g, d[lote])});
        }
    }
    for (const auto& linha : Linhas{finais})
        g.motor().grava(v30, linha);
}

}  // namespace

void quarv::gen::escreverJGL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "JGL");
    constexpr auto C = ConjuntoLicitacao::Competitivo;
    Consulta p("select * from (");
    p << PrecosFinaisLicitacao(g.contexto(), C, false)
      << ") x order by x.numlic, x.sessao, x.codif, x.nroLote, x.nroItem";
    const auto precos = g.Abrir(p);
    Consulta j("select ");
    j << ColunasChaveLicitacao() << ", c.dtreal as dtJulgamento from " << TabelasLicitacao() << " where "
      << FiltroLicitacao(g.contexto(), C) << " order by c.numlic";
    const auto processos = g.Abrir(j);
    gravaPrecos(g, precos, kJGL10, processos, kJGL30);
    g.Fechar_Arquivo();
}

void quarv::gen::escreverHML(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "HML");
    constexpr auto C = ConjuntoLicitacao::Competitivo;
    Consulta p("select * from (");
    p << PrecosFinaisLicitacao(g.contexto(), C, true)
      << ") x order by x.numlic, x.sessao, x.codif, x.nroLote, x.nroItem";
    const auto precos = g.Abrir(p);
    // One row per winner of a process; no adjudication date for a price registration.
    Consulta v("select distinct x.numlic, x.sessao, x.codif, x.codOrgao, x.codUnidade, x.exercicioLicitacao, "
               "x.nroProcessoLicitatorio, x.tipoDocumento, x.nroDocumento, x.dtHomologacao, case when x.registroPreco "
               "= 'S' then null else x.dtAdjudicacao end as dtAdjudicacao from (");
    v << PrecosFinaisLicitacao(g.contexto(), C, true) << ") x order by x.numlic, x.sessao, x.codif";
    const auto vencedores = g.Abrir(v);
    gravaPrecos(g, precos, kHML10, vencedores, kHML30);
    g.Fechar_Arquivo();
}
