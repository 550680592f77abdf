/*
 * Lists the contracts that can go to the court and turns one of them into the initial-contract
 * document that is sent. One SELECT serves both the list and the build, so a contract is built
 * only while it still meets the conditions of the list. Enviar first asks whether the record is
 * free, then MontarDocumento gathers the data and gives back month and year, and Enviar passes the
 * result to the base class together with the settings for saving the identifier. A refusal in
 * MontarDocumento is logged and comes back as nullopt, which Enviar turns into an empty text.
 */
#include "colare/construtores/dmcolarecontratoinicial.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"

using namespace quarv;
using namespace quarv::colare;

namespace {

const QString kArquivo = QStringLiteral("ContratoInicial");

// The OR alternatives are wrapped in parentheses and the text ends in a space, so a caller can
// append an AND or an ORDER BY. The second alternative takes contracts from 2019 on with an older
// procurement whose value covers its contracts not annulled, amendments included: VALOR1 = 0 and
// VALOR = 100000 against 60000 + 10000 and 20000 gives 100000 >= 90000, which passes. NULLIF makes
// a zero VALOR1 fall through to VALOR. The PDF subselect takes the lowest ID_DOC and is null when
// no document matches.
const char* const kSqlContratos =
    "SELECT T.CODIGO AS CONTRATO, C.NUMLIC, C.PROCLIC, T.CONTRATONUM, T.ANO AS EXERCICIO, "
    "EXTRACT(MONTH FROM T.VIGENI) AS MES, T.DTASSI AS DATAFIRMATURACONTRATO, T.VIGENI AS DATAINICIO, "
    "T.VIGENF AS DATAFINAL, C.ESPECIETCE AS CODNATUREZAOBJETO, T.OBJETO, C.PRAZOEXTP, C.PRAZOEX, C.MODLIC, "
    "M.DESCRICAO AS DESCRICAOMODALIDADE, C.REGISTROPRECO, C.CARONA, C.CHAMADAPUB, C.ANO AS ANOLICITACAO, "
    "C.CODTCE AS CODTCELICITACAO, T.CODIF AS COD_CONTRATADO, F.CODTIP, F.INSMF AS NUMERODOCUMENTO, "
    "F.INEST AS NUMEROINSCRICAOESTADUAL, F.UF, T.ENVIOU_TCE, T.DTENVIO_TCE, "
    "(SELECT FIRST 1 D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D JOIN MODELO_RTF MR ON MR.CODIGO = D.TIPO "
    "  WHERE D.CHAVE = T.CODIGO AND UPPER(D.TPARQDIGITAL) = 'PDF' AND MR.CODIGO_TCE = 21 ORDER BY D.ID_DOC) "
    "  AS IDDOCUMENTOPDF "
    "FROM CONTRATOS T JOIN DESFOR F ON F.CODIF = T.CODIF "
    "JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC JOIN CADLIC C ON C.NUMLIC = L.NUMLIC "
    "LEFT JOIN MODLIC M ON M.MODLIC = C.MODLIC "
    "WHERE T.ENVIOU_TCE IS NULL AND ("
    " (UPPER(C.GERA_CONTRATO_TCE) = 'S' AND COALESCE(TRIM(C.CODTCE), '') <> '' AND C.ENVIOTCE IN ('L2', 'DI') "
    "  AND (C.COMP = '3' OR UPPER(COALESCE(C.CHAMADAPUB, 'N')) = 'S')) "
    " OR (T.ANO >= 2019 AND UPPER(C.GERA_CONTRATO_TCE) = 'S' AND C.ANO < 2019 AND "
    "  COALESCE(NULLIF(C.VALOR1, 0), C.VALOR, 0) >= (SELECT COALESCE(SUM(COALESCE(X.VALCON, 0) + "
    "  COALESCE(X.ADITADO, 0)), 0) FROM CONTRATOS X JOIN CADLICITACAO LX ON LX.NLICITACAO = X.NUMLIC "
    "  WHERE LX.NUMLIC = C.NUMLIC AND X.DTANULA IS NULL))) ";

}  // namespace

