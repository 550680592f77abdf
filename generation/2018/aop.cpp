// AOP of 2018: the annulments of payment orders made in the month, in the
// records of the 2019 file (AOP + MM + YY + ".txt", 391 characters, trailer of
// 383 blanks). Below each annulment (record 10) the lines follow its
// liquidations: a liquidation's record 11 (none for an extra-budgetary one,
// whose commitment number is 0), then for each bank document it reversed the
// document (12) and its source of funds (13), then its reversed retentions
// (14, not for extra-budgetary orders).
//
// What differs from 2019: the annulled amounts are the values paid (without
// the amounts withheld) and no document is left out of them as a discount;
// additions and their returns (kinds AD and DA) are reported on the parent
// commitment's earlier order and never store a number; an extra-budgetary
// annulment is reported per commitment; the value of the earlier order
// is what it paid to the commitment; a document's number and value are those
// of the month's annulments with that document, or else of the cheque orders
// of the earlier months with it; the documents of orders annulled wholly in
// withholdings come from their cheque orders.
//
// The annulments of one earlier order, commitment and date are numbered 1,
// 2, ... in the file's order; the number of an annulment of a parcel is stored
// on the annulment order's parcels of the commitment (SUBORD.ORDPGTCE) in one
// transaction once the file is complete, so a run that fails or is cancelled
// stores nothing.

#include "generation/2018/tdmarqs_2018.h"

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/anulacoespagamento.h"
#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/rateios_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using namespace quarv::gen::aop;

static_assert(kLarguraAOP == linhaMensal2018("AOP"));

namespace {

using quarv::db::IndiceChave;

// Annulments of budget orders (other than additions and their returns), of
// additions and returns (kinds AD and DA, reported on the parent commitment's
// earlier order), of orders of amounts payable of earlier exercises (account
// 3211) and of extra-budgetary orders.
enum class Parte { Orcamentaria, Aditivo, Restos, Extra };

// CODPROGRAMA to DOTORIGP2001 (the commitment number follows, read by each query).
Consulta classificacao(Parte p) {
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::Aditivo:
        return Consulta(
            "FIC.PROGRAMA AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) "
            "AS CODUNIDADE, FIC.FUNCAO AS CODFUNCAO, FIC.SUBFUNCAO AS CODSUBFUNCAO, FIC.PROJATIV AS NROPROJATIV, "
            "SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO FROM 1 FOR 8) AS "
            "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, ");
    case Parte::Restos: {
        Consulta q("SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4) AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
                   "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2) AS CODFUNCAO, "
                   "SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3) AS CODSUBFUNCAO, SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4) AS "
                   "NROPROJATIV, ");
        q << kElementoAnterior2018 << " AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, ";
        return q;
    }
    case Parte::Extra: break;
    }
    return Consulta("'0000' AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) "
                    "AS CODUNIDADE, '00' AS CODFUNCAO, '000' AS CODSUBFUNCAO, '0000' AS NROPROJATIV, '00000000' AS "
                    "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, ");
}
LiteralSql numeroEmpenho(Parte p) {
    return p == Parte::Extra ? LiteralSql("0 AS NROEMPENHO, ") : LiteralSql("RATPAG.NEMPG AS NROEMPENHO, ");
}

// The part's sheets and commitments (flags compared as written). A commitment
// without kind is neither an addition nor a return.
LiteralSql condicoes(Parte p) {
    switch (p) {
    case Parte::Orcamentaria: return "WHERE FIC.EXTRA = 'N' AND COALESCE(EMP.TPEM, '') NOT IN ('AD', 'DA') ";
    case Parte::Aditivo: return "WHERE FIC.EXTRA = 'N' AND EMP.TPEM IN ('AD', 'DA') ";
    case Parte::Restos: return "WHERE FIC.BALCO LIKE '3211%' ";
    case Parte::Extra: break;
    }
    return "WHERE FIC.BALCO NOT LIKE '3211%' AND FIC.EXTRA = 'S' ";
}

// The commitment EMP, its sheet FIC, entity UNG and unit UNO of the
// apportionment rows RATPAG. An amount payable whose earlier unit no longer
// exists is still reported (unit 00).
Consulta empenho(Parte p) {
    Consulta q("INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA "
               "INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA ");
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::Aditivo: q << "INNER JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO "; break;
    case Parte::Restos: q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EMP.CODLO_ANT "; break;
    case Parte::Extra:
        q << "INNER JOIN EXTRA EXT ON EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = FIC.EMPRESA "
             "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EXT.CODLO_EX ";
        break;
    }
    return q;
}

