// AOP: the annulments of payment orders made in the month (AOP + MM + YY +
// ".txt", 391 characters, trailer of 383 blanks). Per annulment (the negative
// apportionment rows of one order and commitment) the annulment itself
// (record 10), the liquidations it released (11), the bank documents it
// reversed (12) with their sources of funds (13) and the reversed
// retentions (14).
//
// A creditor's return of part of a payment (rows of a commitment of kind DA
// whose document is the word DEVOLVE) is reported as an annulment of the order
// that paid the parent commitment.
//
// The annulments of one earlier order, commitment and date are numbered 1,
// 2, ... in the file's order; the number is stored on the annulment's parcels
// (SUBORD.ORDPGTCE) in one transaction once the file is complete, so a run
// that fails or is cancelled stores nothing.

#include "generation/2019/anulacoespagamento.h"
#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/rateios_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

using namespace quarv::gen::aop;
static_assert(kLarguraAOP == linhaMensal2019("AOP"));

// Annulments of budget orders (other than returns of an addition), returns
// of an addition (money given back on the parent commitment's earlier order,
// apportionment rows whose document is the word DEVOLVE), annulments of
// orders of amounts payable of earlier exercises (account 3211) and of
// extra-budgetary orders.
enum class Parte { Orcamentaria, Devolucao, Restos, Extra };

// The classification columns (CODPROGRAMA to DOTORIGP2001, then NROEMPENHO).
Consulta classificacao(Parte p) {
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::Devolucao:
        return Consulta(
            "FIC.PROGRAMA AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) "
            "AS CODUNIDADE, FIC.FUNCAO AS CODFUNCAO, FIC.SUBFUNCAO AS CODSUBFUNCAO, FIC.PROJATIV AS NROPROJATIV, "
            "SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO FROM 1 FOR 8) AS "
            "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, RATPAG.NEMPG AS NROEMPENHO, ");
    case Parte::Restos:
        return Consulta(
            "SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4) AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
            "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2) AS CODFUNCAO, "
            "SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3) AS CODSUBFUNCAO, SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4) AS "
            "NROPROJATIV, SUBSTRING(REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '') FROM 1 FOR 8) AS "
            "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, RATPAG.NEMPG AS NROEMPENHO, ");
    case Parte::Extra:
        break;
    }
    return Consulta("'0000' AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) "
                    "AS CODUNIDADE, '00' AS CODFUNCAO, '000' AS CODSUBFUNCAO, '0000' AS NROPROJATIV, '00000000' AS "
                    "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, 0 AS NROEMPENHO, ");
}

// What a query reads of the month's apportionment rows.
enum class Leitura {
    Anulacoes,     // the master: every row
    Liquidacoes,   // the negative rows
    Documentos,    // every row, by bank account and document
};

Consulta rateiosDoMes(Parte p, Leitura l, const ContextoExecucao& ctx) {
    const bool porDocumento = l == Leitura::Documentos;
    // The money given back: the document is the word DEVOLVE alone, in any case.
    if (p == Parte::Devolucao)
        return RateiosDoMes(ctx, porDocumento, "AND UPPER(R.CHEQN) LIKE 'DEVOLVE' AND R.VALOR < 0");
    // Only the rows of annulment parcels (those that annul an earlier one) can
    // meet the earlier order below: the others are left out before the month's
    // rows are grouped and joined.
    return RateiosDoMes(ctx, porDocumento,
                        l == Leitura::Liquidacoes
                            ? LiteralSql("AND R.VALOR < 0 AND EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = R.PKEMP "
                                         "AND S.NUMSUB = R.NUMSUB AND S.NUMSUBA IS NOT NULL)")
                            : LiteralSql("AND EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = R.PKEMP AND "
                                         "S.NUMSUB = R.NUMSUB AND S.NUMSUBA IS NOT NULL)"));
}

