// OPS: the payment orders paid in the month (OPS + MM + YY + ".txt", 428
// characters, trailer of 420 blanks): per order and commitment the order
// (record 10), the liquidations it pays (11), its payment documents per bank
// account (12) with their sources of funds (13) and the extra-budgetary
// retentions withheld from it (14). Budget orders, orders of amounts payable
// of earlier exercises and extra-budgetary orders are told apart by TIPOOP.
//
// The 2018 layout reports the net amount paid (without the amounts withheld),
// keeps the orders and liquidations whatever their documents, classifies
// amounts payable by CATEC_ANT alone, compares the flags as written, takes
// each document's amount over every entity of the run, and also reports the
// documents of orders settled wholly by withholdings (CHEQORD).

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "platform/db/indicechave.h"

#include <QSet>

using namespace quarv::gen;

namespace {

// The budget key at the start of every record (TIPOOP-independent).
constexpr auto kChave =
    campos(col("codPrograma", N, 4, "CODPROGRAMA"), col("codOrgao", N, 2, "CODORGAO"),
           col("codUnidade", N, 2, "CODUNIDADE"), col("codFuncao", N, 2, "CODFUNCAO"),
           col("codSubFuncao", N, 3, "CODSUBFUNCAO"), col("nroProjAtiv", N, 4, "NROPROJATIV"),
           col("elementoDespesa", N, 8, "ELEMENTODESPESA"), col("dotOrigP2001", N, 21, "DOTORIGP2001"),
           col("nroEmpenho", N, 6, "NROEMPENHO"), col("nroOP", N, 6, "NROOP"));
constexpr auto kConta =
    campos(col("codUnidadeFinanceiro", N, 2, "CODUNIDADEFINANCEIRO"), col("banco", N, 3, "BANCO"),
           col("agencia", N, 4, "AGENCIA"), col("contaCorrente", N, 12, "CONTA"),
           col("contaCorrenteDigVerif", S, 1, "DVCONTA"), col("tipoConta", N, 2, "TIPOCONTA"),
           col("nroDocumento", N, 15, "NRDOCUMENTO"));

constexpr auto kOPS10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10")), kChave,
    campos(col("tipoOP", N, 1, "TIPOOP"), col("dtInscricao", DSBarra, 8, "DTINSCRICAO"),
           col("dtEmissao", DSBarra, 8, "DTEMISSAO"), col("vlOP", V, 13, "VLOP"), col("nomeCredor", S, 50, "NOMECREDOR"),
           col("tipoCredor", N, 1, "TIPOCREDOR"), col("cpfCnpjCredor", N, 14, "CPFCNPJ"),
           col("especificacaoOP", S, 200, "PRODU"), col("cpfResp", N, 11, "CPFRESPPAG"),
           col("nomeResp", S, 50, "NOMERESPPAG"), col("nroExtraOrcamentaria", N, 6, "NREXTRAORCAMENTARIA")));
constexpr auto kOPS11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChave,
                               campos(col("nroLiquidacao", N, 6, "NRLIQUIDACAO"),
                                      col("dtLiquidacao", DSBarra, 8, "DTLIQUIDACAO"),
                                      col("vlLiquidacao", V, 13, "VLLIQUIDACAO"),
                                      col("vlVinculadoOP", V, 13, "VLVINCULOADOOP"), brancos(322)));
constexpr auto kOPS12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kChave, kConta,
                               campos(col("tipoDocumento", N, 2, "TIPODOCUMENTO"),
                                      col("vlDocumento", V, 13, "VLDOCUMENTO"), col("dtEmissao", DSBarra, 8, "DTEMISSAO"),
                                      col("vlAssociado", V, 13, "VLASSOCIADO"), brancos(287)));
constexpr auto kOPS13 = juntar(campos(fixo("tipoRegistro", N, 2, "13")), kChave, kConta,
                               campos(col("codFontRecurso", N, 6, "FONTERECURSO"),
                                      col("vlAssociado", V, 13, "VLASSOCIADO"), brancos(304)));