// The earlier order PAGORIG and its parcel PARCPAGORIG: for an annulment, the
// order that paid the parcel (PARC) it annuls; for an addition or a return,
// the order that paid the parent commitment's first parcel (PARCORIG).
LiteralSql ordemAnterior(Parte p, bool esquerda = false) {
    if (p == Parte::Aditivo)
        return esquerda ? LiteralSql(
                              "LEFT JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = EMP.PKEMPA AND PARCORIG.NUMSUB = (SELECT "
                              "MIN(PRI.NUMSUB) FROM DESSUB PRI WHERE PRI.PKEMP = EMP.PKEMPA AND PRI.VADEM > 0) "
                              "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND "
                              "PARCPAGORIG.NUMSUB = PARCORIG.NUMSUB LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = "
                              "PARCPAGORIG.ORDPG ")
                        : LiteralSql(
                              "INNER JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = EMP.PKEMPA AND PARCORIG.NUMSUB = (SELECT "
                              "MIN(PRI.NUMSUB) FROM DESSUB PRI WHERE PRI.PKEMP = EMP.PKEMPA AND PRI.VADEM > 0) "
                              "INNER JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND "
                              "PARCPAGORIG.NUMSUB = PARCORIG.NUMSUB INNER JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = "
                              "PARCPAGORIG.ORDPG ");
    return "INNER JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
           "INNER JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARC.PKEMP AND PARCPAGORIG.NUMSUB = PARC.NUMSUBA "
           "INNER JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG ";
}
LiteralSql ordemDaLinha(Parte p) {
    return p == Parte::Aditivo ? LiteralSql("PAGORIG.ORDPG") : LiteralSql("RATPAG.ORDPG");
}
LiteralSql anulacaoDaLinha(Parte p) {
    return p == Parte::Aditivo ? LiteralSql("PAGORIG.ORDPGSEQ") : LiteralSql("RATPAG.ORDPGSEQ");
}

// Query 10: one row per annulment order, commitment, annulled parcel and
// date. NUMSUBA is the parcel the annulment annuls (0 for additions and
// returns: nothing is stored for them). VLOP, what the earlier order paid to
// the commitment, is filled in by the writer.
Consulta anulacoes(Parte p, const ContextoExecucao& ctx) {
    const bool aditivo = p == Parte::Aditivo;
    Consulta q("SELECT ");
    q << ordemDaLinha(p) << " AS ORDPG, PAGORIG.ORDPG AS ORDPG_ANT, "
      << (aditivo ? LiteralSql("EMP.PKEMPA AS PKEMP, 0 AS NUMSUBA, ")
                  : LiteralSql("RATPAG.PKEMP AS PKEMP, PARC.NUMSUBA AS NUMSUBA, "))
      << "RATPAG.EMPRESA, " << classificacao(p) << numeroEmpenho(p)
      << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, " << anulacaoDaLinha(p) << " AS NRANULACAOOP, "
      << (p == Parte::Extra ? LiteralSql("'9' AS TIPOOP, CAST(NULL AS DATE) AS DTINSCRICAO, ")
                            : LiteralSql("CASE WHEN EMP.ELEMENTO IN ('21', '22', '71') THEN '8' ELSE '2' END AS "
                                         "TIPOOP, CAST(EMP.DATAE AS DATE) AS DTINSCRICAO, "))
      << "CAST(PAGORIG.DTPAG AS DATE) AS DTEMISSAO, SUBSTRING("
      << (aditivo ? LiteralSql("PARCORIG.PRODU") : LiteralSql("PAG.PRODU"))
      << " FROM 1 FOR 1000) AS PRODU, FORN.NOME AS NOMECREDOR, CASE WHEN FORN.ESTRANGEIRO = 'S' THEN '3' "
         "WHEN FORN.CODTIP = '01' THEN '2' WHEN FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, "
         "CASE WHEN FORN.ESTRANGEIRO = 'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, "
      << (p == Parte::Extra ? LiteralSql("CAST(RATPAG.ORDPGSEQ AS INTEGER)") : LiteralSql("CAST(999999 AS INTEGER)"))
      << " AS NREXTRAORCAMENTARIA, "
      << (p == Parte::Extra ? LiteralSql("SUM(RATPAG.VALOR * -1)") : LiteralSql("SUM(RATPAG.VALOR) * -1"))
      << " AS VLANULADOOP, CAST(NULL AS NUMERIC(15,2)) AS VLOP FROM "
      << RateiosDoMes(ctx, false, "", FiltroDescontos::Nenhum) << empenho(p);
    if (aditivo)
        q << ordemAnterior(p) << "INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF " << condicoes(p);
    else
        q << "INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG INNER JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF "
          << ordemAnterior(p) << condicoes(p)
          << (p == Parte::Orcamentaria ? LiteralSql("") : LiteralSql("AND PAG.VALOR < 0 "));
    q << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25 "
         "HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) < 0";
    return q;
}