// The annulment rows with their commitment, sheet, entity and unit, and the
// earlier order (PAGORIG): for an annulment, its own order (PAG), its parcel
// and the order of the parcel it annuls; for a return, the order that paid
// the parent commitment's first parcel (PARCORIG).
//
// The commitment, its sheet and the annulment's order, which the part's
// conditions choose by, are inner-joined; the other tables a row must find
// are left-joined, in the order the engine took them, and a row that found
// none in one of them is left out by the key it was found by (ENCONTRADOS,
// added to the part's conditions): a matched row has that key, since it met
// an equality on it, so the rows are those of inner joins, without the
// engine weighing every order of ten tables when it prepares the parts.
Consulta origem(Parte p, Leitura l, const ContextoExecucao& ctx, Consulta& encontrados) {
    Consulta q(" FROM ");
    q << rateiosDoMes(p, l, ctx)
      << "INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA ";
    if (p != Parte::Devolucao)
        q << "INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG ";
    q << "LEFT JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA ";
    encontrados << "AND UNG.EMPRESA IS NOT NULL ";
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::Devolucao:
        q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO ";
        encontrados << "AND UNO.CODLO IS NOT NULL ";
        break;
    case Parte::Restos: q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EMP.CODLO_ANT "; break;
    case Parte::Extra:
        q << "LEFT JOIN EXTRA EXT ON EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = FIC.EMPRESA "
             "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EXT.CODLO_EX ";
        encontrados << "AND EXT.EXTRA IS NOT NULL ";
        break;
    }
    if (p == Parte::Devolucao) {
        q << "LEFT JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = EMP.PKEMPA AND PARCORIG.NUMSUB = (SELECT MIN(PRI.NUMSUB) "
             "FROM DESSUB PRI WHERE PRI.PKEMP = EMP.PKEMPA AND PRI.VADEM > 0) "
             "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND "
             "PARCPAGORIG.NUMSUB = PARCORIG.NUMSUB LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG ";
        encontrados << "AND PARCORIG.PKEMP IS NOT NULL AND PARCPAGORIG.PKEMP IS NOT NULL AND PAGORIG.ORDPG IS NOT NULL ";
        return q;
    }
    q << "LEFT JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
         "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARC.PKEMP AND PARCPAGORIG.NUMSUB = PARC.NUMSUBA "
         "LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG ";
    encontrados << "AND PARC.PKEMP IS NOT NULL AND PARCPAGORIG.PKEMP IS NOT NULL AND "
                   "PAGORIG.ORDPG IS NOT NULL ";
    return q;
}

// The part's sheets and commitments (the entities, the month and the
// discounts are the rows' own conditions).
LiteralSql condicoes(Parte p) {
    switch (p) {
    case Parte::Orcamentaria:
        // A commitment without kind is not a return of an addition.
        return "WHERE UPPER(FIC.EXTRA) = 'N' AND COALESCE(UPPER(EMP.TPEM), '') <> 'DA' ";
    case Parte::Devolucao: return "WHERE UPPER(FIC.EXTRA) = 'N' AND UPPER(EMP.TPEM) = 'DA' ";
    case Parte::Restos: return "WHERE FIC.BALCO LIKE '3211%' ";
    case Parte::Extra: break;
    }
    return "WHERE FIC.BALCO NOT LIKE '3211%' AND UPPER(FIC.EXTRA) = 'S' ";
}

// The order (ORDPG) and the commitment (PKEMP) that a master row and its
// detail rows are matched by, with the annulment's date: a return is reported
// on the parent commitment and the order that paid it, so that the returns of
// one date are one annulment, whatever commitments of kind DA they came in.
LiteralSql ordemAnterior(Parte p) {
    return p == Parte::Devolucao ? LiteralSql("PAGORIG.ORDPG") : LiteralSql("RATPAG.ORDPG");
}
LiteralSql empenhoDetalhe(Parte p) {
    switch (p) {
    case Parte::Devolucao: return "EMP.PKEMPA";
    case Parte::Extra: return "-19999";
    default: return "RATPAG.PKEMP";
    }
}

