// ABL: the opening of the month's competitive procurements: the process (10),
// the estimated price of each lote or item (11) with its value (12) and the
// budget allocations reserved for the process (13) (ABL + MM + YY + ".txt",
// 1034 characters, trailer of 1026 blanks).

#include "app/funcoes.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Values: 0 modality, 1 object, 2 execution regime, 3 judgment kind.
constexpr auto kABL10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10")), kChaveLicitacao,
    campos(arg("codModalidadeLicita", N, 1, 0), col("nroModalidade", N, 10), col("naturezaProcedimento", N, 1),
           col("dtAbertura", DSBarra, 8), col("dtEditalConvite", DSBarra, 8), col("dtPublicacaoEditalDO", DSBarra, 8),
           col("dtRecebimentoDoc", DSBarra, 8, "dtAbertura"), arg("tipoLicitacao", N, 1, 3),
           col("naturezaObjeto", N, 1), arg("Objeto", S, 500, 1), arg("regimeExecucaoObras", N, 1, 2),
           col("nroConvidado", N, 3), fixo("clausulaProrrogacao", S, 250, "Nao"), col("unidadeMedidaPrazo", N, 1),
           col("prazoExecucao", N, 4), col("formaPagamento", S, 100), col("criterioAceitabilidade", S, 100),
           fixo("descontoTabela", N, 1, "1")));
// Values: 0 lote, 1 description.
constexpr auto kABL11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChaveLicitacao,
                               campos(arg("nroLote", N, 4, 0), col("nroItem", N, 4), col("dtCotacao", DSBarra, 8),
                                      arg("dscItem", S, 250, 1), col("vlCotPrecosUnitario", V, 13),
                                      col("quantidade", V, 13), col("unidade", N, 2), fixo("vlMinAlienBens", V, 13, "0"),
                                      brancos(699)));
// vlItem is filled from the column vlCotPrecosUnitario, the same one record 11 writes under its
// own name, so both records can be bound to the same dataset.
constexpr auto kABL12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kChaveLicitacao,
                               campos(arg("nroLote", N, 4, 0), col("nroItem", N, 4), arg("dscItem", S, 250, 1),
                                      col("vlItem", V, 13, "vlCotPrecosUnitario"), brancos(735)));
// With no arg field in the layout, every value comes straight from the query's columns or is
// fixed, and grava needs no extra values for this record.
constexpr auto kABL13 = juntar(
    campos(fixo("tipoRegistro", N, 2, "13")), kChaveLicitacao,
    campos(col("codFuncao", N, 2), col("codSubfuncao", N, 3), col("codPrograma", N, 4), col("naturezaAcao", N, 1),
           col("nroProjAtiv", N, 3), col("elementoDespesa", N, 6), col("subElemento", N, 2),
           col("codFonteRecurso", N, 6), col("vlRecurso", V, 13), brancos(966)));
// The fields after the key add up to 1006 characters in each of the four records: in record 13,
// for example, 40 of data and 966 blanks. A field that changes width must be balanced elsewhere in
// its record, usually in the blanks, or the build stops here.
static_assert(largura(kABL10) + 6 == linhaMensal2018("ABL"));
static_assert(largura(kABL11) + 6 == linhaMensal2018("ABL"));
static_assert(largura(kABL12) + 6 == linhaMensal2018("ABL"));
static_assert(largura(kABL13) + 6 == linhaMensal2018("ABL"));

}  // namespace