constexpr auto kOPS14 = juntar(campos(fixo("tipoRegistro", N, 2, "14")), kChave,
                               campos(col("tipoLancamento", N, 2, "TIPOLANCAMENTO"),
                                      col("nroExtraOrcamentaria", N, 6, "NREXTRAORCAMENTARIA"),
                                      col("desExtraOrc", S, 50, "DESEXTRAORC"), col("vlRetencao", V, 13, "VALOR"),
                                      brancos(291)));
static_assert(largura(kOPS10) + 6 == linhaMensal2019("OPS"));
static_assert(largura(kOPS11) + 6 == linhaMensal2019("OPS"));
static_assert(largura(kOPS12) + 6 == linhaMensal2019("OPS"));
static_assert(largura(kOPS13) + 6 == linhaMensal2019("OPS"));
static_assert(largura(kOPS14) + 6 == linhaMensal2019("OPS"));

// The three kinds of payment: budget sheets, sheets of amounts payable of
// earlier exercises (account 3211, classified by the commitment's
// previous-exercise columns) and extra-budgetary sheets.
enum class Membro { Orcamentario, Restos, Extra };

// ORDPG, EMPRESA, PKEMP and the budget key (columns 1 to 13).
Consulta chave(Membro m, bool de2018) {
    Consulta q("SELECT RATPAG.ORDPG, RATPAG.EMPRESA, ");
    switch (m) {
    case Membro::Orcamentario:
        q << "RATPAG.PKEMP, FIC.PROGRAMA AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
             "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, FIC.FUNCAO AS CODFUNCAO, FIC.SUBFUNCAO AS CODSUBFUNCAO, "
             "FIC.PROJATIV AS NROPROJATIV, SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || "
             "EMP.DESDOBRO FROM 1 FOR 8) AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, "
             "RATPAG.NEMPG AS NROEMPENHO, ";
        break;
    case Membro::Restos:
        q << "RATPAG.PKEMP, SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4) AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS "
             "CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2) AS "
             "CODFUNCAO, SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3) AS CODSUBFUNCAO, SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4) "
             "AS NROPROJATIV, ";
        if (de2018)
            q << kElementoAnterior2018;
        else
            q << "SUBSTRING(REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '') FROM 1 FOR 8)";
        q << " AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, RATPAG.NEMPG AS NROEMPENHO, ";
        break;
    case Membro::Extra:
        q << "-19999 AS PKEMP, '0000' AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
             "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, '00' AS CODFUNCAO, '000' AS CODSUBFUNCAO, "
             "'0000' AS NROPROJATIV, '00000000' AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, "
             "0 AS NROEMPENHO, ";
        break;
    }
    q << "RATPAG.ORDPGSEQ AS NROOP, ";
    return q;
}

// The payment with its commitment, sheet, entity, order and creditor, and the unit of the member.
// The order is reached from the payment and never the other way: "+ 0" keeps
// the payments' order index out of the join, so the month's payments (date
// index) drive the query instead of a scan of every order, each probing the
// payments again (18 s against 1 s on a large year).
Consulta origem(Membro m) {
    Consulta q(" FROM RATEIO_PAGAMENTO RATPAG INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP "
               "INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA "
               "INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG + 0 INNER JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF ");
    switch (m) {
    case Membro::Orcamentario: q << "INNER JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO "; break;
    case Membro::Restos: q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EMP.CODLO_ANT "; break;
    case Membro::Extra:
        q << "LEFT JOIN EXTRA EXT ON EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = FIC.EMPRESA "
             "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EXT.CODLO_EX ";
        break;
    }
    return q;
}

// The member's sheets FIC (the flag compared as written in 2018).
Consulta fichas(Membro m, bool de2018) {
    switch (m) {
    case Membro::Orcamentario:
        return Consulta(de2018 ? LiteralSql(" AND FIC.EXTRA = 'N' ") : LiteralSql(" AND UPPER(FIC.EXTRA) = 'N' "));
    case Membro::Restos: return Consulta(" AND FIC.BALCO LIKE '3211%' ");
    case Membro::Extra:
        return Consulta(de2018 ? LiteralSql(" AND FIC.BALCO NOT LIKE '3211%' AND FIC.EXTRA = 'S' ")
                               : LiteralSql(" AND FIC.BALCO NOT LIKE '3211%' AND UPPER(FIC.EXTRA) = 'S' "));
    }
    return {};
}

