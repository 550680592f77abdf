// ARP: the month's adhesions to another body's price-registration record:
// the process with its responsible person (10), the estimated price of each
// lote or item (11) followed by its winners (12), and the winners' discounts
// (20) (ARP + MM + YY + ".txt", 678 characters, trailer of 670 blanks).

#include "app/funcoes.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/formatacampo.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

template <std::size_t Q>
constexpr auto arp(const char* tipo, const Campos<Q>& resto) {
    return juntar(campos(fixo("tipoRegistro", N, 2, tipo), col("codOrgao", N, 2), col("codUnidade", N, 2),
                         col("nroProcessoAdesao", N, 4), col("dataAberturaProc", DSBarra, 8)),
                  resto);
}

// Values: 0 validity date, 1 postal code.
constexpr auto kARP10 = arp(
    "10", campos(col("nomeOrgaoGerenciador", S, 100), col("exercicioLicitacao", N, 4),
                 col("nroProcessoLicitatorio", N, 12), col("codModalidadeLicitacao", N, 1), col("nroModalidade", N, 10),
                 col("dataAtaRegPreco", DSBarra, 8), arg("dataValidade", DSBarra, 8, 0),
                 fixo("naturezaProcedimento", N, 1, "1"), col("dtPublicacaoAvisoIntencao", DSBarra, 8),
                 col("objetoAdesao", S, 250), col("nroCpfResponsavel", N, 11), col("nomeResponsavel", S, 50),
                 col("logradouro", S, 50), col("setor", S, 20), col("cidade", S, 20), col("uf", S, 2),
                 arg("CEP", S, 8, 1), col("telefone", N, 10), col("email", S, 80), fixo("descontoTabela", N, 1, "1")));
// Value 0 in records 11, 12 and 20: lote.
constexpr auto kARP11 = arp("11", campos(arg("nroLote", N, 4, 0), col("nroItem", N, 4), col("dtCotacao", DSBarra, 8),
                                         col("dscItem", S, 250), col("vlCotPrecosUnitario", V, 13),
                                         col("quantidade", V, 13), col("unidade", N, 2), brancos(360)));
constexpr auto kARP12 = arp("12", campos(arg("nroLote", N, 4, 0), col("nroItem", N, 4), col("dscItem", S, 250),
                                         col("precoUnitario", V, 13, "vlUnitario"),
                                         col("quantidadeLicitada", V, 13, "quantidade"),
                                         col("quantidadeAderida", V, 13, "quantidade"), col("unidade", N, 2),
                                         col("nomeVencedor", S, 100, "nomeRazaoSocial"), col("tipoDocumento", N, 1),
                                         col("nroDocumento", N, 14), brancos(240)));
constexpr auto kARP20 = arp("20", campos(arg("nroLote", N, 4, 0), col("nroItem", N, 4), col("dscItem", S, 250),
                                         col("percDesconto", V, 13), col("nomeVencedor", S, 100, "nomeRazaoSocial"),
                                         col("tipoDocumento", N, 1), col("nroDocumento", N, 14), brancos(268)));
static_assert(largura(kARP10) + 6 == linhaMensal2018("ARP"));
static_assert(largura(kARP11) + 6 == linhaMensal2018("ARP"));
static_assert(largura(kARP12) + 6 == linhaMensal2018("ARP"));
static_assert(largura(kARP20) + 6 == linhaMensal2018("ARP"));

// The adhesion's columns of the common fields (managing body's number, opening date).
constexpr LiteralSql kColunasAdesao = "c.proclic_orgao_carona as nroProcessoAdesao, c.datae as dataAberturaProc";

}  // namespace

