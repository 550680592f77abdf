// HBL: the qualification of the bidders of the month's competitive
// procurements: each bidder of a process's latest session that presented a
// regularity certificate (10), the partners of the bidding company (11) and
// the lotes or items for which it was accredited (20) (HBL + MM + YY + ".txt",
// 929 characters, trailer of 921 blanks).

#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Shared by records 10 and 20. The supplier's name is left out because record 10 places other
// fields between the name and these two.
constexpr auto kFornecedor = campos(col("nroInscricaoEstadual", N, 15), col("ufInscricaoEstadual", S, 2));
// Values 0 to 8: certificates.
constexpr auto kHBL10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10")), kChaveLicitacao,
    campos(col("tipoDocumento", N, 1), col("nroDocumento", N, 14), col("nomeRazaoSocial", S, 100),
           col("objetoSocial", S, 500), fixo("orgaoRespRegistro", S, 100, "0"), fixo("dataRegistro", DSBarra, 8, ""),
           fixo("nroRegistro", N, 15, "0"), fixo("dataRegistroCVM", DSBarra, 8, ""), fixo("nroRegistroCVM", N, 15, "0")),
    kFornecedor, camposCertidoes<0>(N),
    campos(col("dtHabilitacao", DSBarra, 8), col("AtaPresencaLicitantes", N, 1), col("renunciaRecurso", N, 1)));
// nroCNPJ is the bidding company and nroDocumentoSocio the partner; the first is also what ties
// these rows to their record 10.
constexpr auto kHBL11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChaveLicitacao,
                               campos(col("nroCNPJ", N, 14), col("tipoDocumentoSocio", N, 1),
                                      col("nroDocumentoSocio", N, 14), col("tipoParticipacao", N, 1),
                                      col("nomeSocio", S, 100), brancos(771)));
// Values: 0 lote, 1 to 9 certificates.
constexpr auto kHBL20 = juntar(campos(fixo("tipoRegistro", N, 2, "20")), kChaveLicitacao,
                               campos(col("tipoDocumento", N, 1), col("nroDocumento", N, 14),
                                      col("dataCredenciamento", DSBarra, 8), arg("nroLote", N, 4, 0),
                                      col("nroItem", N, 4), col("nomeRazaoSocial", S, 100)),
                               kFornecedor, camposCertidoes<1>(N), campos(brancos(640)));
// The three layouts add up to 923 characters, 929 with the 6 added here. In record 10 the
// certificates are values 0 to 8, as no lote comes before them; in record 20 they move to 1 to 9.
static_assert(largura(kHBL10) + 6 == linhaMensal2018("HBL"));
static_assert(largura(kHBL11) + 6 == linhaMensal2018("HBL"));
static_assert(largura(kHBL20) + 6 == linhaMensal2018("HBL"));

}  // namespace