// The run's entities, the month and the member's sheets.
Consulta condicoes(Membro m, const ContextoExecucao& ctx, bool de2018) {
    Consulta q("WHERE RATPAG.EMPRESA ");
    q << emLista(ctx.entidades) << " AND RATPAG.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND "
      << valor(ctx.fimMes()) << fichas(m, de2018);
    return q;
}

// Query 10: one row per order, commitment and payment date.
Consulta ordens(Membro m, const ContextoExecucao& ctx, bool de2018) {
    // The person responsible for payments of the entity whose term overlaps the
    // month (the first one registered when there are several).
    const auto responsavel = [&ctx, de2018](LiteralSql coluna) {
        Consulta r("(SELECT FIRST 1 ");
        r << coluna << " FROM RESPONSAVEIS RESP WHERE RESP.EMPRESA = RATPAG.EMPRESA AND "
          << (de2018 ? LiteralSql("RESP.RESP_PAG = 'S'") : LiteralSql("UPPER(RESP.RESP_PAG) = 'S'")) << " AND "
          << CondicaoMandato(QStringLiteral("RESP"), ctx.inicioMes(), ctx.fimMes()) << " ORDER BY RESP.CODIGO)";
        return r;
    };
    Consulta q;
    q << chave(m, de2018)
      << (m == Membro::Extra ? LiteralSql("'9' AS TIPOOP, CAST(NULL AS DATE) AS DTINSCRICAO, ")
                             : m == Membro::Restos
                                 ? LiteralSql("'3' AS TIPOOP, CAST(EMP.DATAE AS DATE) AS DTINSCRICAO, ")
                                 : LiteralSql("CASE WHEN EMP.ELEMENTO IN ('21', '22', '71') THEN '8' ELSE '2' END AS "
                                              "TIPOOP, CAST(EMP.DATAE AS DATE) AS DTINSCRICAO, "))
      << "RATPAG.DTLAN AS DTEMISSAO, PAG.PRODU, FORN.NOME AS NOMECREDOR, "
      << (de2018 ? LiteralSql("CASE WHEN FORN.ESTRANGEIRO = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN '2' WHEN "
                              "FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, CASE WHEN FORN.ESTRANGEIRO = 'S' THEN "
                              "FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, ")
                 : LiteralSql("CASE WHEN UPPER(FORN.ESTRANGEIRO) = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN '2' "
                              "WHEN FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, CASE WHEN "
                              "UPPER(FORN.ESTRANGEIRO) = 'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, "))
      << (m == Membro::Extra ? LiteralSql("CAST(RATPAG.ORDPGSEQ AS INTEGER)") : LiteralSql("CAST(999999 AS INTEGER)"))
      << " AS NREXTRAORCAMENTARIA, " << responsavel("RESP.CPF") << " AS CPFRESPPAG, " << responsavel("RESP.NOME")
      << " AS NOMERESPPAG, ";
    if (de2018) {
        // The amount paid; no condition on the order's value nor on its documents.
        q << "SUM(RATPAG.VALOR) AS VLOP" << origem(m) << condicoes(m, ctx, de2018)
          << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21 "
             "HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) > 0";
        return q;
    }
    q << "SUM(RATPAG.VALOR + COALESCE(RATPAG.DESCO, 0)) AS VLOP" << origem(m) << condicoes(m, ctx, de2018)
      << "AND PAG.VALOR > 0 AND UPPER(TRIM(RATPAG.CHEQN)) NOT LIKE '%DESCON%' "
         "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21";
    return q;
}