// The master: one row per annulment order, commitment and date. TPEM and
// PKEMPDETALHE are the writer's own: the kind of the row's commitment and the
// commitment its detail lines carry.
Consulta anulacoes(Parte p, const ContextoExecucao& ctx) {
    const bool devolucao = p == Parte::Devolucao;
    Consulta q("SELECT ");
    q << ordemAnterior(p) << " AS ORDPG, PAGORIG.ORDPG AS ORDPG_ANT, "
      << (p == Parte::Extra ? LiteralSql("-19999") : devolucao ? LiteralSql("EMP.PKEMPA") : LiteralSql("RATPAG.PKEMP"))
      << " AS PKEMP, RATPAG.EMPRESA, " << classificacao(p) << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, "
      << (devolucao ? LiteralSql("PAGORIG.ORDPGSEQ") : LiteralSql("RATPAG.ORDPGSEQ")) << " AS NRANULACAOOP, "
      << (p == Parte::Extra ? LiteralSql("'9' AS TIPOOP, CAST(NULL AS DATE) AS DTINSCRICAO, ")
                            : LiteralSql("CASE WHEN EMP.ELEMENTO IN ('21', '22', '71') THEN '8' ELSE '2' END AS "
                                         "TIPOOP, CAST(EMP.DATAE AS DATE) AS DTINSCRICAO, "))
      << "CAST(PAGORIG.DTPAG AS DATE) AS DTEMISSAO, SUBSTRING("
      << (devolucao ? LiteralSql("PARCORIG.PRODU") : LiteralSql("PAG.PRODU"))
      << " FROM 1 FOR 1000) AS PRODU, FORN.NOME AS NOMECREDOR, CASE WHEN UPPER(FORN.ESTRANGEIRO) = 'S' THEN '3' "
         "WHEN FORN.CODTIP = '01' THEN '2' WHEN FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, "
         "CASE WHEN UPPER(FORN.ESTRANGEIRO) = 'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, "
      << (p == Parte::Extra ? LiteralSql("CAST(RATPAG.ORDPGSEQ AS INTEGER)") : LiteralSql("CAST(999999 AS INTEGER)"))
      << " AS NREXTRAORCAMENTARIA, ";
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::Restos:
        // The lines of an addition or of a return are those of its parent commitment.
        q << "UPPER(TRIM(EMP.TPEM)) AS TPEM, CASE WHEN UPPER(TRIM(EMP.TPEM)) IN ('AD', 'DA') THEN "
             "COALESCE(EMP.PKEMPA, RATPAG.PKEMP) ELSE RATPAG.PKEMP END AS PKEMPDETALHE, ";
        break;
    case Parte::Devolucao: q << "UPPER(TRIM(PAI.TPEM)) AS TPEM, EMP.PKEMPA AS PKEMPDETALHE, "; break;
    case Parte::Extra: q << "CAST(NULL AS VARCHAR(2)) AS TPEM, -19999 AS PKEMPDETALHE, "; break;
    }
    q << "SUM(RATPAG.VALORBRUTO) * -1 AS VLANULADOOP, ";
    // What the earlier order paid to the commitment (to the extra-budgetary
    // sheets for an extra-budgetary order).
    if (p == Parte::Extra)
        q << "COALESCE((SELECT SUM(VLO.VALOR + COALESCE(VLO.DESCO, 0)) FROM RATEIO_PAGAMENTO VLO "
             "INNER JOIN DESPES VLE ON VLE.PKEMP = VLO.PKEMP INNER JOIN DESDIS VLF ON VLF.FICHA = VLE.FICHA "
             "WHERE VLO.ORDPG = PAGORIG.ORDPG AND VLO.VALOR > 0 AND UPPER(VLF.EXTRA) = 'S' AND "
             "VLF.BALCO NOT LIKE '3211%' AND UPPER(VLO.CHEQN) NOT LIKE '%DESCON%'), 0) AS VLOP";
    else
        q << "COALESCE((SELECT SUM(VLO.VALOR + COALESCE(VLO.DESCO, 0)) FROM RATEIO_PAGAMENTO VLO "
             "WHERE VLO.ORDPG = PAGORIG.ORDPG AND VLO.PKEMP = "
          << (devolucao ? LiteralSql("EMP.PKEMPA") : LiteralSql("RATPAG.PKEMP"))
          << " AND VLO.VALOR > 0 AND UPPER(VLO.CHEQN) NOT LIKE '%DESCON%'), 0) AS VLOP";
    Consulta encontrados;
    q << origem(p, Leitura::Anulacoes, ctx, encontrados);
    if (devolucao)
        q << "LEFT JOIN DESPES PAI ON PAI.PKEMP = EMP.PKEMPA LEFT JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF "
          << condicoes(p) << encontrados << "AND PAI.PKEMP IS NOT NULL AND FORN.CODIF IS NOT NULL ";
    else
        q << "LEFT JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF " << condicoes(p) << "AND PAG.VALOR < 0 " << encontrados
          << "AND FORN.CODIF IS NOT NULL ";
    q << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26";
    return q;
}