void quarv::gen::escreverHBL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "HBL");
    const auto& ctx = g.contexto();
    constexpr auto C = ConjuntoLicitacao::Competitivo;
    const CertidoesLicitacao certidoes(g, C);

    Consulta m("select ");
    // The join on the latest session gives the bidders of that session only, so a bidder who left
    // earlier gets no record 10. Both flags fall to 2 when the bidder has no row in
    // recurso_interposicao_lic, because the subselects then return null and the comparison is not
    // true. With rows, the first flag is 1 if their cod_recurso adds up to more than zero, the
    // second if the row with the lowest cod_recurso has prazo_respeitado 'N'.
    m << ColunasChaveLicitacao() << ", c.numlic, pl.sessao, pl.codif, " << ColunasDocumento(QStringLiteral("d"))
      << ", d.nome as nomeRazaoSocial, d.nom_fant as objetoSocial, d.inest as nroInscricaoEstadual, d.uf as "
         "ufInscricaoEstadual, c.dtenv as dtHabilitacao, case when (select sum(ri.cod_recurso) from "
         "recurso_interposicao_lic ri where ri.numlic = pl.numlic and ri.sessao = pl.sessao and ri.codif = "
         "pl.codif) > 0 then 1 else 2 end as AtaPresencaLicitantes, case when (select first 1 ri.prazo_respeitado "
         "from recurso_interposicao_lic ri where ri.numlic = pl.numlic and ri.sessao = pl.sessao and ri.codif = "
         "pl.codif order by ri.cod_recurso) = 'N' then 1 else 2 end as renunciaRecurso from "
      << TabelasLicitacao() << " inner join prolics pl on pl.numlic = c.numlic and pl.sessao = "
      << UltimaSessaoLicitacao() << " inner join desfor d on d.codif = pl.codif where " << FiltroLicitacao(ctx, C)
      << " order by c.numlic, pl.codif";
    const auto ds = g.Abrir(m);

    // Each partner once per bidder and process, whatever the sessions the
    // bidder took part in.
    Consulta s("select distinct ");
    // Joining prolics without a session repeats a partner for each session of the bidder, and the
    // distinct folds those rows. codif_socio stays in the selection so that two partners with
    // equal names and documents remain two rows. The type and the number are chosen together:
    // codtip '01' gives type 2 and '02' type 1, both with insmf, while another or a null codtip
    // gives type 3 with the foreign document.
    s << ColunasChaveLicitacao()
      << ", d.insmf as nroCNPJ, case trim(ds.codtip) when '01' then '2' when '02' then '1' else '3' end as "
         "tipoDocumentoSocio, case when trim(ds.codtip) in ('01', '02') then ds.insmf else ds.estrangeiro_doc end "
         "as nroDocumentoSocio, case when so.cargosocio = 1 then 1 else 2 end as tipoParticipacao, ds.nome as "
         "nomeSocio, so.codif_socio from "
      << TabelasLicitacao()
      << " inner join prolics pl on pl.numlic = c.numlic inner join desfor d on d.codif = pl.codif inner join "
         "desfor_socios so on so.codif = d.codif inner join desfor ds on ds.codif = so.codif_socio where "
      << FiltroLicitacao(ctx, C) << " order by 1, 2, 3, 4, 5, so.codif_socio";
    const auto socios = g.Abrir(s);

    Consulta c("select x.*, pl.codif, ");
    // Pairs each estimated lote or item with each bidder of the same session: 2 items and 3
    // bidders give 6 rows. The rows of bidders without a certificate are read as well, but the
    // main loop does not reach them.
    c << ColunasDocumento(QStringLiteral("d"))
      << ", d.nome as nomeRazaoSocial, d.inest as nroInscricaoEstadual, d.uf as ufInscricaoEstadual, cx.dtenv as "
         "dataCredenciamento from ("
      << EstimativasLicitacao(ctx, C)
      << ") x inner join prolics pl on pl.numlic = x.numlic and pl.sessao = x.sessao inner join desfor d on d.codif "
         "= pl.codif inner join cadlic cx on cx.numlic = x.numlic order by x.numlic, x.sessao, pl.codif, x.nroLote, "
         "x.nroItem";
    const auto credenciamentos = g.Abrir(c);

    QStringList chaveSocio = kCamposChaveLicitacao;
    chaveSocio << QStringLiteral("nroCNPJ");
    QStringList chaveDocumento = kCamposChaveLicitacao;
    chaveDocumento << QStringLiteral("tipoDocumento") << QStringLiteral("nroDocumento");
    // A bidder without a tax number still finds its partners and
    // accreditations (NULL keyed as an empty text).
    const auto comoVazio = quarv::db::IndiceChave::Nulos::ComoTextoVazio;
    const quarv::db::IndiceChave sociosDo(socios, chaveSocio, comoVazio),
        credenciamentosDo(credenciamentos, chaveDocumento, comoVazio);
    const RegistroVinculado r10(kHBL10, ds), r11(kHBL11, socios), r20(kHBL20, credenciamentos);
    // The partner index calls its last key column nroCNPJ, while the main row calls it
    // nroDocumento. The values are matched by position, so the process key goes first and the
    // document last, as in `chaveSocio`.
    std::vector<int> posSocio = posicoesDe(ds, kCamposChaveLicitacao);
    posSocio.push_back(posicaoColuna(ds, "nroDocumento"));
    const auto posDocumento = posicoesDe(ds, chaveDocumento);
    const int numlic = posicaoColuna(ds, "numlic");
    const int sessao = posicaoColuna(ds, "sessao");
    const int codif = posicaoColuna(ds, "codif");
    // The accreditation rows come from another query, so their columns have positions of their
    // own; those of the main dataset cannot be used on them.
    const int cNumlic = posicaoColuna(credenciamentos, "numlic");
    const int cSessao = posicaoColuna(credenciamentos, "sessao");
    const int cCodif = posicaoColuna(credenciamentos, "codif");
    const int cLote = posicaoColuna(credenciamentos, "nroLote");

    for (const auto& linha : Linhas{ds}) {
        // Only a bidder with a regularity certificate of the session was qualified.
        if (!certidoes.temAlguma(linha[numlic], linha[sessao], linha[codif]))
            continue;
        // The vector is passed as it comes, because the certificate fields of record 10 start at
        // value 0.
        g.motor().grava(r10, linha, certidoes.valores(linha[numlic], linha[sessao], linha[codif]));
        // Bidders skipped above do not get here, so partners and accreditations are written only
        // below a record 10.
        for (int i : sociosDo.linhas(chaveDe(linha, posSocio)))
            g.motor().grava(r11, socios.physicalRow(i));
        for (int i : credenciamentosDo.linhas(chaveDe(linha, posDocumento))) {
            const auto& cr = credenciamentos.physicalRow(i);
            // Here the lote takes value 0 and pushes the certificates to 1 to 9, as record 20
            // numbers them.
            std::vector<quarv::db::Value> valores{LoteLicitacao(g, cr[cLote])};
            // Looked up with the process, session and supplier of the accreditation row itself.
            const auto cert = certidoes.valores(cr[cNumlic], cr[cSessao], cr[cCodif]);
            valores.insert(valores.end(), cert.begin(), cert.end());
            g.motor().grava(r20, cr, valores);
        }
    }
    g.Fechar_Arquivo();
}