// Query 11: the liquidations released by the annulments, per annulment order,
// commitment and parcel. The rows of an addition or a return carry their own
// commitment and the liquidation of the parent commitment's first parcel.
Consulta liquidacoes(Parte p, const ContextoExecucao& ctx) {
    const bool aditivo = p == Parte::Aditivo;
    Consulta q("SELECT ");
    q << ordemDaLinha(p) << " AS ORDPG, RATPAG.EMPRESA, RATPAG.PKEMP, RATPAG.NUMSUB, " << classificacao(p)
      << numeroEmpenho(p) << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, " << anulacaoDaLinha(p)
      << " AS NRANULACAOOP, LIQ.NUMSUB AS NRLIQUIDACAO, LIQ.DATAE AS DTLIQUIDACAO, SUM(RATPAG.VALOR * -1) AS "
         "VLVINCULOADOOP FROM "
      << RateiosDoMes(ctx, false, "", FiltroDescontos::Nenhum) << empenho(p) << ordemAnterior(p)
      << (aditivo ? LiteralSql("INNER JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARCORIG.PKEMP AND LIQ.NUMSUB = PARCORIG.NUMLIQ ")
                  : LiteralSql("INNER JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ "))
      << "INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF " << condicoes(p)
      << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 "
         "HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) < 0";
    return q;
}

// The coded bank account CTA (detail CTADET, unit UNOCTA), from
// CODUNIDADEFINANCEIRO to TIPOCONTA.
Consulta contaBancaria() {
    Consulta q("CAST(UNOCTA.CODAUDESP AS INTEGER) AS CODUNIDADEFINANCEIRO, ");
    q << GetCaseBancoCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("BANCO")) << ", "
      << GetCaseAgenciaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("AGENCIA")) << ", "
      << GetCaseContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("CONTA")) << ", "
      << GetCaseDigitoContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("DVCONTA")) << ", "
      << GetCaseTipoContaCTB(QStringLiteral("CTADET"), QStringLiteral("TIPOCONTA")) << ", ";
    return q;
}
// The kind of document (order `ordem`'s bank list, else the document kind TDF).
Consulta tipoDocumento(LiteralSql bordero) {
    Consulta q("CASE WHEN ");
    q << bordero
      << " = 'S' THEN '04' WHEN UPPER(TDF.DESCR) LIKE '%CHEQUE%' THEN '01' WHEN UPPER(TDF.DESCR) LIKE '%DOC%' THEN "
         "'02' WHEN UPPER(TDF.DESCR) LIKE '%TED%' THEN '03' WHEN UPPER(TDF.DESCR) LIKE '%DINHEIRO%' THEN '05' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TRANSFERÊNCIA%' THEN '03' ELSE '99' END AS TIPODOCUMENTO, ";
    return q;
}
// From the sources of funds to the amount annulled (VLDOCUMENTO is the
// document's, filled in by the writer).
constexpr LiteralSql kFonteEValores =
    "CTADET.FONGRUPO, CTADET.FONCODIGO, CTADET.VINGRUPO, CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS "
    "FONTERECURSO, CAST(NULL AS NUMERIC(15,2)) AS VLDOCUMENTO, ";
constexpr LiteralSql kAgrupamentoDocumentos =
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, "
    "29 ";