// Query 11: the liquidations each order pays.
Consulta liquidacoesPagas(Membro m, const ContextoExecucao& ctx, bool de2018) {
    Consulta q;
    q << chave(m, de2018)
      << (de2018 ? LiteralSql("LIQ.NUMSUB") : LiteralSql("COALESCE(LIQ.NUMSUB_TCE, LIQ.NUMSUB)"))
      << " AS NRLIQUIDACAO, LIQ.DATAE AS DTLIQUIDACAO, "
      << (m == Membro::Restos ? LiteralSql("COALESCE(LIQ.VAORIGINAL, LIQ.VADEM)") : LiteralSql("LIQ.VADEM"))
      << " AS VLLIQUIDACAO, "
      << (de2018 ? LiteralSql("SUM(RATPAG.VALOR)") : LiteralSql("SUM(RATPAG.VALOR + COALESCE(RATPAG.DESCO, 0))"))
      << " AS VLVINCULOADOOP" << origem(m)
      << "INNER JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
         "INNER JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ "
      << condicoes(m, ctx, de2018);
    if (de2018)
        q << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 "
             "HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) > 0";
    else
        q << "AND PAG.VALOR > 0 AND UPPER(TRIM(RATPAG.CHEQN)) NOT LIKE '%DESCON%' "
             "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
    return q;
}

// The bank account CTA (detail CTADET, unit UNOCTA) of a document numbered
// `numero`, with its kind (TDF, the order PAG), from CODUNIDADEFINANCEIRO to
// TIPODOCUMENTO.
Consulta contaDocumento(LiteralSql numero, bool de2018) {
    Consulta q("CAST(UNOCTA.CODAUDESP AS INTEGER) AS CODUNIDADEFINANCEIRO, ");
    q << GetCaseBancoCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("BANCO")) << ", "
      << GetCaseAgenciaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("AGENCIA")) << ", "
      << GetCaseContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("CONTA")) << ", "
      << GetCaseDigitoContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("DVCONTA")) << ", "
      << GetCaseTipoContaCTB(QStringLiteral("CTADET"), QStringLiteral("TIPOCONTA")) << ", " << numero
      << " AS NRDOCUMENTO, CASE WHEN "
      << (de2018 ? LiteralSql("PAG.BORDERO = 'S'") : LiteralSql("UPPER(PAG.BORDERO) = 'S'"))
      << " THEN '04' WHEN UPPER(TDF.DESCR) LIKE '%CHEQUE%' THEN '01' WHEN UPPER(TDF.DESCR) LIKE '%DOC%' THEN '02' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TED%' THEN '03' WHEN UPPER(TDF.DESCR) LIKE '%DINHEIRO%' THEN '05' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TRANSFERÊNCIA%' THEN '03' ELSE '99' END AS TIPODOCUMENTO, ";
    return q;
}

// 2018: the amount of a document numbered `numero`: every payment of the
// month of the run's entities with that number (zero when there is none).
Consulta valorDocumento2018(LiteralSql numero, const ContextoExecucao& ctx) {
    Consulta q("COALESCE((SELECT SUM(VLD.VALOR) FROM RATEIO_PAGAMENTO VLD INNER JOIN ORDPAG VLO ON VLO.ORDPG = "
               "VLD.ORDPG INNER JOIN DESPES VLE ON VLE.PKEMP = VLD.PKEMP INNER JOIN DESDIS VLF ON VLF.FICHA = "
               "VLE.FICHA WHERE VLD.VALOR >= 0 AND VLD.DTLAN BETWEEN ");
    q << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes()) << " AND VLD.EMPRESA " << emLista(ctx.entidades)
      << " AND VLD.CHEQN = " << numero << "), 0)";
    return q;
}

LiteralSql agrupamentoDocumentos(bool porFonte) {
    return porFonte ? LiteralSql("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
                                 "22, 23")
                    : LiteralSql("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
                                 "22");
}

