// LQD: the liquidations of expense of the month, of the exercise's
// commitments and of amounts payable, with their sources of funds and the
// fiscal documents behind them (LQD + MM + YY + ".txt", 357 characters,
// trailer of 349 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/liquidacoes_2019.h"
#include "generation/catalogo_2019.h"
#include "app/funcoes.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using quarv::gen::liquidacoes::Tipo;

namespace {

// The liquidation's key in every record.
constexpr auto kChave = liquidacoes::kChaveLiquidacao;

constexpr auto kLQD10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kChave,
                               campos(col("tpLiquidacao", N, 1, "TipoLiquidacao"), col("vlLiquidado", V, 13, "vlLiquidado"),
                                      col("nomeRespLiquidacao", S, 50, "NOMERESPLiq"),
                                      col("cpfRespLiquidacao", N, 11, "CPFRESPLiq"),
                                      col("especificacao", S, 200, "Especificacao")));
constexpr auto kLQD11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChave,
                               campos(col("codFontRecurso", N, 6, "FonteRecurso"), col("vlLiquidado", V, 13, "vlLiquidado"),
                                      brancos(256)));
constexpr auto kLQD12 = juntar(
    campos(fixo("tipoRegistro", N, 2, "12")), kChave,
    campos(col("tipoDocumento", N, 2, "Tipo_Nota"), col("nroDocumento", N, 10, "nota"),
           col("serieDocumento", S, 8, "SerieDocFiscal"), col("dtDocumento", DSBarra, 8, "dtDocFiscal"),
           col("chaveAcesso", N, 44, "ChaveAcesso"), col("vlDocumento", V, 13, "VlDocTotal"),
           col("vlAssociado", V, 13, "VlDocAssociado"), col("cpfCnpjCredor", N, 14, "CNPJCPFCredor"),
           col("tipoCredor", N, 1, "TipoCredor"), col("nroInscEstadual", N, 15, "nrInscrEstadual"),
           col("nroInscMunicipal", N, 15, "nrInscrMunicipal"), arg("cepMunicipio", S, 8, 0),
           col("ufCredor", S, 2, "UfCredor"), col("nomeCredor", S, 50, "NomeCredor"), fixo("brancos", N, 72, "0")));
static_assert(largura(kLQD10) + 6 == linhaMensal2019("LQD"));
static_assert(largura(kLQD11) + 6 == linhaMensal2019("LQD"));
static_assert(largura(kLQD12) + 6 == linhaMensal2019("LQD"));

// One member of the liquidations of the month.
Consulta liquidacoesDe(Tipo tipo, const quarv::gen::ContextoExecucao& ctx, bool de2018) {
    // The person responsible for liquidations of the sheet's entity whose term
    // overlaps the month (the first one registered when there are several).
    const auto responsavel = [&ctx](LiteralSql coluna) {
        Consulta r("(select first 1 ");
        r << coluna << " from responsaveis z where z.resp_liq = 'S' and z.empresa = c.empresa and "
          << CondicaoMandato(QStringLiteral("z"), ctx.inicioMes(), ctx.fimMes()) << " order by z.codigo)";
        return r;
    };
    Consulta q("select a.pkemp, a.numsub, ");
    q << liquidacoes::Classificacao(tipo, de2018)
      << "b.nempg as nroEmpenho, b.datae as dtEmpenho, a.numsub as nrLiquidacao, a.datae as dtLiquidacao, "
      << (tipo == Tipo::Exercicio ? LiteralSql("'1'") : LiteralSql("'2'"))
      << " as TipoLiquidacao, a.vadem as vlLiquidado, a.produ as Especificacao, "
      << (tipo == Tipo::Exercicio ? LiteralSql("c.fongrupo || c.foncodigo || b.vingrupo")
                                  : LiteralSql("b.frg || b.frc || b.vingrupo"))
      << " as FonteRecurso, " << responsavel("z.cpf") << " as CPFRESPLiq, " << responsavel("z.nome")
      << " as NOMERESPLiq from " << liquidacoes::Origem(tipo) << "where "
      << liquidacoes::Condicoes(tipo, ctx.inicioMes(), ctx.fimMes(), ctx.entidades) << " and a.vadem > 0";
    return q;
}

enum class Documento { Nota, Outro, Proprio };