// Queries 12 and 13: the bank documents the annulments reversed, per
// annulment order, commitment and parcel, bank account, document and source of
// funds. An addition or a return reverses the document that paid the parent
// commitment on the earlier order, into the account of the commitment's credit
// order.
Consulta documentos(Parte p, const ContextoExecucao& ctx) {
    const bool aditivo = p == Parte::Aditivo;
    Consulta q("SELECT ");
    q << ordemDaLinha(p) << " AS ORDPG, RATPAG.EMPRESA, RATPAG.PKEMP, RATPAG.NUMSUB, " << classificacao(p)
      << numeroEmpenho(p) << "PAGORIG.ORDPGSEQ AS NROOP, CAST(RATPAG.DTLAN AS DATE) AS DTANULACAO, "
      << anulacaoDaLinha(p) << " AS NRANULACAOOP, " << contaBancaria();
    if (aditivo)
        // (the parent commitment through the grouped RATPAG.PKEMP)
        q << "(SELECT FIRST 1 DOC.CHEQN FROM RATEIO_PAGAMENTO DOC WHERE DOC.ORDPG = PAGORIG.ORDPG AND "
             "DOC.PKEMP = (SELECT PAI.PKEMPA FROM DESPES PAI WHERE PAI.PKEMP = RATPAG.PKEMP) AND DOC.VALOR > 0 AND "
             "DOC.CHEQN NOT LIKE '%DEVOLVE%' AND DOC.CHEQN NOT LIKE '%DESCON%' ORDER BY DOC.ID)";
    else
        q << "RATPAG.CHEQN";
    q << " AS NRDOCUMENTO, " << tipoDocumento("PAGORIG.BORDERO") << "CAST(PAGORIG.DTPAG AS DATE) AS DTEMISSAO, "
      << kFonteEValores << "SUM(RATPAG.VALOR * -1) AS VLANULADO FROM "
      << RateiosDoMes(ctx, true, "", FiltroDescontos::ComoEscrito) << empenho(p);
    if (aditivo)
        q << "INNER JOIN ORDCRE ON ORDCRE.ORDCRE = EMP.ORDCRE INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = "
             "ORDCRE.CONTA AND CTADET.CONTAD = ORDCRE.CONTAD "
          << ordemAnterior(p, true) << "INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF ";
    else
        q << "INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND CTADET.CONTAD = RATPAG.CONTAD "
          << ordemAnterior(p)
          << (p == Parte::Orcamentaria ? LiteralSql("INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF ")
                                       : LiteralSql("INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG INNER JOIN "
                                                    "DESFOR FORN ON FORN.CODIF = PAG.CODIF "));
    q << "INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA LEFT JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = CTA.CODLOCC "
         "LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN "
      << condicoes(p) << kAgrupamentoDocumentos << "HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) < 0";
    return q;
}

// Queries 12 and 13 of the orders annulled wholly in withholdings (nothing
// paid back, a negative amount withheld): the cheques CHQ of the annulment
// order OP, per parcel DE of the order; the earlier order N is the one that
// paid the parcel DE annuls.
Consulta documentosCheque(const ContextoExecucao& ctx) {
    Consulta q("SELECT OP.ORDPG, FIC.EMPRESA, EMP.PKEMP, DE.NUMSUB, ");
    q << classificacao(Parte::Orcamentaria)
      << "EMP.NEMPG AS NROEMPENHO, N.ORDPGSEQ AS NROOP, CAST(CHQ.DTLAN AS DATE) AS DTANULACAO, OP.ORDPGSEQ AS "
         "NRANULACAOOP, "
      << contaBancaria() << "CHQ.CHEQN AS NRDOCUMENTO, " << tipoDocumento("F.BORDERO")
      << "CAST(CHQ.DTLAN AS DATE) AS DTEMISSAO, " << kFonteEValores
      << "SUM(CHQ.VALOR * -1) AS VLANULADO FROM CHEQORD CHQ INNER JOIN ORDPAG OP ON OP.ORDPG = CHQ.ORDPG "
         "INNER JOIN SUBORD SU ON SU.ORDPG = OP.ORDPG INNER JOIN DESSUB DE ON DE.PKEMP = SU.PKEMP AND DE.NUMSUB = "
         "SU.NUMSUB INNER JOIN DESPES EMP ON EMP.PKEMP = DE.PKEMP INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA "
         "INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA INNER JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO "
         "INNER JOIN ORDPAG F ON F.ORDPG = OP.ORDPG INNER JOIN DESFOR FORN ON FORN.CODIF = F.CODIF "
         "INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = CHQ.CONTA AND CTADET.CONTAD = CHQ.CONTAD "
         "INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA INNER JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = "
         "CTA.CODLOCC INNER JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = CHQ.TIPODOCFINAN "
         "INNER JOIN SUBORD SA ON SA.PKEMP = DE.PKEMP AND SA.NUMSUB = DE.NUMSUBA INNER JOIN ORDPAG N ON N.ORDPG = "
         "SA.ORDPG WHERE FIC.EXTRA = 'N' AND COALESCE(CHQ.CHEQN, '0') NOT LIKE '%DESCON%' AND FIC.EMPRESA ";
    q << emLista(ctx.entidades) << " AND OP.DTPAG BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << " AND OP.COMP = 'S' AND CAST(DE.VADEM AS NUMERIC(14,2)) < 0 AND CAST(CHQ.VALOR AS NUMERIC(14,2)) = 0 AND "
         "CAST(OP.VALOR AS NUMERIC(14,2)) = 0 AND CAST(OP.DESCO AS NUMERIC(14,2)) < 0 "
      << kAgrupamentoDocumentos;
    return q;
}

