// DSI: the month's dispensations and inexigibilities: the process (10), its
// responsible persons (11), price estimates (12), allocations (13), winning
// suppliers with their certificates (14) and, for a public call, the
// accredited suppliers (15) (DSI + MM + YY + ".txt", 1046 characters,
// trailer of 1038 blanks).

#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Puts the six fields shared by the DSI records in front of a record's own fields. They take
// 2+2+2+12+4+1 = 23 characters, so `resto` has to fill the other 1017 of a 1040-character layout.
template <std::size_t Q>
constexpr auto dsi(const char* tipo, const Campos<Q>& resto) {
    // Where a column goes by another name in the queries, that name is the last argument:
    // nroProcesso is read from nroProcessoLicitatorio. A query feeding one of these layouts must
    // return the key columns under those names, tipoProcesso included.
    return juntar(campos(fixo("tipoRegistro", N, 2, tipo), col("codOrgao", N, 2), col("codUnidade", N, 2),
                         col("nroProcesso", N, 12, "nroProcessoLicitatorio"),
                         col("anoExercicioProcesso", N, 4, "exercicioLicitacao"), col("tipoProcesso", N, 1)),
                  resto);
}

// Justificativa and Razao are separate fields, but the main query fills both from artigo_inciso,
// so they carry the same text.
constexpr auto kDSI10 = dsi("10", campos(col("dtAbertura", DSBarra, 8), col("naturezaObjeto", N, 1),
                                         col("objeto", S, 250), col("Justificativa", S, 250), col("Razao", S, 250),
                                         col("dtPublicacaoTermoRatificacao", DSBarra, 8),
                                         col("veiculoPublicacao", S, 250)));
// Value 0: responsibility kind.
constexpr auto kDSI11 = dsi("11", campos(arg("tipoResp", N, 1, 0), col("nroCPFResponsavel", N, 11, "cpf"),
                                         col("nomeResp", S, 100, "nome"), col("logradouro", S, 50),
                                         col("setor", S, 20), col("cidade", S, 20), col("uf", S, 2),
                                         col("CEP", S, 8, "cep"), col("telefone", N, 10), col("email", S, 80),
                                         brancos(715)));
// Value 0: lote.
constexpr auto kDSI12 = dsi("12", campos(arg("nroLote", N, 4, 0), col("nroItem", N, 4), col("dscItem", S, 250),
                                         col("vlCotPrecosUnitario", V, 13), brancos(746)));
// The lote is absent here, so this is the one detail record written without extra values; its
// fields come straight from the row.
constexpr auto kDSI13 = dsi("13", campos(col("codFuncao", N, 2), col("codSubfuncao", N, 3), col("codPrograma", N, 4),
                                         col("naturezaAcao", N, 1), col("nroProjAtiv", N, 3),
                                         col("elementoDespesa", N, 6), col("subElemento", N, 2),
                                         col("codFonteRecurso", N, 6), col("valorRecurso", V, 13, "vlRecurso"),
                                         brancos(977)));
// Values: 0 lote, 1 to 9 certificates.
constexpr auto kFornecedor = campos(col("nomeRazaoSocial", S, 100), col("nroInscricaoEstadual", N, 15),
                                    col("ufInscricaoEstadual", S, 2));
// Value 0 is the lote, so the certificate fields start at value 1. The `fornecedores` lambda
// builds its vector in that same order, and a change on one side needs the other.
constexpr auto kDSI14 = dsi("14", juntar(campos(col("tipoDocumento", N, 1), col("nroDocumento", N, 14),
                                                arg("nroLote", N, 4, 0), col("nroItem", N, 4)),
                                         kFornecedor, camposCertidoes<1>(S),
                                         campos(col("quantidade", V, 13), col("valorItem", V, 13, "vlUnitario"),
                                                brancos(738))));
// Same value numbering as record 14, which lets one lambda write both. The accreditation date is
// read from the dtEnv column of the price rows.
constexpr auto kDSI15 = dsi("15", juntar(campos(col("tipoDocumento", N, 1), col("nroDocumento", N, 14),
                                                col("dataCredenciamento", DSBarra, 8, "dtEnv"),
                                                arg("nroLote", N, 4, 0), col("nroItem", N, 4)),
                                         kFornecedor, camposCertidoes<1>(S), campos(brancos(756))));
// The layouts add up to 1040 characters and the 6 added here give the line width of 1046. Changing
// a field's width without adjusting the blanks stops the build at the assert of that record.
static_assert(largura(kDSI10) + 6 == linhaMensal2018("DSI"));
static_assert(largura(kDSI11) + 6 == linhaMensal2018("DSI"));
static_assert(largura(kDSI12) + 6 == linhaMensal2018("DSI"));
static_assert(largura(kDSI13) + 6 == linhaMensal2018("DSI"));
static_assert(largura(kDSI14) + 6 == linhaMensal2018("DSI"));
static_assert(largura(kDSI15) + 6 == linhaMensal2018("DSI"));

}  // namespace

