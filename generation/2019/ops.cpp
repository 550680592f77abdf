// OPS: the payment orders paid in the month (OPS + MM + YY + ".txt", 428
// characters, trailer of 420 blanks): per order and commitment the order
// (record 10), the liquidations it pays (11), its payment documents per bank
// account (12) with their sources of funds (13) and the extra-budgetary
// retentions withheld from it (14). Budget orders, orders of amounts payable
// of earlier exercises and extra-budgetary orders are told apart by TIPOOP.
//
// The 2018 file differs in the rules of VarianteOrdensPagamento.

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/ordenspagamento_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/grupos.h"
#include "platform/db/ordembanco.h"
#include "platform/db/indicechave.h"

#include <algorithm>
#include <optional>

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
                                      col("vlAssociado", V, 13, "VLASSOCIADODOCUMENTO"), brancos(287)));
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

// The three kinds of payment, told apart by TIPOOP: budget sheets (MEMBRO 1),
// sheets of amounts payable of earlier exercises (2: account 3211, classified
// by the commitment's previous-exercise columns) and extra-budgetary sheets
// (3). The month's payments are read once per query: each payment row is
// joined to the kinds its sheet belongs to (MEMBRO), so that a budget sheet on
// a 3211 account reports its payments under both kinds, and each column takes
// the kind's own source.
enum class Membro { Orcamentario = 1, Restos = 2, Extra = 3 };

// CASE MEMBRO.M WHEN 1 THEN orcamentario WHEN 2 THEN restos ELSE extra END
Consulta porMembro(LiteralSql orcamentario, LiteralSql restos, LiteralSql extra) {
    Consulta q("CASE MEMBRO.M WHEN 1 THEN ");
    q << orcamentario << " WHEN 2 THEN " << restos << " ELSE " << extra << " END";
    return q;
}

// ORDPG, EMPRESA, PKEMP and the budget key (columns 1 to 13) of a payment row.
Consulta chave(bool restosPelaCatecAnt) {
    Consulta q("SELECT RATPAG.ORDPG, RATPAG.EMPRESA, ");
    q << porMembro("RATPAG.PKEMP", "RATPAG.PKEMP", "-19999") << " AS PKEMP, "
      << porMembro("FIC.PROGRAMA", "SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4)", "'0000'")
      << " AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) AS "
         "CODUNIDADE, "
      << porMembro("FIC.FUNCAO", "SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2)", "'00'") << " AS CODFUNCAO, "
      << porMembro("FIC.SUBFUNCAO", "SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3)", "'000'") << " AS CODSUBFUNCAO, "
      << porMembro("FIC.PROJATIV", "SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4)", "'0000'") << " AS NROPROJATIV, "
      << porMembro("SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO "
                   "FROM 1 FOR 8)",
                   restosPelaCatecAnt
                       ? kElementoAnterior2018
                       : LiteralSql("SUBSTRING(REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '') "
                                    "FROM 1 FOR 8)"),
                   "'00000000'")
      << " AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, "
      << porMembro("RATPAG.NEMPG", "RATPAG.NEMPG", "0") << " AS NROEMPENHO, RATPAG.ORDPGSEQ AS NROOP, ";
    return q;
}

// The kinds of the sheet FIC as a class of the rows of MEMBRO (the flags
// compared as written with `marcasComoEscritas`): 4 a budget sheet on a 3211
// account (both kinds), 1 budget, 2 carried-over, 3 extra-budgetary, none when
// the sheet is of no kind.
LiteralSql classeDaFicha(bool marcasComoEscritas) {
    return marcasComoEscritas
               ? LiteralSql(
                     "CASE WHEN FIC.EXTRA = 'N' AND FIC.BALCO LIKE '3211%' THEN 4 WHEN FIC.EXTRA = 'N' THEN 1 "
                     "WHEN FIC.BALCO LIKE '3211%' THEN 2 WHEN FIC.BALCO NOT LIKE '3211%' AND FIC.EXTRA = "
                     "'S' THEN 3 END")
               : LiteralSql(
                     "CASE WHEN UPPER(FIC.EXTRA) = 'N' AND FIC.BALCO LIKE '3211%' THEN 4 WHEN "
                     "UPPER(FIC.EXTRA) = 'N' THEN 1 WHEN FIC.BALCO LIKE '3211%' THEN 2 WHEN FIC.BALCO NOT "
                     "LIKE '3211%' AND UPPER(FIC.EXTRA) = 'S' THEN 3 END");
}

// The month's payments of the run's entities. The date index serves the
// month; the entity is tested on each of its rows ("+ 0"), since the document
// index, which begins with the entity, would read the entity's whole year.
Consulta pagamentosDoMes(LiteralSql alias, const ContextoExecucao& ctx) {
    Consulta q;
    q << alias << ".EMPRESA + 0 " << emLista(ctx.entidades) << " AND " << alias << ".DTLAN BETWEEN "
      << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes());
    return q;
}

// The payments RATPAG with their commitment, sheet, entity, order and
// creditor, the kinds MEMBRO of the sheet, the unit UNO of the kind and
// `externas` (further outer joins).
// The order is reached from the payment and never the other way: "+ 0" keeps
// the payments' order index out of the join, so the month's payments (date
// index) drive the query instead of a scan of every order, each probing the
// payments again (18 s against 1 s on a large year). MEMBRO, five rows,
// joins on an equality no index serves: the database hashes it once, and
// never reads the payments once per kind. So does the entity UNG (a handful
// of rows, "+ 0" on both sides): read once instead of looked up per payment;
// a sheet without entity (NULL or unknown) still finds none.
// The extra-budgetary record EXT (its key, EMPRESA and EXTRA, is unique: at
// most one, as the outer join found it) is read only for the extra-budgetary
// kind, whose unit it gives; the other kinds never look it up.
Consulta origem(LiteralSql externas, bool marcasComoEscritas) {
    Consulta q(" FROM RATEIO_PAGAMENTO RATPAG INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP INNER JOIN DESDIS "
               "FIC ON FIC.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA + 0 = FIC.EMPRESA + 0 INNER "
               "JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG + 0 INNER JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF ");
    q << "INNER JOIN (SELECT 1 AS CLASSE, 1 AS M FROM RDB$DATABASE UNION ALL SELECT 2, 2 FROM RDB$DATABASE UNION "
         "ALL SELECT 3, 3 FROM RDB$DATABASE UNION ALL SELECT 4, 1 FROM RDB$DATABASE UNION ALL SELECT 4, 2 FROM "
         "RDB$DATABASE) MEMBRO ON MEMBRO.CLASSE = "
      << classeDaFicha(marcasComoEscritas) << " LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = "
      << porMembro("FIC.CODLO",
                   "EMP.CODLO_ANT",
                   "(SELECT EXT.CODLO_EX FROM EXTRA EXT WHERE EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = "
                   "FIC.EMPRESA)")
      << " " << externas;
    return q;
}