TDmColare_ContratoInicial::TDmColare_ContratoInicial(TDmColare& transporte, db::Connection& conexao)
    : TConstrutorColare(transporte, conexao)
{
}

db::DataSet TDmColare_ContratoInicial::Lista()
{
    return conexao().query(QString::fromLatin1(kSqlContratos) + QStringLiteral("ORDER BY T.CODIGO"));
}

// Works in a fixed order: refusals, PDFs, a fresh read of the row, and then the fields. The two
// output pointers may be null, and they are written only after the refusals have been passed.
std::optional<TContratoInicial> TDmColare_ContratoInicial::MontarDocumento(const QString& Numlic,
                                                                           const QString& FiltroContrato,
                                                                           QString* mesSaida, QString* anoSaida)
{
    db::Connection& c = conexao();
    const QString contrato = FiltroContrato.trimmed();
    bool ok = false;
    // For text that is not a number toLongLong gives 0 and sets ok to false; the query below then
    // looks for -1 instead of 0.
    const std::int64_t numlic = Numlic.trimmed().toLongLong(&ok);

    // 1. A procurement that does not generate contracts for the court would
    // be sent from its commitment, which the court's document cannot carry
    // in full: such contracts are refused.
    db::DataSet gera = c.query(QStringLiteral("SELECT GERA_CONTRATO_TCE FROM CADLIC WHERE NUMLIC = ?"),
                               {db::val(ok ? numlic : std::int64_t(-1))});
    gera.first();
    // A procurement that is not found is refused in the same way as one whose flag is not 'S'.
    if (gera.isEmpty() || gera["GERA_CONTRATO_TCE"].asString().trimmed().toUpper() != QLatin1String("S")) {
        log(QStringLiteral("O processo do contrato não gera contratos para o TCE."),
            QStringLiteral("Contrato nº ") + contrato,
            QStringLiteral("Marque no cadastro do processo licitatório que ele gera contratos para o TCE, ou envie o "
                           "contrato pelo processo que o gerou."),
            kArquivo);
        return std::nullopt;
    }

    // 2.
    db::DataSet row = c.query(QString::fromLatin1(kSqlContratos) + QStringLiteral("AND T.CODIGO = ?"),
                              {db::val(contrato)});
    // The row is also missing when ENVIOU_TCE was filled after the window read its list, so a
    // contract already marked as sent stops here.
    if (row.isEmpty()) {
        log(QStringLiteral("Contrato não está disponível para envio."), QStringLiteral("Contrato nº ") + contrato,
            QStringLiteral("Atualize a lista: o contrato pode já ter sido enviado ou deixado de atender às condições "
                           "de envio."),
            kArquivo);
        return std::nullopt;
    }
    row.first();
    pdfs().VerificaPDFArmazenado(contrato, QString::fromLatin1(Leiaute));
    // One commitment without a PDF is enough to stop the contract. The message names the
    // commitments found before the call below, and the build ends whatever that call achieves; the
    // next transmission takes the list afresh.
    const QStringList semPdf = pdfs().EmpenhosSemPdf(contrato, QString());
    if (!semPdf.isEmpty()) {
        pdfs().VerificarPDFsEmpenhosContrato(contrato, QString());
        log(QStringLiteral("Empenhos do contrato sem PDF."), QStringLiteral("Contrato nº ") + contrato + QStringLiteral(": ") +
                semPdf.join(QStringLiteral("; ")),
            QStringLiteral("Anexe o PDF de cada empenho citado (menu \"Anexar documentos\" > \"Empenhos\" da janela principal do COLARE) e transmita "
                           "novamente."),
            kArquivo);
        return std::nullopt;
    }
    // The PDF identifier may have arrived with the upload above.
    row = c.query(QString::fromLatin1(kSqlContratos) + QStringLiteral("AND T.CODIGO = ?"), {db::val(contrato)});
    row.first();
    // The month is that of the start of validity (VIGENI), while the year is the contract's own
    // ANO column.
    if (mesSaida)
        *mesSaida = QString::number(row["MES"].asInt());
    if (anoSaida)
        *anoSaida = QString::number(row["EXERCICIO"].asInt());

    const QString modlic = row["MODLIC"].asString().trimmed().toUpper();
    const QString descricao = row["DESCRICAOMODALIDADE"].asString().trimmed().toUpper();
    // The first test that matches wins: a DISPENSA that also has REGISTROPRECO and CARONA set to
    // 'S' gets 2, not 3. Type 3 needs both flags, so a price registration without CARONA falls to
    // 1.
    TContratoInicial d;
    if (modlic == QLatin1String("DI01") || descricao == QLatin1String("DISPENSA") ||
        descricao == QLatin1String("INEXIGIBILIDADE"))
        d.codTipoProcedimento = 2;
    else if (row["REGISTROPRECO"].asString().trimmed().toUpper() == QLatin1String("S") &&
             row["CARONA"].asString().trimmed().toUpper() == QLatin1String("S"))
        d.codTipoProcedimento = 3;
    else
        d.codTipoProcedimento = 1;
    // A contract from 2019 on under a procurement from before 2019 carries -1 in place of the
    // procurement's identifier: 2020 with 2018 gives -1, 2020 with 2019 gives CODTCE as a number.
    d.idProcedimento = row["EXERCICIO"].asInt() >= 2019 && row["ANOLICITACAO"].asInt() < 2019
                           ? -1
                           : row["CODTCELICITACAO"].asString().trimmed().toInt();
    // Only the part before the slash is sent, as the year has its own field: "123/2020" gives
    // "123". Without a number the first four characters of the contract code stand in.
    const QString numero = row["CONTRATONUM"].asString().trimmed();
    d.numeroContrato = numero.isEmpty() ? contrato.left(4) : numero.section(QLatin1Char('/'), 0, 0);
    d.anoContrato = row["EXERCICIO"].asInt();
    d.dataFirmatura = FormataDataColare(row["DATAFIRMATURACONTRATO"].asDate());
    d.inicioVigencia = FormataDataColare(row["DATAINICIO"].asDate());
    d.fimVigencia = FormataDataColare(row["DATAFINAL"].asDate());
    d.codNaturezaObjeto = row["CODNATUREZAOBJETO"].asInt();
    d.objeto = row["OBJETO"].asString();
    d.idDocumentoPDF = row["IDDOCUMENTOPDF"].asString().trimmed();
    d.codTipoFormalizacaoContrato = 1;
    // Only 'D' gives 1; an empty or different unit gives 2.
    d.codUnidadeMedidaPrazoExecucao = row["PRAZOEXTP"].asString().trimmed().toUpper() == QLatin1String("D") ? 1 : 2;
    d.prazoExecucao = row["PRAZOEX"].asInt();

    // 4. Publications of the contract.
    d.publicacao = ListaPublicacoesContrato(c, contrato, 14, QStringLiteral("C"));

    // 5. The contracted party.
    {
        const std::int64_t codif = row["COD_CONTRATADO"].asInteger();
        UContratoInicial::TContratado k;
        k.codTipoDocumento = tipoDocumentoFornecedor(row["CODTIP"].asString());
        k.numeroDocumento = row["NUMERODOCUMENTO"].asString().trimmed();
        k.numeroInscricaoEstadual = row["NUMEROINSCRICAOESTADUAL"].asString().trimmed();
        k.codIbgeInscricaoEstadual = codIbgeUfTexto(row["UF"].asString());
        k.numeroCertidaoRegularidadeINSS = certidaoFornecedor(c, codif, "%CERTIDÃO%INSS%");
        k.numeroCertidaoRegularidadeFGTS = certidaoFornecedor(c, codif, "%CERTIDÃO%FGTS%");
        k.numeroCNDT = certidaoFornecedor(c, codif, "%CNDT%");
        const bool chamada = row["CHAMADAPUB"].asString().trimmed().toUpper() == QLatin1String("S");
        // The numeric flag switches the SUBEM condition inside the SQL. Without a public call only
        // rows with SUBEM 1 are taken; with one, SUBEM 2 and above are added, so an item can
        // appear several times. CODIF keeps the prices of other suppliers out in both cases.
        db::DataSet it = c.query(
            QStringLiteral("SELECT P.LOTELIC, X.ITEM, X.VAUN1, X.QUAN1 FROM CADPROLIC P JOIN CADPRO X ON "
                           "X.NUMLIC = P.NUMLIC AND X.ITEM = P.ITEM AND X.CODIF = ? "
                           "WHERE P.NUMLIC = ? AND (X.SUBEM = 1 OR (? = 1 AND X.SUBEM >= 1)) ORDER BY X.ITEM, X.SUBEM"),
            {db::val(codif), db::val(row["NUMLIC"].asInteger()), db::val(chamada ? 1 : 0)});
        for (it.first(); !it.eof(); it.next()) {
            UContratoInicial::TPrecoContratado p;
            p.numeroLote = it["LOTELIC"].asString().trimmed().toInt();
            p.numeroItem = it["ITEM"].asInt();
            p.valorUnitario = it["VAUN1"].asDecimal();
            p.quantidade = it["QUAN1"].asDecimal();
            k.precoContratado.push_back(p);
        }
        k.quadroSocietario = ListaSocios(c, codif);
        d.contratado = k;
    }

    // 6. Responsible persons.
    {
        db::DataSet r = c.query(QStringLiteral("SELECT F.INSMF, R.TIPO FROM CONTRATOS_RESPONSAVEL R JOIN DESFOR F ON "
                                               "F.CODIF = R.CODIF WHERE R.CONTRATO = ? AND TRIM(F.CODTIP) = '02' "
                                               "ORDER BY R.CODIF"),
                                {db::val(contrato)});
        // A missing responsible person is logged but does not stop the build; the document goes on
        // with an empty list. The query keeps only CODTIP '02', so people registered with another
        // type count as missing.
        if (r.isEmpty())
            log(QStringLiteral("Não foi informado responsável para o contrato."), QStringLiteral("Contrato nº ") + contrato,
                QStringLiteral("Altere o contrato citado acima e informe os responsáveis."), kArquivo);
        for (r.first(); !r.eof(); r.next()) {
            TResponsavel p;
            p.numeroCpf = r["INSMF"].asString().trimmed();
            const QString tipo = r["TIPO"].asString().trimmed().toUpper();
            // 'F' gives 1, 'G' gives 2, and everything else, an empty type included, gives 3.
            p.codTipoResponsabilidade = tipo == QLatin1String("F") ? 1 : tipo == QLatin1String("G") ? 2 : 3;
            d.responsaveis.push_back(p);
        }
    }

    // 7. Commitments, their PDFs first.
    d.empenho = empenhosContrato(contrato, std::nullopt);
    d.codTipoEnvio = 1;
    return d;
}