// Queries 12 and 13: the payment documents per bank account (and per source
// of funds of the account).
Consulta documentos(Membro m, bool porFonte, const ContextoExecucao& ctx, bool de2018) {
    Consulta q;
    q << chave(m, de2018) << contaDocumento("RATPAG.CHEQN", de2018) << "RATPAG.DTLAN AS DTEMISSAO, ";
    if (porFonte)
        q << "CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS FONTERECURSO, ";
    if (de2018) {
        q << valorDocumento2018("RATPAG.CHEQN", ctx);
    } else {
        // Every positive payment of the month with the same document number in the entity.
        q << "(SELECT SUM(VLD.VALOR) FROM RATEIO_PAGAMENTO VLD WHERE VLD.EMPRESA = RATPAG.EMPRESA AND "
             "VLD.CHEQN = RATPAG.CHEQN AND VLD.VALOR > 0 AND VLD.DTLAN BETWEEN "
          << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes()) << ")";
    }
    q << " AS VLDOCUMENTO, SUM(RATPAG.VALOR) AS VLASSOCIADO" << origem(m)
      << "INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND CTADET.CONTAD = RATPAG.CONTAD "
         "INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA LEFT JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = CTA.CODLOCC "
         "LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN "
      << condicoes(m, ctx, de2018)
      << (de2018 ? LiteralSql("AND RATPAG.CHEQN NOT LIKE '%DESCON%' ")
                 : LiteralSql("AND UPPER(RATPAG.CHEQN) NOT LIKE '%DESCON%' "))
      << agrupamentoDocumentos(porFonte) << " HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) > 0";
    return q;
}

// 2018, queries 12 and 13: the cheques CHQ of the month's orders PAG settled
// wholly by withholdings (nothing paid, an amount withheld), through the
// order's parcels PARC; the current classification of the commitment.
Consulta documentosCheque(Membro m, bool porFonte, const ContextoExecucao& ctx) {
    Consulta q("SELECT PAG.ORDPG, ");
    if (m == Membro::Extra)
        q << "PAG.EMPRESA, -19999 AS PKEMP, '0000' AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
             "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, '00' AS CODFUNCAO, '000' AS CODSUBFUNCAO, '0000' AS "
             "NROPROJATIV, '00000000' AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, 0 AS NROEMPENHO, ";
    else
        q << "FIC.EMPRESA, EMP.PKEMP, FIC.PROGRAMA AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
             "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, FIC.FUNCAO AS CODFUNCAO, FIC.SUBFUNCAO AS CODSUBFUNCAO, "
             "FIC.PROJATIV AS NROPROJATIV, SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || "
             "EMP.DESDOBRO FROM 1 FOR 8) AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, "
             "EMP.NEMPG AS NROEMPENHO, ";
    q << "PAG.ORDPGSEQ AS NROOP, " << contaDocumento("CHQ.CHEQN", true) << "CAST(CHQ.DTLAN AS DATE) AS DTEMISSAO, ";
    if (porFonte)
        q << "CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS FONTERECURSO, ";
    q << valorDocumento2018("CHQ.CHEQN", ctx)
      << " AS VLDOCUMENTO, SUM(CHQ.VALOR) AS VLASSOCIADO FROM CHEQORD CHQ INNER JOIN ORDPAG PAG ON PAG.ORDPG = "
         "CHQ.ORDPG INNER JOIN SUBORD PARCPAG ON PARCPAG.ORDPG = PAG.ORDPG INNER JOIN DESSUB PARC ON PARC.PKEMP = "
         "PARCPAG.PKEMP AND PARC.NUMSUB = PARCPAG.NUMSUB INNER JOIN DESPES EMP ON EMP.PKEMP = PARC.PKEMP INNER JOIN "
         "DESDIS FIC ON FIC.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA "
      << (m == Membro::Extra ? LiteralSql("INNER JOIN EXTRA EXT ON EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = "
                                          "FIC.EMPRESA INNER JOIN TABUNIDADE UNO ON UNO.CODLO = EXT.CODLO_EX ")
                             : LiteralSql("INNER JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO "))
      << "INNER JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = "
         "CHQ.CONTA AND CTADET.CONTAD = CHQ.CONTAD INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA INNER JOIN "
         "TABUNIDADE UNOCTA ON UNOCTA.CODLO = CTA.CODLOCC INNER JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = "
         "CHQ.TIPODOCFINAN WHERE FIC.EMPRESA "
      << emLista(ctx.entidades) << fichas(m, true)
      << "AND COALESCE(CHQ.CHEQN, '0') NOT LIKE '%DESCON%' AND PAG.DTPAG BETWEEN " << valor(ctx.inicioMes())
      << " AND " << valor(ctx.fimMes())
      << " AND PAG.COMP = 'S' AND CAST(PARC.VADEM AS NUMERIC(14,2)) > 0 AND CAST(CHQ.VALOR AS NUMERIC(14,2)) = 0 "
         "AND CAST(PAG.VALOR AS NUMERIC(14,2)) = 0 AND CAST(PAG.DESCO AS NUMERIC(14,2)) > 0 "
      << agrupamentoDocumentos(porFonte);
    return q;
}