// The liquidations each annulment released (not for extra-budgetary orders);
// a return releases its own commitment's liquidation.
Consulta liquidacoes(Parte p, const ContextoExecucao& ctx) {
    const bool devolucao = p == Parte::Devolucao;
    Consulta q("SELECT ");
    q << ordemAnterior(p) << " AS ORDPG, RATPAG.EMPRESA, " << empenhoDetalhe(p) << " AS PKEMP, RATPAG.NUMSUB, "
      << classificacao(p)
      << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, "
      << (devolucao ? LiteralSql("PAGORIG.ORDPGSEQ") : LiteralSql("RATPAG.ORDPGSEQ"))
      << " AS NRANULACAOOP, LIQ.NUMSUB AS NRLIQUIDACAO, LIQ.DATAE AS DTLIQUIDACAO, "
      << (devolucao ? LiteralSql("LIQ.VADEM") : LiteralSql("PARC.VADEM")) << " * -1 AS VLVINCULOADOOP";
    Consulta encontrados;
    q << origem(p, Leitura::Liquidacoes, ctx, encontrados)
      << (devolucao ? LiteralSql("LEFT JOIN VIEWLIQ LIQ ON LIQ.PKEMP = EMP.PKEMP AND LIQ.NUMSUB = 1 ")
                    : LiteralSql("LEFT JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ "))
      << condicoes(p) << encontrados << "AND LIQ.PKEMP IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19";
    return q;
}

// The bank documents each annulment reversed, per source of funds (the rows
// of records 12 and 13 both come from this one result). A return reverses the
// document that paid the parent commitment on the earlier order, into the
// account of the commitment's credit order. No condition on the amount: the
// writer keeps what was reversed (SOMARATEIOS below zero) per document for
// record 12 and per source for record 13. PARTE numbers the part, so that the
// rows of one document come in the order of their parts.
LiteralSql numeroDaParte(Parte p) {
    switch (p) {
    case Parte::Orcamentaria: return "0";
    case Parte::Devolucao: return "1";
    case Parte::Restos: return "2";
    case Parte::Extra: break;
    }
    return "3";
}