QString TDmColare_ContratoInicial::Enviar(const QString& Numlic, const QString& FiltroContrato)
{
    // Asked before the build because MontarDocumento already deals with the PDFs; a record that is
    // not free ends the send before that work starts.
    if (!registroLivre(gravacaoContrato(FiltroContrato.trimmed(), QStringLiteral("Contrato ") + FiltroContrato.trimmed()),
                       kArquivo))
        return {};
    // Filled by MontarDocumento and needed in the envelope below, since the document itself has no
    // month field set here.
    QString mes, ano;
    const std::optional<TContratoInicial> d = MontarDocumento(Numlic, FiltroContrato, &mes, &ano);
    if (!d)
        return {};
    const QString contrato = FiltroContrato.trimmed();
    EnvioDocumento e;
    e.layout = QString::fromLatin1(Leiaute);
    e.arquivoLog = kArquivo;
    e.nomeCopia = QStringLiteral("CONTRATOINICIAL.json");
    e.mes = mes;
    e.ano = ano;
    e.chave = QStringLiteral("Contrato ") + contrato;
    e.mensagemBloqueio = QStringLiteral("Envio falhou. Verifique a aba \"Log de erros\" para mais detalhes.");
    e.mensagemGravacao = QStringLiteral("Erro ao salvar o ID gerado pelo COLARE");
    // Uses the same contract and the same key text as the check at the top, so the record tested
    // there is the one described for the saving.
    e.gravacao = gravacaoContrato(contrato, e.chave);
    return enviar(*d, e);
}