// Budget payments need their sheet's unit; the others take it when there is one.
constexpr LiteralSql kUnidadeDoMembro = " AND (MEMBRO.M <> 1 OR UNO.CODLO IS NOT NULL) ";

// The month's payments of the run's entities, of a kind.
Consulta condicoes(const ContextoExecucao& ctx) {
    Consulta q("WHERE ");
    q << pagamentosDoMes("RATPAG", ctx) << kUnidadeDoMembro;
    return q;
}

// The person responsible for payments of each entity of the run whose term
// overlaps the month, the first one registered first (CPFRESPPAG and
// NOMERESPPAG of record 10, filled as each order is written).
Consulta responsaveis(const ContextoExecucao& ctx, bool marcasComoEscritas) {
    Consulta q("SELECT RESP.EMPRESA, RESP.CPF, RESP.NOME FROM RESPONSAVEIS RESP WHERE RESP.EMPRESA ");
    q << emLista(ctx.entidades) << " AND "
      << (marcasComoEscritas ? LiteralSql("RESP.RESP_PAG = 'S'") : LiteralSql("UPPER(RESP.RESP_PAG) = 'S'")) << " AND "
      << CondicaoMandato(QStringLiteral("RESP"), ctx.inicioMes(), ctx.fimMes())
      << " ORDER BY RESP.EMPRESA, RESP.CODIGO";
    return q;
}

// The order and liquidation of a payment row (records 10 and 11, from TIPOOP
// to NOMERESPPAG): the kind's own columns, the order's text PRODU and its
// creditor's, the liquidation the payment's parcel has (PAGALIQUIDACAO 1 when
// there is one) and the amount paid plus withheld (without them with
// `valorSemRetencoes`); VLOP, VLVINCULOADOOP, CPFRESPPAG and NOMERESPPAG are
// filled as the file is written.
Consulta colunasDaOrdem(const VarianteOrdensPagamento& v) {
    Consulta q;
    q << porMembro("CASE WHEN EMP.ELEMENTO IN ('21', '22', '71') THEN '8' ELSE '2' END", "'3'", "'9'")
      << " AS TIPOOP, " << porMembro("CAST(EMP.DATAE AS DATE)", "CAST(EMP.DATAE AS DATE)", "CAST(NULL AS DATE)")
      << " AS DTINSCRICAO, RATPAG.DTLAN AS DTEMISSAO, PAG.PRODU AS PRODU, FORN.NOME AS NOMECREDOR, "
      << (v.marcasComoEscritas
              ? LiteralSql("CASE WHEN FORN.ESTRANGEIRO = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN '2' WHEN "
                           "FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, CASE WHEN FORN.ESTRANGEIRO = 'S' THEN "
                           "FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, ")
              : LiteralSql("CASE WHEN UPPER(FORN.ESTRANGEIRO) = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN '2' "
                           "WHEN FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, CASE WHEN UPPER(FORN.ESTRANGEIRO) "
                           "= 'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, "))
      << porMembro("CAST(999999 AS INTEGER)", "CAST(999999 AS INTEGER)", "CAST(RATPAG.ORDPGSEQ AS INTEGER)")
      << " AS NREXTRAORCAMENTARIA, "
      << (v.liquidacaoPeloNumsub ? LiteralSql("LIQ.NUMSUB") : LiteralSql("COALESCE(LIQ.NUMSUB_TCE, LIQ.NUMSUB)"))
      << " AS NRLIQUIDACAO, LIQ.DATAE AS DTLIQUIDACAO, "
      << porMembro("LIQ.VADEM", "COALESCE(LIQ.VAORIGINAL, LIQ.VADEM)", "LIQ.VADEM")
      << " AS VLLIQUIDACAO, CASE WHEN LIQ.PKEMP IS NULL THEN 0 ELSE 1 END AS PAGALIQUIDACAO, "
      << (v.valorSemRetencoes ? LiteralSql("RATPAG.VALOR") : LiteralSql("RATPAG.VALOR + COALESCE(RATPAG.DESCO, 0)"))
      << " AS VALOR, MEMBRO.M AS MEMBRO, CAST(NULL AS NUMERIC(18,2)) AS VLOP, CAST(NULL AS NUMERIC(18,2)) AS "
         "VLVINCULOADOOP, CAST(NULL AS VARCHAR(11)) AS CPFRESPPAG, CAST(NULL AS VARCHAR(50)) AS NOMERESPPAG, ";
    return q;
}

// The bank account CTA (detail CTADET) of a document numbered `numero`, with
// its kind (TDF, the order PAG), from CODUNIDADEFINANCEIRO (`unidade`) to
// TIPODOCUMENTO.
Consulta contaDocumento(LiteralSql unidade, LiteralSql numero, bool marcasComoEscritas) {
    Consulta q;
    q << unidade << " AS CODUNIDADEFINANCEIRO, "
      << GetCaseBancoCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("BANCO")) << ", "
      << GetCaseAgenciaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("AGENCIA")) << ", "
      << GetCaseContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("CONTA")) << ", "
      << GetCaseDigitoContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("DVCONTA")) << ", "
      << GetCaseTipoContaCTB(QStringLiteral("CTADET"), QStringLiteral("TIPOCONTA")) << ", " << numero
      << " AS NRDOCUMENTO, CASE WHEN "
      << (marcasComoEscritas ? LiteralSql("PAG.BORDERO = 'S'") : LiteralSql("UPPER(PAG.BORDERO) = 'S'"))
      << " THEN '04' WHEN UPPER(TDF.DESCR) LIKE '%CHEQUE%' THEN '01' WHEN UPPER(TDF.DESCR) LIKE '%DOC%' THEN '02' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TED%' THEN '03' WHEN UPPER(TDF.DESCR) LIKE '%DINHEIRO%' THEN '05' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TRANSFERÊNCIA%' THEN '03' ELSE '99' END AS TIPODOCUMENTO, ";
    return q;
}