// What each earlier order paid to each commitment (its positive rows), for the
// commitments of the month's annulments and their parents.
Consulta valoresAnteriores(const ContextoExecucao& ctx) {
    Consulta q("SELECT Z.PKEMP, Z.ORDPG, SUM(Z.VALOR) AS VALOR FROM (SELECT R.PKEMP FROM RATEIO_PAGAMENTO R WHERE "
               "R.VALOR < 0 AND R.EMPRESA ");
    q << emLista(ctx.entidades) << " AND R.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << " UNION SELECT E.PKEMPA FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE R.VALOR < 0 "
         "AND E.PKEMPA IS NOT NULL AND R.EMPRESA "
      << emLista(ctx.entidades) << " AND R.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << ") K INNER JOIN RATEIO_PAGAMENTO Z ON Z.PKEMP = K.PKEMP WHERE Z.VALOR > 0 GROUP BY 1, 2";
    return q;
}

// The documents of the month's annulments: minus the sum of the month's
// non-positive rows of each document and commitment.
Consulta documentosDoMes(const ContextoExecucao& ctx) {
    Consulta q("SELECT A.CHEQN AS NRDOCUMENTO, A.PKEMP, SUM(A.VALOR) * -1 AS VLRDOCUMENTO FROM RATEIO_PAGAMENTO A "
               "INNER JOIN ORDPAG B ON B.ORDPG = A.ORDPG INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER JOIN DESDIS D "
               "ON D.FICHA = C.FICHA WHERE A.VALOR <= 0 AND A.DTLAN BETWEEN ");
    q << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes()) << " AND A.EMPRESA " << emLista(ctx.entidades)
      << " GROUP BY 1, 2";
    return q;
}
// A document that no annulment of the month carries: the cheque orders of
// the exercise's earlier months, per document and commitment of their orders.
Consulta documentosDeChequesAnteriores(const ContextoExecucao& ctx) {
    Consulta q("SELECT A.CHEQN AS NRDOCUMENTO, D.PKEMP, SUM(A.VALOR) * -1 AS VLRDOCUMENTO FROM CHEQORD A "
               "INNER JOIN ORDPAG B ON B.ORDPG = A.ORDPG INNER JOIN SUBORD C ON C.ORDPG = B.ORDPG INNER JOIN DESPES D "
               "ON D.PKEMP = C.PKEMP INNER JOIN DESDIS E ON E.FICHA = D.FICHA WHERE A.VALOR >= 0 AND A.DTLAN BETWEEN ");
    q << valor(ctx.inicioExercicio()) << " AND " << valor(ctx.inicioMes().addDays(-1)) << " AND E.EMPRESA "
      << emLista(ctx.entidades) << " GROUP BY 1, 2";
    return q;
}

template <class F>
Consulta partes(std::initializer_list<Parte> ps, F parte) {
    Consulta q;
    bool primeira = true;
    for (Parte p : ps) {
        if (!primeira)
            q << " UNION ALL ";
        q << parte(p);
        primeira = false;
    }
    return q;
}