Consulta documentos(Parte p, const ContextoExecucao& ctx) {
    const bool devolucao = p == Parte::Devolucao;
    Consulta q("SELECT ");
    q << ordemAnterior(p) << " AS ORDPG, RATPAG.EMPRESA, " << empenhoDetalhe(p) << " AS PKEMP, " << classificacao(p)
      << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, "
      << (devolucao ? LiteralSql("PAGORIG.ORDPGSEQ") : LiteralSql("RATPAG.ORDPGSEQ"))
      << " AS NRANULACAOOP, CAST(UNOCTA.CODAUDESP AS INTEGER) AS CODUNIDADEFINANCEIRO, "
      << GetCaseBancoCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("BANCO")) << ", "
      << GetCaseAgenciaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("AGENCIA")) << ", "
      << GetCaseContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("CONTA")) << ", "
      << GetCaseDigitoContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("DVCONTA")) << ", "
      << GetCaseTipoContaCTB(QStringLiteral("CTADET"), QStringLiteral("TIPOCONTA")) << ", ";
    if (devolucao)
        q << "(SELECT FIRST 1 DOC.CHEQN FROM RATEIO_PAGAMENTO DOC WHERE DOC.ORDPG = PAGORIG.ORDPG AND "
             "DOC.PKEMP = EMP.PKEMPA AND DOC.VALOR > 0 AND DOC.CHEQN NOT LIKE '%DEVOLVE%' AND "
             "DOC.CHEQN NOT LIKE '%DESCON%' ORDER BY DOC.ID)";
    else
        q << "RATPAG.CHEQN";
    q << " AS NRDOCUMENTO, CASE WHEN UPPER(PAGORIG.BORDERO) = 'S' THEN '04' "
         "WHEN UPPER(TDF.DESCR) LIKE '%CHEQUE%' THEN '01' WHEN UPPER(TDF.DESCR) LIKE '%DOC%' THEN '02' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TED%' THEN '03' WHEN UPPER(TDF.DESCR) LIKE '%DINHEIRO%' THEN '05' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TRANSFERÊNCIA%' THEN '03' ELSE '99' END AS TIPODOCUMENTO, "
         "CAST(PAGORIG.DTPAG AS DATE) AS DTEMISSAO, "
         "CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS FONTERECURSO, ";
    // The whole document reversed in the month, in the entity (for returns,
    // every return of the month: summed once per entity below).
    if (devolucao)
        q << "MAX(DEV.VLDOCUMENTO)";  // one row per entity
    else
        q << "(SELECT SUM(VLD.VALOR) * -1 FROM RATEIO_PAGAMENTO VLD WHERE VLD.EMPRESA = RATPAG.EMPRESA AND "
             "VLD.CHEQN = RATPAG.CHEQN AND VLD.VALOR < 0 AND VLD.DTLAN BETWEEN "
          << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes()) << ")";
    Consulta encontrados;
    q << " AS VLDOCUMENTO, SUM(RATPAG.VALOR * -1) AS VLANULADO, SUM(RATPAG.VALOR) AS SOMARATEIOS, " << numeroDaParte(p)
      << " AS PARTE" << origem(p, Leitura::Documentos, ctx, encontrados)
      << (devolucao ? LiteralSql("LEFT JOIN ORDCRE ON ORDCRE.ORDCRE = EMP.ORDCRE LEFT JOIN DESCON_DETALHE CTADET ON "
                                 "CTADET.CONTA = ORDCRE.CONTA AND CTADET.CONTAD = ORDCRE.CONTAD ")
                    : LiteralSql("LEFT JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND "
                                 "CTADET.CONTAD = RATPAG.CONTAD "))
      << "LEFT JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA LEFT JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = CTA.CODLOCC "
         "LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN ";
    if (devolucao)
        encontrados << "AND ORDCRE.ORDCRE IS NOT NULL ";
    encontrados << "AND CTADET.CONTA IS NOT NULL AND CTA.CONTA IS NOT NULL ";
    // Every return row is itself one of its entity's returns of the month, so
    // the entity always has its sum.
    if (devolucao)
        q << "INNER JOIN (SELECT VLD.EMPRESA, SUM(VLD.VALOR) * -1 AS VLDOCUMENTO FROM RATEIO_PAGAMENTO VLD WHERE "
             "UPPER(VLD.CHEQN) LIKE '%DEVOLVE%' AND VLD.VALOR < 0 AND VLD.DTLAN BETWEEN "
          << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
          << " GROUP BY VLD.EMPRESA) DEV ON DEV.EMPRESA = RATPAG.EMPRESA ";
    q << condicoes(p) << encontrados
      << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25";
    return q;
}