// One member of the fiscal documents of the month's liquidations: invoices,
// other fiscal documents, or the document made from the liquidation itself
// for personnel expense and payrolls (and for liquidations marked "OUTRO",
// which keep their real documents too).
Consulta documentosDe(Tipo tipo, Documento doc, const quarv::gen::ContextoExecucao& ctx, bool de2018) {
    Consulta q("select a.pkemp, a.numsub, ");
    // The member's place, so that a liquidation's documents keep one order.
    q << (doc == Documento::Nota    ? LiteralSql("1 as ordem, ")
          : doc == Documento::Outro ? LiteralSql("2 as ordem, ")
                                    : LiteralSql("3 as ordem, "))
      << liquidacoes::Classificacao(tipo, de2018)
      << "b.nempg as nroEmpenho, b.datae as dtEmpenho, a.numsub as nrLiquidacao, a.datae as dtLiquidacao, ";
    switch (doc) {
    case Documento::Nota:
        q << "substring(n.tipo_pb from 1 for 1) as Tipo_Nota, substring(n.nota from 3 for 12) as nota, "
             "coalesce(n.serie, 'A') as SerieDocFiscal, n.dtlan as dtDocFiscal, "
             "cast(case when substring(n.tipo_pb from 1 for 1) = '3' then n.nfe_chave_acesso end as varchar(44)) "
             "as ChaveAcesso, cast(coalesce(n.vlr_bruto, 0) as numeric(14,2)) as VlDocTotal, "
             "cast(n.valor as numeric(14,2)) as VlDocAssociado, ";
        break;
    case Documento::Outro:
        q << "case when substring(n.tipodoc from 1 for 1) in ('1', '2', '3', '4') then '4' "
             "when substring(n.tipodoc from 1 for 1) = '5' then '2' "
             "when substring(n.tipodoc from 1 for 1) = '6' then '6' else '4' end as Tipo_Nota, n.numdoc as nota, "
          // The 2018 layout swaps the two rules of the series.
          << ((tipo == Tipo::Exercicio) != de2018 ? LiteralSql("case when n.serie is null or n.serie = '' then 'A' else n.serie end")
                                      : LiteralSql("coalesce(n.serie, 'A')"))
          << " as SerieDocFiscal, n.datadoc as dtDocFiscal, cast(null as varchar(44)) as ChaveAcesso, "
             "cast(n.valordoc as numeric(14,2)) as VlDocTotal, cast(n.valordoc as numeric(14,2)) as VlDocAssociado, ";
        break;
    case Documento::Proprio:
        q << "'5' as Tipo_Nota, right('000000' || b.nempg, 6) || right('0000' || a.numsub, 3) as nota, "
             "'A' as SerieDocFiscal, a.datae as dtDocFiscal, cast(null as varchar(44)) as ChaveAcesso, "
             "cast(a.vadem as numeric(14,2)) as VlDocTotal, cast(a.vadem as numeric(14,2)) as VlDocAssociado, ";
        break;
    }
    q << liquidacoes::Credor() << " from " << liquidacoes::Origem(tipo)
      << "inner join desfor f on f.codif = b.codif ";
    if (doc == Documento::Nota)
        q << "inner join nota n on n.pkemp = a.pkemp and n.numsub = a.numsub ";
    else if (doc == Documento::Outro)
        q << "inner join viewliq_docfiscal n on n.pkemp = a.pkemp and n.numsub = a.numsub ";
    q << "where " << liquidacoes::Condicoes(tipo, ctx.inicioMes(), ctx.fimMes(), ctx.entidades) << " and a.vadem > 0 and ";
    // A missing nature or document text is neither personnel expense nor a payroll.
    if (doc == Documento::Proprio)
        q << "(" << liquidacoes::Natureza(tipo, de2018)
          << " like '3.1%' or coalesce(a.doc, '') like '%FOLHA%' or coalesce(a.doc, '') like '%OUTRO%')";
    else
        q << liquidacoes::Natureza(tipo, de2018) << " not like '3.1%' and coalesce(a.doc, '') not like '%FOLHA%'";
    return q;
}

}  // namespace

void TDmArqs_2019::LQD() {
    const bool de2018 = m_motor.regras().leiautes2018;
    Criar_Arquivo(ExecucaoLeiaute::Mensal, "LQD");
    Consulta q;
    q << liquidacoesDe(Tipo::Exercicio, m_ctx, de2018) << " union all " << liquidacoesDe(Tipo::Restos, m_ctx, de2018)
      << " order by 1, 2";
    const auto liquidacoes = Abrir(q);

    // The documents of the whole month, once, found under each liquidation by its key.
    Consulta d;
    d << documentosDe(Tipo::Exercicio, Documento::Nota, m_ctx, de2018) << " union all "
      << documentosDe(Tipo::Restos, Documento::Nota, m_ctx, de2018) << " union all "
      << documentosDe(Tipo::Exercicio, Documento::Outro, m_ctx, de2018) << " union all "
      << documentosDe(Tipo::Restos, Documento::Outro, m_ctx, de2018) << " union all "
      << documentosDe(Tipo::Exercicio, Documento::Proprio, m_ctx, de2018) << " union all "
      << documentosDe(Tipo::Restos, Documento::Proprio, m_ctx, de2018) << " order by 1, 2, 3, 17";
    const auto documentos = Abrir(d);
    const quarv::db::IndiceChave porLiquidacao(documentos, {QStringLiteral("pkemp"), QStringLiteral("numsub")});

    const RegistroVinculado r10(kLQD10, liquidacoes), r11(kLQD11, liquidacoes), r12(kLQD12, documentos);
    const int pkemp = posicaoColuna(liquidacoes, "pkemp");
    const int numsub = posicaoColuna(liquidacoes, "numsub");
    const int nroEmpenho = posicaoColuna(liquidacoes, "nroEmpenho");
    const int cep = posicaoColuna(documentos, "CepMunicipio");

    for (const auto& liq : Linhas{liquidacoes}) {
        m_motor.grava(r10, liq);
        m_motor.grava(r11, liq);
        const auto& docs = porLiquidacao.linhas({liq[pkemp], liq[numsub]});
        if (docs.empty())
            LogLinha(QStringLiteral("M.LQD.0001"), QStringLiteral("Documento Fiscal Inválido"), QStringLiteral("E"),
                     QStringLiteral("Documento Fiscal não Informado"),
                     QStringLiteral("Altere a Liquidação %1/%2 e informe o documento fiscal")
                         .arg(texto(liq[nroEmpenho]), texto(liq[numsub])));
        for (int i : docs) {
            const auto& doc = documentos.physicalRow(i);
            m_motor.grava(r12, doc, {quarv::db::val(Peganumero(texto(doc[cep])))});
        }
    }
    Fechar_Arquivo();
}