QStringList nomes(std::initializer_list<const char*> cs) {
    QStringList r;
    for (const char* c : cs)
        r.append(QString::fromLatin1(c));
    return r;
}

}  // namespace

void TDMArqs_2018::AOP() {
    motor().verificaCancelamento();
    Criar_Arquivo(ExecucaoLeiaute::Mensal, "AOP");
    const auto& ctx = contexto();
    const auto todas = {Parte::Orcamentaria, Parte::Aditivo, Parte::Restos, Parte::Extra};

    // Every query is read once for the month; the lines below an annulment are
    // found by key.
    Consulta q10 = partes(todas, [&](Parte p) { return anulacoes(p, ctx); });
    q10 << " ORDER BY 15, 14, 13, 16, 5, 17, 1, 3, 4";
    const auto mestre = Abrir(q10);
    Consulta q11 = partes({Parte::Orcamentaria, Parte::Extra, Parte::Aditivo, Parte::Restos},
                          [&](Parte p) { return liquidacoes(p, ctx); });
    q11 << " ORDER BY 1, 3, 4, 17, 18";
    const auto liqs = Abrir(q11);
    Consulta q12 = partes({Parte::Orcamentaria}, [&](Parte p) { return documentos(p, ctx); });
    q12 << " UNION ALL " << documentosCheque(ctx) << " UNION ALL "
        << partes({Parte::Aditivo, Parte::Restos, Parte::Extra}, [&](Parte p) { return documentos(p, ctx); })
        << " ORDER BY 1, 3, 4, 18, 19, 20, 21, 22, 23, 25, 29";
    const auto docs = Abrir(q12);
    const auto rets = Abrir(RetencoesAnuladas(ctx, ElementoAnterior::Fatias2018));
    const auto anteriores = Abrir(valoresAnteriores(ctx));
    const auto docsMes = Abrir(documentosDoMes(ctx));
    const auto docsCheque = Abrir(documentosDeChequesAnteriores(ctx));

    const IndiceChave liqPorAnulacao(liqs, nomes({"ORDPG", "PKEMP"}));
    const IndiceChave docPorLiquidacao(docs, nomes({"ORDPG", "PKEMP", "NUMSUB"}));
    const IndiceChave retPorLiquidacao(rets, nomes({"ORDPG", "PKEMP", "NUMSUB"}));
    const IndiceChave valorAnterior(anteriores, nomes({"PKEMP", "ORDPG"}));
    const IndiceChave documentoDoMes(docsMes, nomes({"NRDOCUMENTO"}));
    const IndiceChave documentoDoMesPorEmpenho(docsMes, nomes({"NRDOCUMENTO", "PKEMP"}));
    const IndiceChave documentoDeChequePorEmpenho(docsCheque, nomes({"NRDOCUMENTO", "PKEMP"}));

    const RegistroVinculado r10(kAOP10, mestre), r11(kAOP11, liqs), r12(kAOP12, docs), r13(kAOP13, docs),
        r14(kAOP14, rets);
    const int ordpg = posicaoColuna(mestre, "ORDPG");
    const int ordpgAnt = posicaoColuna(mestre, "ORDPG_ANT");
    const int pkemp = posicaoColuna(mestre, "PKEMP");
    const int numsuba = posicaoColuna(mestre, "NUMSUBA");
    const int nroOp = posicaoColuna(mestre, "NROOP");
    const int nroEmpenho = posicaoColuna(mestre, "NROEMPENHO");
    const int dtAnulacao = posicaoColuna(mestre, "DTANULACAO");
    const int tipoOp = posicaoColuna(mestre, "TIPOOP");
    const int tipoCredor = posicaoColuna(mestre, "TIPOCREDOR");
    const int nomeCredor = posicaoColuna(mestre, "NOMECREDOR");
    const int vlOp = posicaoColuna(mestre, "VLOP");
    const int liqOrdpg = posicaoColuna(liqs, "ORDPG");
    const int liqPkemp = posicaoColuna(liqs, "PKEMP");
    const int liqNumsub = posicaoColuna(liqs, "NUMSUB");
    const int liqEmpenho = posicaoColuna(liqs, "NROEMPENHO");
    const int docPkemp = posicaoColuna(docs, "PKEMP");
    const int docNumero = posicaoColuna(docs, "NRDOCUMENTO");
    const int docValor = posicaoColuna(docs, "VLDOCUMENTO");
    const int valorPago = posicaoColuna(anteriores, "VALOR");
    const int docMesNumero = posicaoColuna(docsMes, "NRDOCUMENTO");
    const int docMesValor = posicaoColuna(docsMes, "VLRDOCUMENTO");
    const int docChequeNumero = posicaoColuna(docsCheque, "NRDOCUMENTO");
    const int docChequeValor = posicaoColuna(docsCheque, "VLRDOCUMENTO");
    const quarv::db::Value nulo = quarv::db::Null{};

    // The annulment numbers stored once the file is complete.
    std::vector<Consulta> numeracao;
    QString nrop, nremp, dtAnula;
    int nran = 0;
    std::vector<quarv::db::Value> linha10, linha12;
    for (const auto& anl : Linhas{mestre}) {
        const QString op = texto(anl[nroOp]), emp = texto(anl[nroEmpenho]), dia = texto(anl[dtAnulacao]);
        nran = (op == nrop && emp == nremp && dia == dtAnula) ? nran + 1 : 1;
        nrop = op;
        nremp = emp;
        dtAnula = dia;
        const auto numero = quarv::db::val(std::int64_t(nran));
        const bool extra = texto(anl[tipoOp]) == QLatin1String("9");

        // An annulment of a parcel (not an addition nor a return) keeps its number.
        if (texto(anl[numsuba]).toLongLong() != 0) {
            Consulta u("UPDATE SUBORD SET ORDPGTCE = ");
            u << valor(QString::number(nran)) << " WHERE ORDPG = " << valor(anl[ordpg]) << " AND PKEMP = "
              << valor(anl[pkemp]);
            numeracao.push_back(std::move(u));
        }

        linha10 = anl;
        const auto& pago = valorAnterior.linhas({anl[pkemp], anl[ordpgAnt]});
        linha10[std::size_t(vlOp)] = pago.empty() ? nulo : anteriores.physicalRow(pago.front())[std::size_t(valorPago)];
        const QString credor = TipoCredorAnulacao(*this, texto(anl[tipoCredor]), texto(anl[nomeCredor]), op);
        motor().grava(r10, linha10, {numero, quarv::db::val(credor)});

        for (int i : liqPorAnulacao.linhas({anl[ordpg], anl[pkemp]})) {
            const auto& liq = liqs.physicalRow(i);
            if (texto(liq[std::size_t(liqEmpenho)]).toLongLong() != 0)
                motor().grava(r11, liq, {numero});
            const std::vector<quarv::db::Value> chave{liq[std::size_t(liqOrdpg)], liq[std::size_t(liqPkemp)],
                                                      liq[std::size_t(liqNumsub)]};
            for (int j : docPorLiquidacao.linhas(chave)) {
                // The document's number and value: of the month's annulments
                // when any carries it, else of the earlier cheque orders; none
                // for another commitment.
                const auto& doc = docs.physicalRow(j);
                const quarv::db::Value& numeroDoc = doc[std::size_t(docNumero)];
                const quarv::db::Value& empenhoDoc = doc[std::size_t(docPkemp)];
                const bool doMes = !documentoDoMes.linhas({numeroDoc}).empty();
                const auto& achados = doMes ? documentoDoMesPorEmpenho.linhas({numeroDoc, empenhoDoc})
                                            : documentoDeChequePorEmpenho.linhas({numeroDoc, empenhoDoc});
                linha12 = doc;
                if (achados.empty()) {
                    linha12[std::size_t(docNumero)] = nulo;
                    linha12[std::size_t(docValor)] = nulo;
                } else {
                    const auto& achado = (doMes ? docsMes : docsCheque).physicalRow(achados.front());
                    linha12[std::size_t(docNumero)] = achado[std::size_t(doMes ? docMesNumero : docChequeNumero)];
                    linha12[std::size_t(docValor)] = achado[std::size_t(doMes ? docMesValor : docChequeValor)];
                }
                motor().grava(r12, linha12, {numero});
                motor().grava(r13, doc, {numero});
            }
            if (!extra)
                for (int k : retPorLiquidacao.linhas(chave))
                    motor().grava(r14, rets.physicalRow(k), {numero});
        }
    }
    Fechar_Arquivo();
    Gravar(numeracao);
}