// The whole amount of each document of the month, VLDOCUMENTO, read once: per
// entity (EMPRESA) and number (CHEQN), every positive payment of the month with
// that number in the entity; with `porNumero`, per number, every payment of the
// month of the run's entities with that number (not negative, with its order,
// commitment and sheet). Grouped by the number first, so that the sums come
// from the month's rows, never from a walk of the document index in its order.
Consulta valoresDosDocumentos(const ContextoExecucao& ctx, bool porNumero) {
    Consulta q;
    if (porNumero)
        q << "SELECT VLD.CHEQN, SUM(VLD.VALOR) AS VLDOCUMENTO FROM RATEIO_PAGAMENTO VLD INNER JOIN ORDPAG VLO ON "
             "VLO.ORDPG = VLD.ORDPG INNER JOIN DESPES VLE ON VLE.PKEMP = VLD.PKEMP INNER JOIN DESDIS VLF ON "
             "VLF.FICHA = VLE.FICHA WHERE VLD.VALOR >= 0 AND "
          << pagamentosDoMes("VLD", ctx) << " GROUP BY 1";
    else
        q << "SELECT VLD.CHEQN, VLD.EMPRESA, SUM(VLD.VALOR) AS VLDOCUMENTO FROM RATEIO_PAGAMENTO VLD WHERE VLD.VALOR "
             "> 0 AND "
          << pagamentosDoMes("VLD", ctx) << " GROUP BY 1, 2";
    return q;
}

// The places of VLDOCUMENTO, filled from valoresDosDocumentos(), and of
// VLASSOCIADODOCUMENTO, the sum of the document's sources, as each record 12
// is written.
constexpr LiteralSql kSemValorDoDocumento = "CAST(NULL AS NUMERIC(18,2)) AS VLDOCUMENTO";
constexpr LiteralSql kSemValorDaConta = "CAST(NULL AS NUMERIC(18,2)) AS VLASSOCIADODOCUMENTO";

// The payments that count for the orders and liquidations (records 10 and
// 11): every one with `positivosAoEscrever`; otherwise those of orders of some
// value and not of written-off documents (DESCON).
LiteralSql nasOrdens(const VarianteOrdensPagamento& v) {
    return v.positivosAoEscrever ? LiteralSql("1 = 1")
                                 : LiteralSql("PAG.VALOR > 0 AND UPPER(TRIM(RATPAG.CHEQN)) NOT LIKE '%DESCON%'");
}

// The payments that count for the documents and their sources (records 12 and
// 13): those on a bank account and not of written-off documents.
LiteralSql nosDocumentos(const VarianteOrdensPagamento& v) {
    return v.marcasComoEscritas
               ? LiteralSql("CTA.CONTA IS NOT NULL AND RATPAG.CHEQN NOT LIKE '%DESCON%'")
               : LiteralSql("CTA.CONTA IS NOT NULL AND UPPER(RATPAG.CHEQN) NOT LIKE '%DESCON%'");
}

// The month's payments, read once for records 10 to 13: one row per payment
// and kind of its sheet, with the budget key, the order and liquidation
// (colunasDaOrdem()), the bank account, document and source of funds
// (VLASSOCIADO the amount paid; the account's unit CODLOCC, whose audit code
// CODUNIDADEFINANCEIRO is looked up in unidadesFinanceiras()), and whether the
// row counts for the orders (NAS_ORDENS 1) and for the documents
// (NOS_DOCUMENTOS 1). The rows are grouped in the program (agrupar()): grouped
// here, each record group would read the payments and their joins again and
// sort its wide rows, the order's thousand-character text among them.
Consulta pagamentos(const ContextoExecucao& ctx, const VarianteOrdensPagamento& v) {
    Consulta q;
    q << chave(v.restosPelaCatecAnt) << colunasDaOrdem(v)
      << contaDocumento("CAST(NULL AS INTEGER)", "RATPAG.CHEQN", v.marcasComoEscritas)
      << "CTA.CODLOCC, CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS FONTERECURSO, "
      << kSemValorDoDocumento << ", RATPAG.VALOR AS VLASSOCIADO, CAST(NULL AS INTEGER) AS REGISTRO13, "
      << kSemValorDaConta << ", CASE WHEN " << nasOrdens(v) << " THEN 1 ELSE 0 END AS NAS_ORDENS, CASE WHEN "
      << nosDocumentos(v) << " THEN 1 ELSE 0 END AS NOS_DOCUMENTOS"
      << origem("LEFT JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
                "LEFT JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ "
                "LEFT JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND CTADET.CONTAD = RATPAG.CONTAD "
                "LEFT JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA "
                "LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN ",
                v.marcasComoEscritas)
      << condicoes(ctx) << "AND ((" << nasOrdens(v) << ") OR (" << nosDocumentos(v) << "))";
    return q;
}

// The units of the bank accounts: every unit by its CODLO, as the account's
// unit CODLOCC is joined to it (no unit, or more than one, for a CODLO).
Consulta unidadesFinanceiras() {
    return Consulta("SELECT UNI.CODLO, CAST(UNI.CODAUDESP AS INTEGER) AS CODAUDESP FROM TABUNIDADE UNI");
}