// Reads procurements, estimates and allocations in three queries, then joins them in memory by the
// procurement key. Each procurement gives its 10, then each 11 followed by its 12 records, then
// the 13 records. One without estimates or allocations gives the 10 alone.
void quarv::gen::escreverABL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ABL");
    const auto& ctx = g.contexto();
    // The aliases must match the column names used in kABL10 and in the posicaoColuna calls below.
    // In the first case expression price registration wins: a row with both registropreco and
    // chamadapub set to 'S' gives 2. The publication date is that of the first notice marked as
    // edital, by codpubl, and is null when there is none. Invited bidders are counted only for
    // CCO2 and CCO5; other modalities get 0.
    Consulta m("select ");
    m << ColunasChaveLicitacao()
      << ", c.numlic, l.modlic, l.licitacao as nroModalidade, case when c.registropreco = 'S' then 2 when "
         "c.chamadapub = 'S' then 3 else 1 end as naturezaProcedimento, c.dtenv as dtAbertura, c.datae as "
         "dtEditalConvite, (select first 1 pb.dtpub from publiclic pb where pb.numlic = c.numlic and pb.edital = 'S' "
         "order by pb.codpubl) as dtPublicacaoEditalDO, c.discr7 as criterioAceitabilidade, case when c.obra = 'S' "
         "then 1 else 2 end as naturezaObjeto, c.discr as Objeto, (select first 1 pi.tipoexecucao from cadprolic pi "
         "where pi.numlic = c.numlic order by pi.item) as tipoExecucao, case when l.modlic in ('CCO2', 'CCO5') then "
         "(select count(*) from prolics pl where pl.numlic = c.numlic) else 0 end as nroConvidado, case when "
         "c.prazoextp = 'M' then 2 else 1 end as unidadeMedidaPrazo, c.prazoex as prazoExecucao, c.discr9 as "
         "formaPagamento from "
      << TabelasLicitacao() << " where " << FiltroLicitacao(ctx, ConjuntoLicitacao::Competitivo)
      << " order by c.numlic";
    const auto ds = g.Abrir(m);

    // The three queries select with the same ConjuntoLicitacao. Were one of them to differ,
    // details would be missing without any message, because the loop looks them up only from the
    // procurements in ds.
    Consulta e("select * from (");
    e << EstimativasLicitacao(ctx, ConjuntoLicitacao::Competitivo)
      << ") x order by x.numlic, x.sessao, x.nroLote, x.nroItem";
    const auto estimativas = g.Abrir(e);
    const auto dotacoes = g.Abrir(DotacoesLicitacao(ctx, ConjuntoLicitacao::Competitivo));

    // Lote and item extend the procurement key, so that a 12 can be looked up for one particular
    // 11.
    QStringList chaveLote = kCamposChaveLicitacao;
    chaveLote << QStringLiteral("nroLote") << QStringLiteral("nroItem");
    // The indexes return physical row numbers, which are meaningful only in the dataset the index
    // was built on. Two of them cover estimativas, once by procurement and once by lote and item
    // as well.
    const quarv::db::IndiceChave estimativasDo(estimativas, kCamposChaveLicitacao),
        valoresDo(estimativas, chaveLote), dotacoesDo(dotacoes, kCamposChaveLicitacao);
    // Each layout is tied to the dataset whose rows it will receive: r11 and r12 both take rows of
    // estimativas, r13 rows of dotacoes.
    const RegistroVinculado r10(kABL10, ds), r11(kABL11, estimativas), r12(kABL12, estimativas),
        r13(kABL13, dotacoes);
    // Positions are looked up once, before the loop, and follow the order of the index's key
    // fields. The two orders must agree, or the lookups would compare different fields.
    const auto chave = posicoesDe(ds, kCamposChaveLicitacao);
    const auto chaveEstimativa = posicoesDe(estimativas, chaveLote);
    const int modlic = posicaoColuna(ds, "modlic");
    const int objeto = posicaoColuna(ds, "Objeto");
    const int execucao = posicaoColuna(ds, "tipoExecucao");
    const int criterio = posicaoColuna(ds, "criterioAceitabilidade");
    const int edital = posicaoColuna(ds, "dtPublicacaoEditalDO");
    const int numero = posicaoColuna(ds, "nroProcessoLicitatorio");
    const int ano = posicaoColuna(ds, "exercicioLicitacao");
    const int lote = posicaoColuna(estimativas, "nroLote");
    const int descricao = posicaoColuna(estimativas, "dscItem");

    for (const auto& linha : Linhas{ds}) {
        // A missing publication date is only logged; the procurement is still written. The message
        // shortens the year to two digits, so number 15 of 2018 reads "15/18".
        if (texto(linha[edital]).trimmed().isEmpty())
            g.LogLinha(QStringLiteral("M.ABL.0010"),
                       QStringLiteral("Data de publicação do edital no Diário Oficial inválida"), QStringLiteral("E"),
                       QStringLiteral("Campo \"Edital\" não foi selecionado!"),
                       QStringLiteral("Entre no Módulo Compras, no menu clique em Licitação > Fase da Licitação > "
                                      "Cadastro da Licitação e Localize a licitação de nº ") +
                           texto(linha[numero]) + QLatin1Char('/') + texto(linha[ano]).right(2) +
                           QStringLiteral(" depois de localizada, clique no botão Fases > Publicações > Listagem, "
                                          "Seleciona a publicação e marque a opção Edital."));
        // The values are matched by position with the arg indexes in kABL10, so their order here
        // must not change. The acceptability criterion serves twice: as a text field of its own
        // and as the source of the judgment kind.
        g.motor().grava(r10, linha,
                        {ModalidadeAbertura(texto(linha[modlic])), SemAcentos(texto(linha[objeto])),
                         RegimeExecucao(texto(linha[execucao])), TipoLicitacao(texto(linha[criterio]))});
        const auto k = chaveDe(linha, chave);
        for (int i : estimativasDo.linhas(k)) {
            const auto& est = estimativas.physicalRow(i);
            g.motor().grava(r11, est, {LoteLicitacao(g, est[lote]), SemAcentos(texto(est[descricao]))});
            // The search runs over the same dataset as the outer loop. Where lote and item are
            // unique within the procurement, it finds the estimate's own row and the 11 gets
            // exactly one 12.
            for (int j : valoresDo.linhas(chaveDe(est, chaveEstimativa))) {
                const auto& v = estimativas.physicalRow(j);
                g.motor().grava(r12, v, {LoteLicitacao(g, v[lote]), SemAcentos(texto(v[descricao]))});
            }
        }
        // Allocations belong to the procurement as a whole, so they are looked up with its key and
        // written once, outside the loop over the estimates.
        for (int i : dotacoesDo.linhas(k))
            g.motor().grava(r13, dotacoes.physicalRow(i));
    }
    g.Fechar_Arquivo();
}
