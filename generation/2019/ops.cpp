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
#include "platform/db/indicechave.h"

#include <QSet>
#include <algorithm>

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

// `expressao` as a column of a grouped query that does not group by it: its
// MIN, for a column that has one value in each group (see ordensELiquidacoes()).
Consulta unicoNoGrupo(const Consulta& expressao, bool agregada) {
    Consulta q;
    if (!agregada)
        return q << expressao;
    q << "MIN(" << expressao << ")";
    return q;
}

// ORDPG, EMPRESA, PKEMP and the budget key (columns 1 to 13); `agregada`:
// the columns taken from the commitment and its sheet as MIN().
Consulta chave(bool restosPelaCatecAnt, bool agregada = false) {
    Consulta q("SELECT RATPAG.ORDPG, RATPAG.EMPRESA, ");
    q << porMembro("RATPAG.PKEMP", "RATPAG.PKEMP", "-19999") << " AS PKEMP, "
      << unicoNoGrupo(porMembro("FIC.PROGRAMA", "SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4)", "'0000'"), agregada)
      << " AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) AS "
         "CODUNIDADE, "
      << unicoNoGrupo(porMembro("FIC.FUNCAO", "SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2)", "'00'"), agregada)
      << " AS CODFUNCAO, "
      << unicoNoGrupo(porMembro("FIC.SUBFUNCAO", "SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3)", "'000'"), agregada)
      << " AS CODSUBFUNCAO, "
      << unicoNoGrupo(porMembro("FIC.PROJATIV", "SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4)", "'0000'"), agregada)
      << " AS NROPROJATIV, "
      << unicoNoGrupo(
             porMembro("SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO "
                       "FROM 1 FOR 8)",
                       restosPelaCatecAnt
                           ? kElementoAnterior2018
                           : LiteralSql("SUBSTRING(REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '') "
                                        "FROM 1 FOR 8)"),
                       "'00000000'"),
             agregada)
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
// creditor, `internas` (further inner joins), the kinds MEMBRO of the sheet,
// the unit UNO of the kind and `externas` (further outer joins).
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
Consulta origem(LiteralSql internas, LiteralSql externas, bool marcasComoEscritas) {
    Consulta q(" FROM RATEIO_PAGAMENTO RATPAG INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP INNER JOIN DESDIS "
               "FIC ON FIC.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA + 0 = FIC.EMPRESA + 0 INNER "
               "JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG + 0 INNER JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF ");
    q << internas
      << "INNER JOIN (SELECT 1 AS CLASSE, 1 AS M FROM RDB$DATABASE UNION ALL SELECT 2, 2 FROM RDB$DATABASE UNION "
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

// Queries 10 and 11 in one: the month's payments summed per order,
// commitment, payment date, kind and liquidation paid (PAGALIQUIDACAO 1 when
// the payment's parcel has its liquidation); put in the order of the order
// lines as the file is written (no second sort of these wide rows).
// Record 10 sums (VLOP) the rows of its order, commitment, date and kind;
// record 11 (VLVINCULOADOOP) those of its order, commitment, liquidation and
// kind: both are added up as the file is written. The amounts paid plus
// withheld (without them with `valorSemRetencoes`), leaving out orders of no
// value and documents written off (DESCON) unless `positivosAoEscrever`.
// The groups and their order are those of every column but the amounts, in
// the order 12, 1, 3, 16, 27, 2, 4, 5, ...; the columns that are one value
// for each value of the columns before them in that order are left out of
// the sort and taken as MIN(), which changes neither the groups nor their
// order: the order's own columns (PRODU and the creditor's, through the
// order's and the creditor's keys) follow ORDPG; the budget key of the
// commitment and its sheet (CODPROGRAMA, CODFUNCAO, CODSUBFUNCAO, NROPROJATIV,
// ELEMENTODESPESA, TIPOOP, DTINSCRICAO) follows PKEMP and MEMBRO (constants for
// extra-budgetary sheets, whose PKEMP is -19999); NREXTRAORCAMENTARIA follows
// MEMBRO and NROOP. The order's text (a thousand characters) thus stays out of
// the sort keys.
Consulta ordensELiquidacoes(const ContextoExecucao& ctx, const VarianteOrdensPagamento& v) {
    Consulta q;
    q << chave(v.restosPelaCatecAnt, true) << "MIN("
      << porMembro("CASE WHEN EMP.ELEMENTO IN ('21', '22', '71') THEN '8' ELSE '2' END", "'3'", "'9'")
      << ") AS TIPOOP, MIN(" << porMembro("CAST(EMP.DATAE AS DATE)", "CAST(EMP.DATAE AS DATE)", "CAST(NULL AS DATE)")
      << ") AS DTINSCRICAO, RATPAG.DTLAN AS DTEMISSAO, MIN(PAG.PRODU) AS PRODU, MIN(FORN.NOME) AS NOMECREDOR, "
      << (v.marcasComoEscritas
              ? LiteralSql("MIN(CASE WHEN FORN.ESTRANGEIRO = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN '2' WHEN "
                           "FORN.CODTIP = '02' THEN '1' END) AS TIPOCREDOR, MIN(CASE WHEN FORN.ESTRANGEIRO = "
                           "'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END) AS CPFCNPJ, ")
              : LiteralSql("MIN(CASE WHEN UPPER(FORN.ESTRANGEIRO) = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN "
                           "'2' WHEN FORN.CODTIP = '02' THEN '1' END) AS TIPOCREDOR, MIN(CASE WHEN "
                           "UPPER(FORN.ESTRANGEIRO) = 'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END) AS "
                           "CPFCNPJ, "))
      << "MIN(" << porMembro("CAST(999999 AS INTEGER)", "CAST(999999 AS INTEGER)", "CAST(RATPAG.ORDPGSEQ AS INTEGER)")
      << ") AS NREXTRAORCAMENTARIA, "
      << (v.liquidacaoPeloNumsub ? LiteralSql("LIQ.NUMSUB") : LiteralSql("COALESCE(LIQ.NUMSUB_TCE, LIQ.NUMSUB)"))
      << " AS NRLIQUIDACAO, LIQ.DATAE AS DTLIQUIDACAO, "
      << porMembro("LIQ.VADEM", "COALESCE(LIQ.VAORIGINAL, LIQ.VADEM)", "LIQ.VADEM")
      << " AS VLLIQUIDACAO, CASE WHEN LIQ.PKEMP IS NULL THEN 0 ELSE 1 END AS PAGALIQUIDACAO, "
      << (v.valorSemRetencoes ? LiteralSql("SUM(RATPAG.VALOR)")
                              : LiteralSql("SUM(RATPAG.VALOR + COALESCE(RATPAG.DESCO, 0))"))
      << " AS VALOR, MEMBRO.M AS MEMBRO, CAST(NULL AS NUMERIC(18,2)) AS VLOP, CAST(NULL AS NUMERIC(18,2)) AS "
         "VLVINCULOADOOP, CAST(NULL AS VARCHAR(11)) AS CPFRESPPAG, CAST(NULL AS VARCHAR(50)) AS NOMERESPPAG"
      << origem("",
                "LEFT JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
                "LEFT JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ ",
                v.marcasComoEscritas)
      << condicoes(ctx);
    if (!v.positivosAoEscrever)
        q << "AND PAG.VALOR > 0 AND UPPER(TRIM(RATPAG.CHEQN)) NOT LIKE '%DESCON%' ";
    q << "GROUP BY 12, 1, 3, 16, 27, 2, 5, 6, 11, 13, 22, 23, 24, 25";
    return q;
}

// The bank account CTA (detail CTADET, unit UNOCTA) of a document numbered
// `numero`, with its kind (TDF, the order PAG), from CODUNIDADEFINANCEIRO to
// TIPODOCUMENTO.
Consulta contaDocumento(LiteralSql numero, bool marcasComoEscritas) {
    Consulta q("CAST(UNOCTA.CODAUDESP AS INTEGER) AS CODUNIDADEFINANCEIRO, ");
    q << GetCaseBancoCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("BANCO")) << ", "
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

// The payments of the documents per bank account and source of funds (columns
// 1 to 23, then VLDOCUMENTO, VLASSOCIADO, MEMBRO, REGISTRO13: 1 when the source
// has a positive amount, and VLASSOCIADODOCUMENTO).
Consulta documentos(const ContextoExecucao& ctx, const VarianteOrdensPagamento& v) {
    Consulta q;
    q << chave(v.restosPelaCatecAnt) << contaDocumento("RATPAG.CHEQN", v.marcasComoEscritas)
      << "RATPAG.DTLAN AS DTEMISSAO, CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS FONTERECURSO, "
      << kSemValorDoDocumento
      << ", SUM(RATPAG.VALOR) AS VLASSOCIADO, MEMBRO.M AS MEMBRO, CASE WHEN CAST(SUM(RATPAG.VALOR) AS "
         "NUMERIC(14,2)) > 0 THEN 1 ELSE 0 END AS REGISTRO13, "
      << kSemValorDaConta
      << origem(
             "INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND CTADET.CONTAD = RATPAG.CONTAD "
             "INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA ",
             "LEFT JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = CTA.CODLOCC "
             "LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN ",
             v.marcasComoEscritas)
      << condicoes(ctx)
      << (v.marcasComoEscritas ? LiteralSql("AND RATPAG.CHEQN NOT LIKE '%DESCON%' ")
                               : LiteralSql("AND UPPER(RATPAG.CHEQN) NOT LIKE '%DESCON%' "))
      << "GROUP BY 1, 3, 20, 22, 23, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 26";
    return q;
}

// The cheques CHQ of the month's orders PAG settled wholly by withholdings
// (nothing paid, an amount withheld), through the order's parcels PARC; the
// current classification of the commitment. Columns as documentos(), MEMBRO
// 4 to 6 after the kind.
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
    q << "PAG.ORDPGSEQ AS NROOP, " << contaDocumento("CHQ.CHEQN", true)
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

// Queries 12 and 13 in one: the payment documents per bank account and source
// of funds of the account, in the order of the orders, commitments, document
// numbers and dates, then of the sources. Record 12 is written from the first row of its
// document (account, number, date, order, commitment and kind) when the
// document's sources add up to a positive amount, and each source with a
// positive amount as a record 13 (REGISTRO13). With `documentosDeCheque`, the
// cheques of orders settled wholly by withholdings (MEMBRO 4 to 6) follow the
// payments, whatever their amounts. Without them, the payments' grouping
// already puts them in that order (the same columns in the same order), so the
// wide rows are not sorted a second time.
Consulta documentosEFontes(const ContextoExecucao& ctx, const VarianteOrdensPagamento& v) {
    Consulta q = documentos(ctx, v);
    if (!v.documentosDeCheque)
        return q;
    for (Membro m : {Membro::Orcamentario, Membro::Restos, Membro::Extra})
        q << " UNION ALL " << documentosCheque(m, ctx);
    q << " ORDER BY 1, 3, 20, 22, 23, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 26";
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

// The sum of a column over some rows as SUM gives it: NULLs left out, NULL
// when every value is.
Value soma(const DataSet& ds, const std::vector<int>& linhas, int coluna) {
    std::optional<quarv::db::Decimal> total;
    for (int i : linhas) {
        const Value& v = ds.physicalRow(i)[std::size_t(coluna)];
        std::optional<quarv::db::Decimal> d;
        if (const auto* x = std::get_if<quarv::db::Decimal>(&v))
            d = *x;
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            d = quarv::db::Decimal::fromInt(*n);
        else if (!quarv::db::isNull(v))
            throw ErroGeracao(QStringLiteral("Valor não numérico na soma do leiaute OPS."));
        if (d)
            total = total ? *total + *d : *d;
    }
    return total ? Value(*total) : Value(quarv::db::Null{});
}

bool positivo(const Value& v) { return !quarv::db::isNull(v) && quarv::db::compareValues(v, quarv::db::val(0)) > 0; }
bool igualA(const Value& v, int n) { return quarv::db::compareValues(v, quarv::db::val(n)) == 0; }

}  // namespace

void quarv::gen::escreverOPS(TDmArqs_2019& g) { escreverOrdensPagamento(g, VarianteOrdensPagamento::exercicio2019()); }

void quarv::gen::escreverOrdensPagamento(TDmArqs_2019& g, const VarianteOrdensPagamento& v) {
    g.motor().verificaCancelamento();
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "OPS");
    const auto& ctx = g.contexto();

    const auto ordensPagas = g.Abrir(ordensELiquidacoes(ctx, v));
    const auto docs = g.Abrir(documentosEFontes(ctx, v));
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
    const QStringList porDocumento{QStringLiteral("ORDPG"),
                                   QStringLiteral("PKEMP"),
                                   QStringLiteral("BANCO"),
                                   QStringLiteral("AGENCIA"),
                                   QStringLiteral("CONTA"),
                                   QStringLiteral("DVCONTA"),
                                   QStringLiteral("TIPOCONTA"),
                                   QStringLiteral("NRDOCUMENTO"),
                                   QStringLiteral("DTEMISSAO")};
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

    // An order and commitment paid on two dates of the month has two rows of
    // its own; its liquidations, documents and retentions are written once,
    // under the first.
    QSet<QPair<QString, QString>> escritas;
    for (int i : ordemDasOrdens) {
        const auto* grupo = grupos10.sePrimeira(i);
        if (!grupo)
            continue;
        const std::vector<Value> op = linhaDaOrdem(i, *grupo);
        if (v.positivosAoEscrever && !positivo(op[vlOp]))
            continue;
        g.motor().grava(r10, op);
        if (escritas.contains({texto(op[ordpg]), texto(op[pkemp])}))
            continue;
        escritas.insert({texto(op[ordpg]), texto(op[pkemp])});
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