// The cheques CHQ of the month's orders PAG settled wholly by withholdings
// (nothing paid, an amount withheld), through the order's parcels PARC; the
// current classification of the commitment. Columns as the payments'
// documents grouped (columns 1 to 23, VLDOCUMENTO, VLASSOCIADO, MEMBRO 4 to 6
// after the kind, REGISTRO13 and VLASSOCIADODOCUMENTO).
Consulta documentosCheque(Membro m, const ContextoExecucao& ctx) {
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
    q << "PAG.ORDPGSEQ AS NROOP, " << contaDocumento("CAST(UNOCTA.CODAUDESP AS INTEGER)", "CHQ.CHEQN", true)
      << "CAST(CHQ.DTLAN AS DATE) AS DTEMISSAO, CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS "
         "FONTERECURSO, "
      << kSemValorDoDocumento << ", SUM(CHQ.VALOR) AS VLASSOCIADO, "
      << (m == Membro::Orcamentario ? LiteralSql("4")
          : m == Membro::Restos     ? LiteralSql("5")
                                    : LiteralSql("6"))
      << " AS MEMBRO, 1 AS REGISTRO13, " << kSemValorDaConta
      << " FROM CHEQORD CHQ INNER JOIN ORDPAG PAG ON PAG.ORDPG = "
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
      << emLista(ctx.entidades)
      << (m == Membro::Orcamentario ? LiteralSql(" AND FIC.EXTRA = 'N' ")
          : m == Membro::Restos     ? LiteralSql(" AND FIC.BALCO LIKE '3211%' ")
                                    : LiteralSql(" AND FIC.BALCO NOT LIKE '3211%' AND FIC.EXTRA = 'S' "))
      << "AND COALESCE(CHQ.CHEQN, '0') NOT LIKE '%DESCON%' AND PAG.DTPAG BETWEEN " << valor(ctx.inicioMes()) << " AND "
      << valor(ctx.fimMes())
      << " AND PAG.COMP = 'S' AND CAST(PARC.VADEM AS NUMERIC(14,2)) > 0 AND CAST(CHQ.VALOR AS NUMERIC(14,2)) = 0 "
         "AND CAST(PAG.VALOR AS NUMERIC(14,2)) = 0 AND CAST(PAG.DESCO AS NUMERIC(14,2)) > 0 "
         "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23";
    return q;
}

// The cheques of orders settled wholly by withholdings, of the three kinds
// (MEMBRO 4 to 6), reported with `documentosDeCheque` after the payments'
// documents, whatever their amounts.
Consulta documentosDeCheque(const ContextoExecucao& ctx) {
    Consulta q = documentosCheque(Membro::Orcamentario, ctx);
    for (Membro m : {Membro::Restos, Membro::Extra})
        q << " UNION ALL " << documentosCheque(m, ctx);
    return q;
}

// Query 14: the extra-budgetary retentions withheld from the orders paid in the month.
Consulta retencoes(const ContextoExecucao& ctx, const VarianteOrdensPagamento& v) {
    Consulta q(
        "SELECT PAG.ORDPG, FICREC.EMPRESA, REC.PKEMP, REC.NUMSUB, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4), FICDES.PROGRAMA) AS CODPROGRAMA, "
        "CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2), FICDES.FUNCAO) AS CODFUNCAO, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3), FICDES.SUBFUNCAO) AS CODSUBFUNCAO, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4), FICDES.PROJATIV) AS NROPROJATIV, SUBSTRING(COALESCE(");
    if (v.restosPelaCatecAnt)
        q << kElementoAnterior2018;
    else
        q << "REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '')";
    q << ", EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO) FROM 1 FOR 8) AS "
         "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, EMP.NEMPG AS NROEMPENHO, PAG.ORDPGSEQ AS NROOP, "
         "CASE WHEN EXT.SUBTIPO_TCE = 1 THEN '1' WHEN EXT.SUBTIPO_TCE = 2 THEN '4' WHEN EXT.SUBTIPO_TCE = 3 THEN '2' "
         "WHEN EXT.SUBTIPO_TCE = 4 THEN '3' ELSE '99' END AS TIPOLANCAMENTO, CASE WHEN "
      << (v.marcasComoEscritas ? LiteralSql("FICDES.EXTRA = 'S'") : LiteralSql("UPPER(FICDES.EXTRA) = 'S'"))
      << " AND COALESCE(FICDES.BALCO, '999') NOT LIKE '3211%' THEN 0 "
         "ELSE REC.NLANC END AS NREXTRAORCAMENTARIA, EXT.DESCRICAO AS DESEXTRAORC, SUM(REC.VAREC) AS VALOR "
         "FROM RECEIT REC INNER JOIN RECDIS FICREC ON FICREC.FICHA = REC.FICHA "
         "INNER JOIN EXTRA EXT ON EXT.EXTRA = FICREC.FICHA_EXTRA AND EXT.EMPRESA = FICREC.EMPRESA "
         "INNER JOIN SUBORD PARCPAG ON PARCPAG.PKEMP = REC.PKEMP AND PARCPAG.NUMSUB = REC.NUMSUB "
         "INNER JOIN ORDPAG PAG ON PAG.ORDPG = PARCPAG.ORDPG INNER JOIN DESPES EMP ON EMP.PKEMP = REC.PKEMP "
         "INNER JOIN DESDIS FICDES ON FICDES.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FICDES.EMPRESA "
         "INNER JOIN TABUNIDADE UNO ON UNO.CODLO = COALESCE(EMP.CODLO_ANT, FICDES.CODLO) "
         "WHERE REC.VAREC > 0 AND FICREC.EMPRESA ";
    q << emLista(ctx.entidades) << " AND REC.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17";
    return q;
}

using quarv::db::DataSet;
using quarv::db::Grupos;
using quarv::db::IndiceChave;
using quarv::db::Value;

// The positions of the named columns.
std::vector<int> posicoes(const DataSet& ds, const QStringList& colunas) {
    std::vector<int> p;
    for (const QString& c : colunas)
        p.push_back(posicaoColuna(ds, c.toLatin1().constData()));
    return p;
}