void quarv::gen::escreverARP(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ARP");
    const auto& ctx = g.contexto();
    constexpr auto A = ConjuntoLicitacao::Adesao;
    // One record 10 per process and responsible person of phase "01" in its
    // latest session (a process without one: one record 10, no person); the
    // telephone is read in its first ten characters.
    Consulta m("select ");
    m << ColunasChaveLicitacao() << ", " << kColunasAdesao
      << ", c.numlic, c.nome_orgao_carona_rp as nomeOrgaoGerenciador, case when l.modlic in ('CON4', 'CON7') then 1 "
         "when l.modlic in ('PP01', 'PE01') then 2 else 0 end as codModalidadeLicitacao, l.licitacao as "
         "nroModalidade, c.dtautoriza_carona_rp as dataAtaRegPreco, c.discr10 as dataValidade, (select first 1 "
         "pb.dtpub from publiclic pb where pb.numlic = c.numlic order by pb.codpubl) as dtPublicacaoAvisoIntencao, "
         "c.discr as objetoAdesao, d.insmf as nroCpfResponsavel, d.nome as nomeResponsavel, d.endereco as "
         "logradouro, d.bairro as setor, d.cepci as cidade, d.uf, d.cep, substring(d.telef from 1 for 10) as telefone, d.email from "
      << TabelasLicitacao()
      << " left join respfaselic r on r.numlic = c.numlic and r.sessao = " << UltimaSessaoLicitacao()
      << " and r.nome_fase starting with '01' left join desfor d on d.codif = r.codif where "
      << FiltroLicitacao(ctx, A) << " order by c.numlic, r.codif";
    const auto ds = g.Abrir(m);

    Consulta e("select x.*, ");
    e << kColunasAdesao << " from (" << EstimativasLicitacao(ctx, A) << ") x" << JuncaoLicitacao("x.numlic")
      << " order by x.numlic, x.sessao, x.nroLote, x.nroItem";
    const auto estimativas = g.Abrir(e);
    Consulta v("select x.*, ");
    v << kColunasAdesao << " from (" << PrecosFinaisLicitacao(ctx, A, true) << ") x" << JuncaoLicitacao("x.numlic")
      << " order by x.numlic, x.sessao, x.codif, x.nroLote, x.nroItem";
    const auto vencedores = g.Abrir(v);

    // Records 12 of a record 11: the winners' rows of its lote and item, so a
    // record 12 always carries the lote of the record 11 it follows (the court
    // matches them by lote and item). For a globally judged process the
    // winners' rows carry lote "1" whatever the items' lotes: a GLOBAL winner
    // without a record 11 of its own lote follows the first record 11 of its
    // item and takes that record's lote, so it is neither lost nor written
    // under another lote. Within one record 10 each winner's row is written once.
    QStringList chaveLote = kCamposChaveLicitacao;
    chaveLote << QStringLiteral("nroLote") << QStringLiteral("nroItem");
    QStringList chaveRamo = kCamposChaveLicitacao;
    chaveRamo << QStringLiteral("ramo") << QStringLiteral("nroItem");
    const quarv::db::IndiceChave estimativasDo(estimativas, kCamposChaveLicitacao), vencedoresDo(vencedores, kCamposChaveLicitacao),
        vencedoresLote(vencedores, chaveLote), vencedoresRamo(vencedores, chaveRamo),
        estimativasLote(estimativas, chaveLote);
    const RegistroVinculado r10(kARP10, ds), r11(kARP11, estimativas), r12(kARP12, vencedores),
        r20(kARP20, vencedores);
    const auto chave = posicoesDe(ds, kCamposChaveLicitacao);
    const auto posLote = posicoesDe(estimativas, chaveLote);
    const auto posRamo = posicoesDe(estimativas, chaveRamo);
    const auto posLoteVencedor = posicoesDe(vencedores, chaveLote);
    const int validade = posicaoColuna(ds, "dataValidade");
    const int cep = posicaoColuna(ds, "cep");
    const int numero = posicaoColuna(ds, "nroProcessoLicitatorio");
    const int ano = posicaoColuna(ds, "exercicioLicitacao");
    const int ramo = posicaoColuna(estimativas, "ramo");
    const int loteEst = posicaoColuna(estimativas, "nroLote");
    const int loteVenc = posicaoColuna(vencedores, "nroLote");
    // A winner's row that some record 11 of its own lote and item will take.
    std::vector<bool> temEstimativaDoLote(std::size_t(vencedores.physicalRowCount()), false);
    for (int j = 0; j < vencedores.physicalRowCount(); ++j)
        temEstimativaDoLote[std::size_t(j)] =
            !estimativasLote.linhas(chaveDe(vencedores.physicalRow(j), posLoteVencedor)).empty();
    std::vector<bool> escrito(std::size_t(vencedores.physicalRowCount()), false);
    std::vector<int> escritosDoProcesso;

    for (const auto& linha : Linhas{ds}) {
        // The validity date is kept as text: an unreadable one is reported and sent as zeros.
        const QString textoValidade = texto(linha[validade]).trimmed();
        QDate dataValidade = lerData(textoValidade);
        if (!textoValidade.isEmpty() && !dataValidade.isValid()) {
            g.LogLinha(QStringLiteral("M.ARP.0010"), QStringLiteral("Data de validade da ata inválida"),
                       QStringLiteral("E"),
                       QStringLiteral("A data de validade da ata de registro de preços \"%1\" não é uma data; o campo "
                                      "dataValidade foi gravado com zeros.")
                           .arg(textoValidade),
                       QStringLiteral("Entre no Módulo Compras e corrija a data de validade da ata de registro de "
                                      "preços da licitação nº ") +
                           texto(linha[numero]) + QLatin1Char('/') + texto(linha[ano]).right(2) + QLatin1Char('.'));
            dataValidade = QDate();
        }
        g.motor().grava(r10, linha,
                        {dataValidade.isValid() ? quarv::db::Value(dataValidade) : quarv::db::Value(quarv::db::Null{}),
                         Peganumero(texto(linha[cep]))});
        const auto k = chaveDe(linha, chave);
        for (int j : escritosDoProcesso)
            escrito[std::size_t(j)] = false;
        escritosDoProcesso.clear();
        for (int i : estimativasDo.linhas(k)) {
            const auto& est = estimativas.physicalRow(i);
            const quarv::db::Value lote = LoteLicitacao(g, est[loteEst]);
            g.motor().grava(r11, est, {lote});
            const auto grava12 = [&](int j) {
                if (escrito[std::size_t(j)])
                    return;
                escrito[std::size_t(j)] = true;
                escritosDoProcesso.push_back(j);
                g.motor().grava(r12, vencedores.physicalRow(j), {lote});
            };
            for (int j : vencedoresLote.linhas(chaveDe(est, posLote)))
                grava12(j);
            if (texto(est[ramo]).trimmed() == u"GLOBAL")
                for (int j : vencedoresRamo.linhas(chaveDe(est, posRamo)))
                    if (!temEstimativaDoLote[std::size_t(j)])
                        grava12(j);
        }
        for (int i : vencedoresDo.linhas(k)) {
            const auto& w = vencedores.physicalRow(i);
            g.motor().grava(r20, w, {LoteLicitacao(g, w[loteVenc])});
        }
    }
    g.Fechar_Arquivo();
}