// The columns of a document's row: ORDPG to DTEMISSAO (the document),
// FONTERECURSO, then the amounts and the writer's own columns.
constexpr int kColunasDocumento = 24;

// Records 12 and 13 out of the documents per source of funds (ordered by the
// document's order, its part, the rest of the document and the source):
// record 12 is one row per document, VLANULADO summed over its sources, where
// the document's sum is below zero; record 13 each source whose own sum is
// below zero, by document order then source.
std::pair<quarv::db::DataSet, quarv::db::DataSet> documentosEFontes(const quarv::db::DataSet& porFonte) {
    using quarv::db::compareValues;
    using quarv::db::Value;
    const int vlDocumento = posicaoColuna(porFonte, "VLDOCUMENTO");
    const int vlAnulado = posicaoColuna(porFonte, "VLANULADO");
    const int soma = posicaoColuna(porFonte, "SOMARATEIOS");
    const int parte = posicaoColuna(porFonte, "PARTE");
    const int fonte = posicaoColuna(porFonte, "FONTERECURSO");
    if (fonte != kColunasDocumento || posicaoColuna(porFonte, "DTEMISSAO") != kColunasDocumento - 1)
        throw ErroGeracao(QStringLiteral("AOP: colunas dos documentos fora da ordem esperada."));
    auto negativo = [](const Value& v) { return !quarv::db::isNull(v) && decimalDe(v).isNegative(); };
    // SUM as the database adds: NULLs left out, NULL when all are.
    auto somar = [](Value& total, const Value& v) {
        if (quarv::db::isNull(v))
            return;
        total = quarv::db::isNull(total) ? v : Value(decimalDe(total) + decimalDe(v));
    };
    auto mesmas = [](const std::vector<Value>& a, const std::vector<Value>& b, const std::vector<int>& colunas) {
        for (int c : colunas)
            if (compareValues(a[std::size_t(c)], b[std::size_t(c)]) != 0)
                return false;
        return true;
    };

    std::vector<quarv::db::FieldDef> campos12;
    for (int c = 0; c < kColunasDocumento; ++c)
        campos12.push_back(porFonte.fieldDef(c));
    campos12.push_back(porFonte.fieldDef(vlDocumento));
    campos12.push_back(porFonte.fieldDef(vlAnulado));
    std::vector<quarv::db::FieldDef> campos13;
    for (int c = 0; c < porFonte.fieldCount(); ++c)
        campos13.push_back(porFonte.fieldDef(c));

    std::vector<std::vector<Value>> linhas12, linhas13;
    const int n = porFonte.physicalRowCount();
    for (int i = 0; i < n;) {
        // One document: its sources are adjacent.
        const auto& primeira = porFonte.physicalRow(i);
        Value anulado, total;
        int j = i;
        for (; j < n; ++j) {
            const auto& l = porFonte.physicalRow(j);
            if (j > i) {
                bool igual = compareValues(l[std::size_t(parte)], primeira[std::size_t(parte)]) == 0;
                for (int c = 0; igual && c < kColunasDocumento; ++c)
                    igual = compareValues(l[std::size_t(c)], primeira[std::size_t(c)]) == 0;
                if (!igual)
                    break;
            }
            somar(anulado, l[std::size_t(vlAnulado)]);
            somar(total, l[std::size_t(soma)]);
            if (negativo(l[std::size_t(soma)]))
                linhas13.push_back(l);
        }
        if (negativo(total)) {
            std::vector<Value> l(primeira.begin(), primeira.begin() + kColunasDocumento);
            l.push_back(primeira[std::size_t(vlDocumento)]);
            l.push_back(anulado);
            linhas12.push_back(std::move(l));
        }
        i = j;
    }
    // Record 13 by ORDPG, PKEMP, NRDOCUMENTO, DTEMISSAO, then the source.
    const std::vector<int> ordem{0, 2, 21, 23};
    for (std::size_t i = 0; i < linhas13.size();) {
        std::size_t j = i + 1;
        while (j < linhas13.size() && mesmas(linhas13[j], linhas13[i], ordem))
            ++j;
        std::stable_sort(linhas13.begin() + std::ptrdiff_t(i),
                         linhas13.begin() + std::ptrdiff_t(j),
                         [fonte](const auto& a, const auto& b) {
                             return compareValues(a[std::size_t(fonte)], b[std::size_t(fonte)]) < 0;
                         });
        i = j;
    }
    return {quarv::db::DataSet(std::move(campos12), std::move(linhas12)),
            quarv::db::DataSet(std::move(campos13), std::move(linhas13))};
}