// A column summed as SUM sums it: NULLs left out, NULL when every value is.
class Soma {
public:
    void somar(const Value& v) {
        std::optional<quarv::db::Decimal> d;
        if (const auto* x = std::get_if<quarv::db::Decimal>(&v))
            d = *x;
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            d = quarv::db::Decimal::fromInt(*n);
        else if (!quarv::db::isNull(v))
            throw ErroGeracao(QStringLiteral("Valor não numérico na soma do leiaute OPS."));
        if (d)
            m_total = m_total ? *m_total + *d : *d;
    }
    Value total() const { return m_total ? Value(*m_total) : Value(quarv::db::Null{}); }

private:
    std::optional<quarv::db::Decimal> m_total;
};

// The sum of a column over some rows.
Value soma(const DataSet& ds, const std::vector<int>& linhas, int coluna) {
    Soma s;
    for (int i : linhas)
        s.somar(ds.physicalRow(i)[std::size_t(coluna)]);
    return s.total();
}

bool positivo(const Value& v) { return !quarv::db::isNull(v) && quarv::db::compareValues(v, quarv::db::val(0)) > 0; }
bool igualA(const Value& v, int n) { return quarv::db::compareValues(v, quarv::db::val(n)) == 0; }

using quarv::db::compararComoBanco;

using Linhas = std::vector<std::vector<Value>>;

// The rows in the database's order of the columns `chaves` (positions), each
// ascending; rows of equal keys in their order.
void ordenar(Linhas& linhas, const std::vector<int>& chaves) {
    std::stable_sort(linhas.begin(), linhas.end(), [&](const auto& a, const auto& b) {
        for (int c : chaves)
            if (const int r = compararComoBanco(a[std::size_t(c)], b[std::size_t(c)]))
                return r < 0;
        return false;
    });
}

// The rows grouped as GROUP BY `chaves` (positions) groups them and in the
// order it gives the groups (ordenar()): each group one row, that of its
// first row with the column `somada` summed over the group. Every other
// column must be one value in each group.
Linhas agrupar(Linhas linhas, const std::vector<int>& chaves, int somada) {
    ordenar(linhas, chaves);
    const auto mesmoGrupo = [&](const auto& a, const auto& b) {
        return std::all_of(chaves.begin(), chaves.end(), [&](int c) {
            return compararComoBanco(a[std::size_t(c)], b[std::size_t(c)]) == 0;
        });
    };
    Linhas grupos;
    for (std::size_t i = 0; i < linhas.size();) {
        Soma total;
        std::size_t fim = i;
        for (; fim < linhas.size() && mesmoGrupo(linhas[i], linhas[fim]); ++fim)
            total.somar(linhas[fim][std::size_t(somada)]);
        grupos.push_back(std::move(linhas[i]));
        grupos.back()[std::size_t(somada)] = total.total();
        i = fim;
    }
    return grupos;
}