void quarv::gen::escreverDSI(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "DSI");
    const auto& ctx = g.contexto();
    constexpr auto D = ConjuntoLicitacao::Dispensa;
    Consulta m("select ");
    // The left join keeps a process that has no publication; its date and vehicle then come back
    // null and are reported by the checks below. The subselect on the lowest codpubl keeps several
    // publications from repeating the process, which would repeat its record 10 and all its
    // details. A null or other value in obra gives naturezaObjeto 2.
    m << ColunasChaveLicitacao() << ", " << TipoProcessoDispensa()
      << ", c.numlic, c.dtenv as dtAbertura, case when c.obra = 'S' then 1 else 2 end as naturezaObjeto, c.discr as "
         "objeto, c.artigo_inciso as Justificativa, c.artigo_inciso as Razao, pb.dtpub as "
         "dtPublicacaoTermoRatificacao, pb.tipopubl as veiculoPublicacao from "
      << TabelasLicitacao()
      << " left join publiclic pb on pb.numlic = c.numlic and pb.codpubl = (select min(p2.codpubl) from publiclic "
         "p2 where p2.numlic = c.numlic) where "
      << FiltroLicitacao(ctx, D) << " order by c.numlic";
    const auto ds = g.Abrir(m);

    // The details carry the process's kind too: the key columns with it.
    auto comTipo = [&](const Consulta& corpo, LiteralSql ordem) {
        // The body becomes the derived table x, so it has to return numlic for the join, and
        // `ordem` must name its columns through x. Without the added tipoProcesso the detail rows
        // could not be indexed by the key used below.
        Consulta q("select x.*, ");
        q << TipoProcessoDispensa() << " from (" << corpo << ") x" << JuncaoLicitacao("x.numlic") << " order by " << ordem;
        return q;
    };
    const auto responsaveis = g.Abrir(comTipo(ResponsaveisFaseLicitacao(ctx, D), "x.numlic"));
    const auto estimativas =
        g.Abrir(comTipo(EstimativasLicitacao(ctx, D), "x.numlic, x.sessao, x.nroLote, x.nroItem"));
    // Opened without `comTipo` although it is indexed by the same key, so this query has to bring
    // tipoProcesso itself.
    const auto dotacoes = g.Abrir(DotacoesLicitacao(ctx, D));
    // The last argument true narrows the final prices to the winners; the query for record 15
    // passes false and takes the bidders in general.
    const auto vencedores = g.Abrir(
        comTipo(PrecosFinaisLicitacao(ctx, D, true), "x.numlic, x.sessao, x.codif, x.nroLote, x.nroItem"));
    Consulta cq("select x.*, ");
    // The alias l in the condition below comes from JuncaoLicitacao, so the join must stay in this
    // query. Processes that are not a public call return no rows here and so get no record 15.
    cq << TipoProcessoDispensa() << " from (" << PrecosFinaisLicitacao(ctx, D, false) << ") x" << JuncaoLicitacao("x.numlic")
       << " where l.chamadapub = 'S' order by x.numlic, x.sessao, x.codif, x.nroLote, x.nroItem";
    const auto credenciados = g.Abrir(cq);
    const CertidoesLicitacao certidoes(g, D);

    // One list of names serves the five detail indexes and the positions read from the main row.
    // The values are matched in list order, so both sides must keep using this same list.
    QStringList chave = kCamposChaveLicitacao;
    chave << QStringLiteral("tipoProcesso");
    const quarv::db::IndiceChave responsaveisDo(responsaveis, chave), estimativasDo(estimativas, chave),
        dotacoesDo(dotacoes, chave), vencedoresDo(vencedores, chave), credenciadosDo(credenciados, chave);
    // Each layout is bound to the dataset whose rows it will receive; a row passed to `grava` has
    // to come from that same dataset.
    const RegistroVinculado r10(kDSI10, ds), r11(kDSI11, responsaveis), r12(kDSI12, estimativas),
        r13(kDSI13, dotacoes), r14(kDSI14, vencedores), r15(kDSI15, credenciados);
    const auto posChave = posicoesDe(ds, chave);
    const int numero = posicaoColuna(ds, "nroProcessoLicitatorio");
    const int ano = posicaoColuna(ds, "exercicioLicitacao");
    const int justificativa = posicaoColuna(ds, "Justificativa");
    const int publicacao = posicaoColuna(ds, "dtPublicacaoTermoRatificacao");
    const int veiculo = posicaoColuna(ds, "veiculoPublicacao");
    const int fase = posicaoColuna(responsaveis, "numeroFase");
    const int loteEst = posicaoColuna(estimativas, "nroLote");

    struct Validacao {
        // Position in the main dataset, which is why the table of checks is built only after the
        // query is open.
        int coluna;
        const char* codigo;
        const char* descricao;
        const char* problema;
        // Ends with a space because the process number is appended to it.
        const char* solucao;
    };
    // The first two checks look at the same column, since both fields come from artigo_inciso: an
    // empty one logs L.DSI.0010 and L.DSI.0011 together.
    const Validacao validacoes[] = {
        {justificativa, "L.DSI.0010", "Campo Justificativa Inválido", "Campo \"Justificativa\" não pode ser vazio",
         "Entre no Módulo COMPRAS > Menu 04.LICITAÇÃO > 04.04.FASES DA LICITAÇÃO > 04.04.01.CADASTRO DE LICITAÇÃO > "
         "Na aba ENQUADRAMENTO insira um valor no campo \"Artigo/Inciso\" na a Licitação "},
        {justificativa, "L.DSI.0011", "Campo Razão Inválido", "Campo \"Razão\" não pode ser vazio",
         "Entre no Módulo COMPRAS > Menu 04.04.LICITAÇÃO > 04.FASES DA LICITAÇÃO > 04.04.01.CADASTRO DE LICITAÇÃO > "
         "Na aba ENQUADRAMENTO insira um valor no campo \"Artigo/Inciso\" na a Licitação "},
        {publicacao, "L.DSI.0012", "Campo dtPublicacaoTermoRatificacao Inválido",
         "Campo \"dtPublicacaoTermoRatificacao\" não pode ser vazio",
         "Entre no Módulo COMPRAS > Menu 04.LICITAÇÃO > 04.04.FASES DA LICITAÇÃO > 04.04.10.PUBLICAÇÕES > Insira a "
         "\"Data da Publicação\" para a Licitação "},
        {veiculo, "L.DSI.0013", "Campo veiculoPublicacao Inválido", "Campo \"veiculoPublicacao\" não pode ser vazio",
         "Entre no Módulo COMPRAS > Menu 04.LICITAÇÃO > 04.04.FASES DA LICITAÇÃO > 04.04.10.PUBLICAÇÕES > Insira o "
         "\"Tipo da Publicação\" para a Licitação "}};

    // Writes the supplier records of one process, for winners (14) and accredited suppliers (15)
    // alike. The positions are looked up again on each call because the two datasets come from
    // different queries.
    auto fornecedores = [&](const quarv::db::IndiceChave& indice, const quarv::db::DataSet& rs,
                            const RegistroVinculado& r, const std::vector<quarv::db::Value>& k) {
        const int lote = posicaoColuna(rs, "nroLote");
        const int numlic = posicaoColuna(rs, "numlic");
        const int sessao = posicaoColuna(rs, "sessao");
        const int codif = posicaoColuna(rs, "codif");
        for (int i : indice.linhas(k)) {
            const auto& f = rs.physicalRow(i);
            // The lote must go in first and the certificates after it: the layouts read value 0 as
            // the lote and values 1 to 9 as certificates.
            std::vector<quarv::db::Value> valores{LoteLicitacao(g, f[lote])};
            // Certificates belong to a supplier in one session of one process, hence the
            // three-part lookup.
            const auto c = certidoes.valores(f[numlic], f[sessao], f[codif]);
            valores.insert(valores.end(), c.begin(), c.end());
            g.motor().grava(r, f, valores);
        }
    };

    for (const auto& linha : Linhas{ds}) {
        // Closes the solution text with the quoted process number and the last two digits of the
        // year: process 45 of 2018 gives "45/18" and a full stop.
        const QString processo = QLatin1Char('"') + texto(linha[numero]) + QLatin1Char('/') +
                                                      texto(linha[ano]).right(2) + QStringLiteral("\".");
        // A failed check only logs an error line; the record 10 and its details are written all
        // the same. A text of blanks counts as empty.
        for (const Validacao& v : validacoes)
            if (texto(linha[v.coluna]).trimmed().isEmpty())
                g.LogLinha(QString::fromLatin1(v.codigo), QString::fromUtf8(v.descricao), QStringLiteral("E"),
                           QString::fromUtf8(v.problema), QString::fromUtf8(v.solucao) + processo);
        g.motor().grava(r10, linha);
        // The key is taken from the main row and looked up in each index, so the details follow
        // their own record 10 in the order 11, 12, 13, 14, 15.
        const auto k = chaveDe(linha, posChave);
        for (int i : responsaveisDo.linhas(k)) {
            const auto& r = responsaveis.physicalRow(i);
            bool ok = false;
            // The leading zero turns an empty or null phase into "0", which reads as 0, while "3"
            // becomes "03" and still reads as 3. A text that is not a number, such as "A", fails
            // the conversion and is written as 0 too.
            const int tipo = (QStringLiteral("0") + texto(r[fase]).trimmed()).toInt(&ok);
            g.motor().grava(r11, r, {ok ? tipo : 0});
        }
        for (int i : estimativasDo.linhas(k)) {
            const auto& e = estimativas.physicalRow(i);
            g.motor().grava(r12, e, {LoteLicitacao(g, e[loteEst])});
        }
        for (int i : dotacoesDo.linhas(k))
            g.motor().grava(r13, dotacoes.physicalRow(i));
        fornecedores(vencedoresDo, vencedores, r14, k);
        fornecedores(credenciadosDo, credenciados, r15, k);
    }
    g.Fechar_Arquivo();
}