template <class F>
Consulta quatroPartes(F parte) {
    Consulta q;
    q << parte(Parte::Orcamentaria) << " UNION ALL " << parte(Parte::Devolucao) << " UNION ALL " << parte(Parte::Restos)
      << " UNION ALL " << parte(Parte::Extra);
    return q;
}

}  // namespace

void TDmArqs_2019::AOP() {
    m_motor.verificaCancelamento();
    Criar_Arquivo(ExecucaoLeiaute::Mensal, "AOP");
    const auto& ctx = m_ctx;

    // Annulments of one earlier order, commitment and date are adjacent.
    Consulta q10 = quatroPartes([&](Parte p) { return anulacoes(p, ctx); });
    q10 << " ORDER BY 14, 13, 15, 4, 16, 1, 3";
    const auto mestre = Abrir(q10);
    Consulta q11 = quatroPartes([&](Parte p) { return liquidacoes(p, ctx); });
    q11 << " ORDER BY 1, 3, 4, 17";
    const auto liqs = Abrir(q11);
    Consulta q12 = quatroPartes([&](Parte p) { return documentos(p, ctx); });
    q12 << " ORDER BY 1, 3, 22, 24, 29, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 25";
    const auto [docs, fontes] = documentosEFontes(Abrir(q12));
    const auto rets = Abrir(RetencoesAnuladas(ctx, ElementoAnterior::Detalhado));

    // The detail lines of an annulment: its earlier order, commitment and date.
    using quarv::db::IndiceChave;
    const QStringList anulacao{QStringLiteral("ORDPG"), QStringLiteral("PKEMP"), QStringLiteral("DTANULACAO")};
    const IndiceChave liqPorAnulacao(liqs, anulacao);
    const IndiceChave docPorAnulacao(docs, anulacao);
    const IndiceChave retPorOrdem(rets, {QStringLiteral("ORDPG"), QStringLiteral("PKEMP")});
    const QStringList porDocumento{QStringLiteral("ORDPG"),       QStringLiteral("PKEMP"),     QStringLiteral("DTANULACAO"),
                                   QStringLiteral("BANCO"),       QStringLiteral("AGENCIA"),   QStringLiteral("CONTA"),
                                   QStringLiteral("DVCONTA"),     QStringLiteral("TIPOCONTA"), QStringLiteral("NRDOCUMENTO"),
                                   QStringLiteral("DTEMISSAO")};
    const IndiceChave fontePorDocumento(fontes, porDocumento, IndiceChave::Nulos::IguaisEntreSi);
    std::vector<int> chaveDoc;
    for (const QString& c : porDocumento)
        chaveDoc.push_back(posicaoColuna(docs, c.toLatin1().constData()));

    const RegistroVinculado r10(kAOP10, mestre), r11(kAOP11, liqs), r12(kAOP12, docs), r13(kAOP13, fontes),
        r14(kAOP14, rets);
    const int ordpg = posicaoColuna(mestre, "ORDPG");
    const int pkemp = posicaoColuna(mestre, "PKEMP");
    const int nroOp = posicaoColuna(mestre, "NROOP");
    const int nroEmpenho = posicaoColuna(mestre, "NROEMPENHO");
    const int dtAnulacao = posicaoColuna(mestre, "DTANULACAO");
    const int tipoOp = posicaoColuna(mestre, "TIPOOP");
    const int tpem = posicaoColuna(mestre, "TPEM");
    const int pkempDetalhe = posicaoColuna(mestre, "PKEMPDETALHE");
    const int tipoCredor = posicaoColuna(mestre, "TIPOCREDOR");
    const int nomeCredor = posicaoColuna(mestre, "NOMECREDOR");

    // The annulment numbers stored once the file is complete.
    std::vector<Consulta> numeracao;
    QString nrop, nremp, dtAnula;
    int nran = 0;
    for (const auto& anl : Linhas{mestre}) {
        const QString op = texto(anl[nroOp]), emp = texto(anl[nroEmpenho]), dia = texto(anl[dtAnulacao]);
        nran = (op == nrop && emp == nremp && dia == dtAnula) ? nran + 1 : 1;
        nrop = op;
        nremp = emp;
        dtAnula = dia;
        const auto numero = quarv::db::val(std::int64_t(nran));
        const bool extra = texto(anl[tipoOp]) == QLatin1String("9");
        const QString tipo = texto(anl[tpem]);
        const bool aditivo = tipo == QLatin1String("AD") || tipo == QLatin1String("DA");

        if (extra) {
            // Every commitment of the annulment order on extra-budgetary sheets.
            Consulta u("UPDATE SUBORD SET ORDPGTCE = ");
            u << valor(QString::number(nran)) << " WHERE ORDPG = " << valor(anl[ordpg])
              << " AND PKEMP IN (SELECT X.PKEMP FROM RATEIO_PAGAMENTO X INNER JOIN DESPES XE ON XE.PKEMP = X.PKEMP "
                 "INNER JOIN DESDIS XF ON XF.FICHA = XE.FICHA WHERE X.ORDPG = "
              << valor(anl[ordpg]) << " AND X.DTLAN = " << valor(anl[dtAnulacao])
              << " AND X.VALOR < 0 AND UPPER(XF.EXTRA) = 'S' AND XF.BALCO NOT LIKE '3211%')";
            numeracao.push_back(std::move(u));
        } else if (!aditivo) {
            Consulta u("UPDATE SUBORD SET ORDPGTCE = ");
            u << valor(QString::number(nran)) << " WHERE ORDPG = " << valor(anl[ordpg]) << " AND PKEMP = "
              << valor(anl[pkemp]);
            numeracao.push_back(std::move(u));
        }

        const QString credor = TipoCredorAnulacao(*this, texto(anl[tipoCredor]), texto(anl[nomeCredor]), op);
        m_motor.grava(r10, anl, {numero, quarv::db::val(credor)});

        const quarv::db::Value& chaveEmpenho = anl[pkempDetalhe];
        if (!extra)
            for (int i : liqPorAnulacao.linhas({anl[ordpg], chaveEmpenho, anl[dtAnulacao]}))
                m_motor.grava(r11, liqs.physicalRow(i), {numero});
        for (int i : docPorAnulacao.linhas({anl[ordpg], chaveEmpenho, anl[dtAnulacao]})) {
            const auto& doc = docs.physicalRow(i);
            m_motor.grava(r12, doc, {numero});
            std::vector<quarv::db::Value> chave;
            for (int c : chaveDoc)
                chave.push_back(doc[std::size_t(c)]);
            for (int j : fontePorDocumento.linhas(chave))
                m_motor.grava(r13, fontes.physicalRow(j), {numero});
        }
        if (!extra)
            for (int i : retPorOrdem.linhas({anl[ordpg], chaveEmpenho}))
                m_motor.grava(r14, rets.physicalRow(i), {numero});
    }
    Fechar_Arquivo();
    Gravar(numeracao);
}