// Query 14: the extra-budgetary retentions withheld from the orders paid in the month.
Consulta retencoes(const ContextoExecucao& ctx, bool de2018) {
    Consulta q(
        "SELECT PAG.ORDPG, FICREC.EMPRESA, REC.PKEMP, REC.NUMSUB, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4), FICDES.PROGRAMA) AS CODPROGRAMA, "
        "CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2), FICDES.FUNCAO) AS CODFUNCAO, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3), FICDES.SUBFUNCAO) AS CODSUBFUNCAO, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4), FICDES.PROJATIV) AS NROPROJATIV, SUBSTRING(COALESCE(");
    if (de2018)
        q << kElementoAnterior2018;
    else
        q << "REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '')";
    q << ", EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO) FROM 1 FOR 8) AS "
         "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, EMP.NEMPG AS NROEMPENHO, PAG.ORDPGSEQ AS NROOP, "
         "CASE WHEN EXT.SUBTIPO_TCE = 1 THEN '1' WHEN EXT.SUBTIPO_TCE = 2 THEN '4' WHEN EXT.SUBTIPO_TCE = 3 THEN '2' "
         "WHEN EXT.SUBTIPO_TCE = 4 THEN '3' ELSE '99' END AS TIPOLANCAMENTO, CASE WHEN "
      << (de2018 ? LiteralSql("FICDES.EXTRA = 'S'") : LiteralSql("UPPER(FICDES.EXTRA) = 'S'"))
      << " AND COALESCE(FICDES.BALCO, '999') NOT LIKE '3211%' THEN 0 "
        "ELSE REC.NLANC END AS NREXTRAORCAMENTARIA, EXT.DESCRICAO AS DESEXTRAORC, SUM(REC.VAREC) AS VALOR "
        "FROM RECEIT REC INNER JOIN RECDIS FICREC ON FICREC.FICHA = REC.FICHA "
        "INNER JOIN EXTRA EXT ON EXT.EXTRA = FICREC.FICHA_EXTRA AND EXT.EMPRESA = FICREC.EMPRESA "
        "INNER JOIN SUBORD PARCPAG ON PARCPAG.PKEMP = REC.PKEMP AND PARCPAG.NUMSUB = REC.NUMSUB "
        "INNER JOIN ORDPAG PAG ON PAG.ORDPG = PARCPAG.ORDPG INNER JOIN DESPES EMP ON EMP.PKEMP = REC.PKEMP "
        "INNER JOIN DESDIS FICDES ON FICDES.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FICDES.EMPRESA "
        "INNER JOIN TABUNIDADE UNO ON UNO.CODLO = COALESCE(EMP.CODLO_ANT, FICDES.CODLO) "
        "WHERE REC.VAREC > 0 AND FICREC.EMPRESA ";
    q << emLista(ctx.entidades) << " AND REC.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND "
      << valor(ctx.fimMes()) << " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17";
    return q;
}

// The three members of a query, joined.
template <class F>
Consulta tresMembros(F membro) {
    Consulta q;
    q << membro(Membro::Orcamentario) << " UNION ALL " << membro(Membro::Restos) << " UNION ALL "
      << membro(Membro::Extra);
    return q;
}

}  // namespace