// The rows of `resultado` with 1 in the column `marca`, as rows of the columns
// `colunas` (by name) of `resultado`.
Linhas marcadas(const DataSet& resultado, const char* marca, const std::vector<int>& colunas) {
    const auto m = std::size_t(posicaoColuna(resultado, marca));
    Linhas linhas;
    for (int i = 0; i < resultado.physicalRowCount(); ++i) {
        const auto& linha = resultado.physicalRow(i);
        if (!igualA(linha[m], 1))
            continue;
        std::vector<Value> l;
        l.reserve(colunas.size());
        for (int c : colunas)
            l.push_back(linha[std::size_t(c)]);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// `linhas` as a result of the columns `colunas` (positions in `resultado`, whose
// names and kinds they keep).
DataSet comoResultado(const DataSet& resultado, const std::vector<int>& colunas, Linhas linhas) {
    std::vector<quarv::db::FieldDef> campos;
    for (int c : colunas)
        campos.push_back(resultado.fieldDef(c));
    return DataSet(std::move(campos), std::move(linhas));
}

// The columns of records 10 and 11 as the grouped rows hold them.
const QStringList& colunasDasOrdens() {
    static const QStringList c{
        QStringLiteral("ORDPG"),         QStringLiteral("EMPRESA"),        QStringLiteral("PKEMP"),
        QStringLiteral("CODPROGRAMA"),   QStringLiteral("CODORGAO"),       QStringLiteral("CODUNIDADE"),
        QStringLiteral("CODFUNCAO"),     QStringLiteral("CODSUBFUNCAO"),   QStringLiteral("NROPROJATIV"),
        QStringLiteral("ELEMENTODESPESA"), QStringLiteral("DOTORIGP2001"), QStringLiteral("NROEMPENHO"),
        QStringLiteral("NROOP"),         QStringLiteral("TIPOOP"),         QStringLiteral("DTINSCRICAO"),
        QStringLiteral("DTEMISSAO"),     QStringLiteral("PRODU"),          QStringLiteral("NOMECREDOR"),
        QStringLiteral("TIPOCREDOR"),    QStringLiteral("CPFCNPJ"),        QStringLiteral("NREXTRAORCAMENTARIA"),
        QStringLiteral("NRLIQUIDACAO"),  QStringLiteral("DTLIQUIDACAO"),   QStringLiteral("VLLIQUIDACAO"),
        QStringLiteral("PAGALIQUIDACAO"), QStringLiteral("VALOR"),         QStringLiteral("MEMBRO"),
        QStringLiteral("VLOP"),          QStringLiteral("VLVINCULOADOOP"), QStringLiteral("CPFRESPPAG"),
        QStringLiteral("NOMERESPPAG")};
    return c;
}

// Records 10 and 11: the payments that count for the orders summed (VALOR)
// per order, commitment, payment date, kind and liquidation paid. Record 10
// sums (VLOP) the rows of its order, commitment, date and kind; record 11
// (VLVINCULOADOOP) those of its order, commitment, liquidation and kind: both
// are added up as the file is written. The groups and their order are those
// of NROEMPENHO, ORDPG, PKEMP, DTEMISSAO, MEMBRO, EMPRESA, CODORGAO,
// CODUNIDADE, DOTORIGP2001, NROOP and the liquidation's columns; the others
// are one value for each value of these: the order's own columns (PRODU and
// the creditor's) follow ORDPG; the budget key of the commitment and its sheet
// (CODPROGRAMA, CODFUNCAO, CODSUBFUNCAO, NROPROJATIV, ELEMENTODESPESA, TIPOOP,
// DTINSCRICAO) follows PKEMP and MEMBRO (constants for extra-budgetary sheets,
// whose PKEMP is -19999); NREXTRAORCAMENTARIA follows MEMBRO and NROOP.
DataSet ordensDoMes(const DataSet& pagos) {
    const auto colunas = posicoes(pagos, colunasDasOrdens());
    const auto nasLinhas = [&](const QStringList& nomes) {
        std::vector<int> p;
        for (const QString& n : nomes)
            p.push_back(int(colunasDasOrdens().indexOf(n)));
        return p;
    };
    const auto chaves = nasLinhas({QStringLiteral("NROEMPENHO"), QStringLiteral("ORDPG"), QStringLiteral("PKEMP"),
                                   QStringLiteral("DTEMISSAO"), QStringLiteral("MEMBRO"), QStringLiteral("EMPRESA"),
                                   QStringLiteral("CODORGAO"), QStringLiteral("CODUNIDADE"),
                                   QStringLiteral("DOTORIGP2001"), QStringLiteral("NROOP"),
                                   QStringLiteral("NRLIQUIDACAO"), QStringLiteral("DTLIQUIDACAO"),
                                   QStringLiteral("VLLIQUIDACAO"), QStringLiteral("PAGALIQUIDACAO")});
    const int valor = nasLinhas({QStringLiteral("VALOR")}).front();
    return comoResultado(pagos, colunas, agrupar(marcadas(pagos, "NAS_ORDENS", colunas), chaves, valor));
}

// The columns of records 12 and 13 as the grouped rows hold them.
const QStringList& colunasDosDocumentos() {
    static const QStringList c{
        QStringLiteral("ORDPG"),        QStringLiteral("EMPRESA"),         QStringLiteral("PKEMP"),
        QStringLiteral("CODPROGRAMA"),  QStringLiteral("CODORGAO"),        QStringLiteral("CODUNIDADE"),
        QStringLiteral("CODFUNCAO"),    QStringLiteral("CODSUBFUNCAO"),    QStringLiteral("NROPROJATIV"),
        QStringLiteral("ELEMENTODESPESA"), QStringLiteral("DOTORIGP2001"), QStringLiteral("NROEMPENHO"),
        QStringLiteral("NROOP"),        QStringLiteral("CODUNIDADEFINANCEIRO"), QStringLiteral("BANCO"),
        QStringLiteral("AGENCIA"),      QStringLiteral("CONTA"),           QStringLiteral("DVCONTA"),
        QStringLiteral("TIPOCONTA"),    QStringLiteral("NRDOCUMENTO"),     QStringLiteral("TIPODOCUMENTO"),
        QStringLiteral("DTEMISSAO"),    QStringLiteral("FONTERECURSO"),    QStringLiteral("VLDOCUMENTO"),
        QStringLiteral("VLASSOCIADO"),  QStringLiteral("MEMBRO"),          QStringLiteral("REGISTRO13"),
        QStringLiteral("VLASSOCIADODOCUMENTO")};
    return c;
}

// Records 12 and 13: the payments that count for the documents, each with the
// audit code of every unit of its account's unit (none: NULL), summed
// (VLASSOCIADO) per order, commitment, document, date, source of funds,
// account and kind, in the order of the orders, commitments, document numbers
// and dates, then of the sources (the columns 1, 3, 20, 22, 23, then the
// others but the amounts). REGISTRO13 is 1 when the source's sum is positive.
// With `documentosDeCheque` the cheques (documentosDeCheque(), each its own
// group) take their places among them.
DataSet documentosDoMes(const DataSet& pagos, const DataSet& unidades, const DataSet* cheques) {
    const QStringList& nomes = colunasDosDocumentos();
    const auto colunas = posicoes(pagos, nomes);
    const auto na = [&](const char* nome) { return std::size_t(nomes.indexOf(QLatin1String(nome))); };
    const std::size_t unidade = na("CODUNIDADEFINANCEIRO"), valor = na("VLASSOCIADO"), registro13 = na("REGISTRO13");

    // Each account's unit as the outer join to the units finds it.
    const auto codlocc = colunas.size();
    auto comUnidade = colunas;
    comUnidade.push_back(posicaoColuna(pagos, "CODLOCC"));
    const IndiceChave unidadePorCodigo(unidades, {QStringLiteral("CODLO")});
    Linhas linhas;
    for (auto& l : marcadas(pagos, "NOS_DOCUMENTOS", comUnidade)) {
        const auto& achadas = unidadePorCodigo.linhas({l[codlocc]});
        l.pop_back();
        if (achadas.empty())
            linhas.push_back(std::move(l));
        for (int u : achadas) {
            linhas.push_back(l);
            linhas.back()[unidade] = unidades.physicalRow(u)[1];
        }
    }

    std::vector<int> chaves;
    for (const char* c : {"ORDPG", "PKEMP", "NRDOCUMENTO", "DTEMISSAO", "FONTERECURSO"})
        chaves.push_back(int(na(c)));
    for (std::size_t c = 0; c < std::size_t(nomes.size()); ++c)
        if (std::find(chaves.begin(), chaves.end(), int(c)) == chaves.end() && c != na("VLDOCUMENTO") &&
            c != valor && c != registro13 && c != na("VLASSOCIADODOCUMENTO"))
            chaves.push_back(int(c));
    Linhas documentos = agrupar(std::move(linhas), chaves, int(valor));
    for (auto& d : documentos)
        d[registro13] = quarv::db::val(positivo(d[valor]) ? 1 : 0);
    if (cheques) {
        const auto colunasCheque = posicoes(*cheques, nomes);
        for (int i = 0; i < cheques->physicalRowCount(); ++i) {
            std::vector<Value> l;
            for (int c : colunasCheque)
                l.push_back(cheques->physicalRow(i)[std::size_t(c)]);
            documentos.push_back(std::move(l));
        }
        ordenar(documentos, chaves);
    }
    return comoResultado(pagos, colunas, std::move(documentos));
}

}  // namespace

void quarv::gen::escreverOPS(TDmArqs_2019& g) { escreverOrdensPagamento(g, VarianteOrdensPagamento::exercicio2019()); }

void quarv::gen::escreverOrdensPagamento(TDmArqs_2019& g, const VarianteOrdensPagamento& v) {
    g.motor().verificaCancelamento();
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "OPS");
    const auto& ctx = g.contexto();

    const auto pagos = g.Abrir(pagamentos(ctx, v));
    const auto unidades = g.Abrir(unidadesFinanceiras());
    const DataSet ordensPagas = ordensDoMes(pagos);
    std::optional<DataSet> cheques;
    if (v.documentosDeCheque)
        cheques = g.Abrir(documentosDeCheque(ctx));
    const DataSet docs = documentosDoMes(pagos, unidades, cheques ? &*cheques : nullptr);
    const auto valoresDocumentos = g.Abrir(valoresDosDocumentos(ctx, v.documentoPorNumero));
    const auto responsaveisPagamento = g.Abrir(responsaveis(ctx, v.marcasComoEscritas));
    Consulta q14 = retencoes(ctx, v);
    q14 << " ORDER BY 1, 3, 4, 16";
    const auto retidas = g.Abrir(q14);

    // The groups of the records: an order line per order, commitment, payment
    // date and kind; a liquidation line per order, commitment, liquidation and
    // kind; a document line per order, commitment, bank account, document,
    // date and kind.
    const QStringList chaveOrdem{QStringLiteral("ORDPG"),
                                 QStringLiteral("EMPRESA"),
                                 QStringLiteral("PKEMP"),
                                 QStringLiteral("CODPROGRAMA"),
                                 QStringLiteral("CODORGAO"),
                                 QStringLiteral("CODUNIDADE"),
                                 QStringLiteral("CODFUNCAO"),
                                 QStringLiteral("CODSUBFUNCAO"),
                                 QStringLiteral("NROPROJATIV"),
                                 QStringLiteral("ELEMENTODESPESA"),
                                 QStringLiteral("DOTORIGP2001"),
                                 QStringLiteral("NROEMPENHO"),
                                 QStringLiteral("NROOP")};
    const Grupos grupos10(ordensPagas,
                          chaveOrdem + QStringList{QStringLiteral("TIPOOP"),
                                                   QStringLiteral("DTINSCRICAO"),
                                                   QStringLiteral("DTEMISSAO"),
                                                   QStringLiteral("PRODU"),
                                                   QStringLiteral("NOMECREDOR"),
                                                   QStringLiteral("TIPOCREDOR"),
                                                   QStringLiteral("CPFCNPJ"),
                                                   QStringLiteral("NREXTRAORCAMENTARIA"),
                                                   QStringLiteral("MEMBRO")});
    const Grupos grupos11(ordensPagas,
                          chaveOrdem + QStringList{QStringLiteral("NRLIQUIDACAO"),
                                                   QStringLiteral("DTLIQUIDACAO"),
                                                   QStringLiteral("VLLIQUIDACAO"),
                                                   QStringLiteral("PAGALIQUIDACAO"),
                                                   QStringLiteral("MEMBRO")});
    const Grupos grupos12(docs,
                          chaveOrdem + QStringList{QStringLiteral("CODUNIDADEFINANCEIRO"),
                                                   QStringLiteral("BANCO"),
                                                   QStringLiteral("AGENCIA"),
                                                   QStringLiteral("CONTA"),
                                                   QStringLiteral("DVCONTA"),
                                                   QStringLiteral("TIPOCONTA"),
                                                   QStringLiteral("NRDOCUMENTO"),
                                                   QStringLiteral("TIPODOCUMENTO"),
                                                   QStringLiteral("DTEMISSAO"),
                                                   QStringLiteral("MEMBRO")});
    // Record 11 in the order of the liquidation numbers, then of the kinds.
    const auto ordem11 = posicoes(ordensPagas,
                                  QStringList{QStringLiteral("NRLIQUIDACAO"), QStringLiteral("MEMBRO")} + chaveOrdem +
                                      QStringList{QStringLiteral("DTLIQUIDACAO"), QStringLiteral("VLLIQUIDACAO")});

    const QStringList ordemEmpenho{QStringLiteral("ORDPG"), QStringLiteral("PKEMP")};
    const Grupos liqDaOrdem(ordensPagas, ordemEmpenho);
    const IndiceChave docPorOrdem(docs, ordemEmpenho);
    const IndiceChave retPorOrdem(retidas, ordemEmpenho);
    // The sources under a document line: those of its order, commitment,
    // bank account and document number, whatever their date, unit of the
    // account, kind of document or kind of payment.
    const QStringList porDocumento{QStringLiteral("ORDPG"),
                                   QStringLiteral("PKEMP"),
                                   QStringLiteral("BANCO"),
                                   QStringLiteral("AGENCIA"),
                                   QStringLiteral("CONTA"),
                                   QStringLiteral("DVCONTA"),
                                   QStringLiteral("TIPOCONTA"),
                                   QStringLiteral("NRDOCUMENTO")};
    const Grupos fontesDoDocumento(docs, porDocumento);
    const IndiceChave valorPorDocumento(valoresDocumentos,
                                        v.documentoPorNumero
                                            ? QStringList{QStringLiteral("CHEQN")}
                                            : QStringList{QStringLiteral("EMPRESA"), QStringLiteral("CHEQN")});
    const IndiceChave responsavelPorEntidade(responsaveisPagamento, {QStringLiteral("EMPRESA")});

    const RegistroVinculado r10(kOPS10, ordensPagas), r11(kOPS11, ordensPagas), r12(kOPS12, docs), r13(kOPS13, docs),
        r14(kOPS14, retidas);
    const auto coluna = [](const DataSet& ds, const char* nome) { return std::size_t(posicaoColuna(ds, nome)); };
    const std::size_t ordpg = coluna(ordensPagas, "ORDPG"), pkemp = coluna(ordensPagas, "PKEMP"),
                      tipoOp = coluna(ordensPagas, "TIPOOP"), empresaOp = coluna(ordensPagas, "EMPRESA"),
                      valor = coluna(ordensPagas, "VALOR"), vlOp = coluna(ordensPagas, "VLOP"),
                      vlVinculado = coluna(ordensPagas, "VLVINCULOADOOP"),
                      pagaLiquidacao = coluna(ordensPagas, "PAGALIQUIDACAO"),
                      cpfResp = coluna(ordensPagas, "CPFRESPPAG"), nomeResp = coluna(ordensPagas, "NOMERESPPAG");
    const std::size_t empresaDoc = coluna(docs, "EMPRESA"), numeroDoc = coluna(docs, "NRDOCUMENTO"),
                      valorDoc = coluna(docs, "VLDOCUMENTO"), vlAssociado = coluna(docs, "VLASSOCIADO"),
                      vlConta = coluna(docs, "VLASSOCIADODOCUMENTO"), membroDoc = coluna(docs, "MEMBRO"),
                      registro13 = coluna(docs, "REGISTRO13");
    const std::size_t valorDocumento = coluna(valoresDocumentos, "VLDOCUMENTO");

    // The order line: its amount and the person responsible for payments of its entity.
    const auto linhaDaOrdem = [&](int i, const std::vector<int>& grupo) {
        std::vector<Value> op = ordensPagas.physicalRow(i);
        op[vlOp] = soma(ordensPagas, grupo, int(valor));
        const auto& achados = responsavelPorEntidade.linhas({op[empresaOp]});
        if (!achados.empty()) {
            const auto& resp = responsaveisPagamento.physicalRow(achados.front());
            op[cpfResp] = resp[1];
            op[nomeResp] = resp[2];
        }
        return op;
    };
    // The liquidation lines of the order and commitment of order line `o`, in their order.
    const auto liquidacoesDe = [&](int o) {
        std::vector<std::vector<Value>> linhas;
        const auto& ordem = ordensPagas.physicalRow(o);
        if (quarv::db::isNull(ordem[ordpg]) || quarv::db::isNull(ordem[pkemp]))
            return linhas;
        for (int i : liqDaOrdem.linhasDe(o)) {
            const auto* grupo = grupos11.sePrimeira(i);
            if (!grupo || !igualA(ordensPagas.physicalRow(i)[pagaLiquidacao], 1))
                continue;
            std::vector<Value> liq = ordensPagas.physicalRow(i);
            liq[vlVinculado] = soma(ordensPagas, *grupo, int(valor));
            if (!v.positivosAoEscrever || positivo(liq[vlVinculado]))
                linhas.push_back(std::move(liq));
        }
        std::stable_sort(linhas.begin(), linhas.end(), [&](const auto& a, const auto& b) {
            for (int c : ordem11)
                if (const int r = quarv::db::compareValues(a[std::size_t(c)], b[std::size_t(c)]))
                    return r < 0;
            return false;
        });
        return linhas;
    };
    // The document line: the sum of its sources and the document's whole
    // amount (by number: zero when no payment of the month bears its number).
    const auto linhaDoDocumento = [&](int i, const std::vector<int>& grupo) {
        std::vector<Value> doc = docs.physicalRow(i);
        doc[vlConta] = soma(docs, grupo, int(vlAssociado));
        const auto& achados = v.documentoPorNumero ? valorPorDocumento.linhas({doc[numeroDoc]})
                                                   : valorPorDocumento.linhas({doc[empresaDoc], doc[numeroDoc]});
        if (!achados.empty())
            doc[valorDoc] = valoresDocumentos.physicalRow(achados.front())[valorDocumento];
        else if (v.documentoPorNumero)
            doc[valorDoc] = quarv::db::Decimal(0, 2);
        return doc;
    };

    // The order lines in the order of the commitment numbers, orders,
    // commitments, payment dates and kinds (the grouping's order otherwise).
    std::vector<int> ordemDasOrdens(std::size_t(ordensPagas.physicalRowCount()));
    for (std::size_t i = 0; i < ordemDasOrdens.size(); ++i)
        ordemDasOrdens[i] = int(i);
    const auto ordem10 = posicoes(ordensPagas, {QStringLiteral("NROEMPENHO"), QStringLiteral("ORDPG"),
                                                QStringLiteral("PKEMP"), QStringLiteral("DTEMISSAO"),
                                                QStringLiteral("MEMBRO")});
    std::stable_sort(ordemDasOrdens.begin(), ordemDasOrdens.end(), [&](int a, int b) {
        for (int c : ordem10)
            if (const int r = quarv::db::compareValues(ordensPagas.physicalRow(a)[std::size_t(c)],
                                                       ordensPagas.physicalRow(b)[std::size_t(c)]))
                return r < 0;
        return false;
    });

    // An order and commitment with more than one order line (paid on two
    // dates of the month, or with and without its sequence number) has every
    // liquidation, document and retention of the order and commitment under
    // each of its order lines: the files the court has received carry them so.
    for (int i : ordemDasOrdens) {
        const auto* grupo = grupos10.sePrimeira(i);
        if (!grupo)
            continue;
        const std::vector<Value> op = linhaDaOrdem(i, *grupo);
        if (v.positivosAoEscrever && !positivo(op[vlOp]))
            continue;
        g.motor().grava(r10, op);
        const bool extra = texto(op[tipoOp]) == QLatin1String("9");
        if (!extra)
            for (const auto& liq : liquidacoesDe(i))
                g.motor().grava(r11, liq);
        for (int d : docPorOrdem.linhas({op[ordpg], op[pkemp]})) {
            const auto* documento = grupos12.sePrimeira(d);
            if (!documento)
                continue;
            const std::vector<Value> doc = linhaDoDocumento(d, *documento);
            if (!(quarv::db::compareValues(doc[membroDoc], quarv::db::val(3)) > 0 || positivo(doc[vlConta])))
                continue;
            g.motor().grava(r12, doc);
            for (int f : fontesDoDocumento.linhasDe(d))
                if (igualA(docs.physicalRow(f)[registro13], 1))
                    g.motor().grava(r13, docs.physicalRow(f));
        }
        if (!extra)
            for (int r : retPorOrdem.linhas({op[ordpg], op[pkemp]}))
                g.motor().grava(r14, retidas.physicalRow(r));
    }
    g.Fechar_Arquivo();
}