void TDmArqs_2019::OPS() {
    m_motor.verificaCancelamento();
    Criar_Arquivo(ExecucaoLeiaute::Mensal, "OPS");
    const auto& ctx = m_ctx;
    const bool de2018 = m_motor.regras().leiautes2018;

    Consulta q10 = tresMembros([&](Membro m) { return ordens(m, ctx, de2018); });
    q10 << " ORDER BY 12, 1, 3, 16";
    const auto ordensPagas = Abrir(q10);
    Consulta q11 = tresMembros([&](Membro m) { return liquidacoesPagas(m, ctx, de2018); });
    q11 << " ORDER BY 1, 3, 14";
    const auto liquidacoes = Abrir(q11);
    // 2018: the cheques of orders settled wholly by withholdings follow the
    // payments of each kind.
    const auto documentosDe = [&](Membro m, bool porFonte) {
        Consulta d = documentos(m, porFonte, ctx, de2018);
        if (de2018)
            d << " UNION ALL " << documentosCheque(m, porFonte, ctx);
        return d;
    };
    Consulta q12 = tresMembros([&](Membro m) { return documentosDe(m, false); });
    q12 << " ORDER BY 1, 3, 20, 22";
    const auto docs = Abrir(q12);
    Consulta q13 = tresMembros([&](Membro m) { return documentosDe(m, true); });
    q13 << " ORDER BY 1, 3, 20, 22, 23";
    const auto fontes = Abrir(q13);
    Consulta q14 = retencoes(ctx, de2018);
    q14 << " ORDER BY 1, 3, 4, 16";
    const auto retidas = Abrir(q14);

    using quarv::db::IndiceChave;
    const QStringList ordemEmpenho{QStringLiteral("ORDPG"), QStringLiteral("PKEMP")};
    const IndiceChave liqPorOrdem(liquidacoes, ordemEmpenho);
    const IndiceChave docPorOrdem(docs, ordemEmpenho);
    const IndiceChave retPorOrdem(retidas, ordemEmpenho);
    const QStringList porDocumento{QStringLiteral("ORDPG"),   QStringLiteral("PKEMP"),    QStringLiteral("BANCO"),
                                   QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),    QStringLiteral("DVCONTA"),
                                   QStringLiteral("TIPOCONTA"), QStringLiteral("NRDOCUMENTO"), QStringLiteral("DTEMISSAO")};
    const IndiceChave fontePorDocumento(fontes, porDocumento, IndiceChave::Nulos::IguaisEntreSi);

    const RegistroVinculado r10(kOPS10, ordensPagas), r11(kOPS11, liquidacoes), r12(kOPS12, docs),
        r13(kOPS13, fontes), r14(kOPS14, retidas);
    const int ordpg = posicaoColuna(ordensPagas, "ORDPG");
    const int pkemp = posicaoColuna(ordensPagas, "PKEMP");
    const int tipoOp = posicaoColuna(ordensPagas, "TIPOOP");
    std::vector<int> chaveDoc;
    for (const QString& c : porDocumento)
        chaveDoc.push_back(posicaoColuna(docs, c.toLatin1().constData()));

    // An order and commitment paid on two dates of the month has two rows of
    // its own; its liquidations, documents and retentions are written once,
    // under the first.
    QSet<QPair<QString, QString>> escritas;
    for (const auto& op : Linhas{ordensPagas}) {
        m_motor.grava(r10, op);
        if (!escritas.contains({texto(op[ordpg]), texto(op[pkemp])})) {
            escritas.insert({texto(op[ordpg]), texto(op[pkemp])});
            const bool extra = texto(op[tipoOp]) == QLatin1String("9");
            if (!extra)
                for (int i : liqPorOrdem.linhas({op[ordpg], op[pkemp]}))
                    m_motor.grava(r11, liquidacoes.physicalRow(i));
            for (int i : docPorOrdem.linhas({op[ordpg], op[pkemp]})) {
                const auto& doc = docs.physicalRow(i);
                m_motor.grava(r12, doc);
                std::vector<quarv::db::Value> chave;
                for (int c : chaveDoc)
                    chave.push_back(doc[std::size_t(c)]);
                for (int j : fontePorDocumento.linhas(chave))
                    m_motor.grava(r13, fontes.physicalRow(j));
            }
            if (!extra)
                for (int i : retPorOrdem.linhas({op[ordpg], op[pkemp]}))
                    m_motor.grava(r14, retidas.physicalRow(i));
        }
    }
    Fechar_Arquivo();
}
