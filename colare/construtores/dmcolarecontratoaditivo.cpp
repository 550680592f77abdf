/*
 * Lists the contract amendments still to be sent, builds the document of one of them and sends it.
 * An amendment has no single key: contract, term and signature date travel together in a filter
 * text separated by semicolons, which FiltroDaLinha writes and MontarDocumento and Enviar take
 * apart. Enviar first asks whether the journal is free for this amendment, then builds, then
 * passes the document on with the write-back that marks it. The same SELECT feeds the list and the
 * document, so both apply the same conditions.
 */
#include "colare/construtores/dmcolarecontratoaditivo.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"

using namespace quarv;
using namespace quarv::colare;

namespace {

const QString kArquivo = QStringLiteral("ContratoAditivo");

// The two-digit year of a term "00002/19".
const char* const kAnoTermo = "CAST(NULLIF(TRIM(SUBSTRING(A.TERMO FROM 7)), '') AS INTEGER)";

// Three groups qualify, by the year of the term and of the contract. Terms from 19 on need a
// linked procurement if the contract is of 2019 or later, and none if it is older; terms before 19
// need an end date from 2019-01-01. So "00003/18" ending on 2019-06-30 is listed, and ending on
// 2018-12-31 it is not. A term without a year gives null and fails all three. The outer
// parentheses matter, because callers append further AND conditions. NUMLIC is -1 when no
// procurement is linked.
QString sqlAditivos()
{
    const QString ano = QString::fromLatin1(kAnoTermo);
    return QStringLiteral(
               "SELECT A.CONTRATO, A.TERMO, A.DTLAN AS DATAFIRMATURA, COALESCE(C.NUMLIC, -1) AS NUMLIC, "
               "'20' || SUBSTRING(A.TERMO FROM 7) AS EXERCICIO, T.ANO AS ANOCONTRATO, T.SEQTCE, "
               "EXTRACT(MONTH FROM A.DATAABERTURA) AS MES_ABERTURA, A.TIPO_TCE, A.TIPOHIST, A.VALOR, "
               "A.DATAABERTURA AS DATAINICIAL, A.DATAENCERRAMENTO AS DATAFINAL, T.CODIF, A.ENVIOU_TCE, "
               "A.DTENVIO_TCE, "
               "(SELECT FIRST 1 D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D JOIN MODELO_RTF MR ON MR.CODIGO = D.TIPO "
               "  WHERE D.CHAVE = T.CODIGO AND UPPER(D.TPARQDIGITAL) = 'PDF' AND MR.CODIGO_TCE = 22 ORDER BY D.ID_DOC) "
               "  AS IDDOCUMENTOPDF "
               "FROM CONTRATOSADITAMENTO A JOIN CONTRATOS T ON T.CODIGO = A.CONTRATO "
               "JOIN DESFOR F ON F.CODIF = T.CODIF "
               "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC "
               "WHERE A.ENVIOU_TCE IS NULL AND ("
               " (%1 >= 19 AND T.ANO >= 2019 AND C.NUMLIC IS NOT NULL) "
               " OR (%1 >= 19 AND T.ANO < 2019) "
               " OR (%1 < 19 AND A.DATAENCERRAMENTO >= DATE '2019-01-01')) ")
        .arg(ano);
}

// The signature date of a filter: the list's display form or ISO.
QDate dataDoFiltro(const QString& texto)
{
    const QString t = texto.trimmed();
    // The forms are tried in turn, day first; when none fits, the date returned is invalid and
    // MontarDocumento refuses the filter.
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    return d;
}

}  // namespace

TDmColare_ContratoAditivo::TDmColare_ContratoAditivo(TDmColare& transporte, db::Connection& conexao)
    : TConstrutorColare(transporte, conexao)
{
}

db::DataSet TDmColare_ContratoAditivo::Lista()
{
    return conexao().query(sqlAditivos() + QStringLiteral("ORDER BY A.DATAABERTURA, A.CONTRATO, A.TERMO"));
}

QString TDmColare_ContratoAditivo::FiltroDaLinha(db::DataSet& lista)
{
    // Gives for example "0123;00002/19;05/03/2019;". The readers go by position, so the order of
    // the three parts must not change; the closing semicolon just adds an empty fourth part.
    return lista["CONTRATO"].asString().trimmed() + QLatin1Char(';') + lista["TERMO"].asString().trimmed() +
           QLatin1Char(';') + lista["DATAFIRMATURA"].asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';');
}

std::optional<TContratoAditivo> TDmColare_ContratoAditivo::MontarDocumento(const QString& Numlic,
                                                                           const QString& Filtro, QString* mesSaida,
                                                                           QString* anoSaida)
{
    db::Connection& c = conexao();
    const QStringList partes = Filtro.split(QLatin1Char(';'));
    // value() gives an empty text for a part that is not there, so a filter that is too short ends
    // in the AppError below and not in an index out of range.
    const QString contrato = partes.value(0).trimmed();
    const QString termo = partes.value(1).trimmed();
    const QDate data = dataDoFiltro(partes.value(2));
    if (contrato.isEmpty() || termo.isEmpty() || !data.isValid())
        throw AppError(QStringLiteral("Filtro de aditivo inválido para o COLARE: \"%1\".").arg(Filtro));

    // 1. PDFs under the procurement, or the contract without one.
    pdfs().VerificaPDFArmazenado(Numlic.trimmed() == QLatin1String("-1") ? contrato : Numlic.trimmed(),
                                 QString::fromLatin1(Leiaute));

    // 2. The row, its date compared as a date.
    db::DataSet row = c.query(sqlAditivos() + QStringLiteral("AND A.CONTRATO = ? AND A.TERMO = ? AND A.DTLAN = ?"),
                              {db::val(contrato), db::val(termo), db::val(data)});
    // The SELECT still requires ENVIOU_TCE to be null, so an amendment marked since the list was
    // read ends here.
    if (row.isEmpty()) {
        log(QStringLiteral("Aditivo não está disponível para envio."),
            QStringLiteral("Contrato/Termo: %1/%2 de %3").arg(contrato, termo, data.toString(QStringLiteral("dd/MM/yyyy"))),
            QStringLiteral("Atualize a lista: o aditivo pode já ter sido enviado ou deixado de atender às condições "
                           "de envio."),
            kArquivo);
        return std::nullopt;
    }
    row.first();
    if (mesSaida)
        *mesSaida = QString::number(row["MES_ABERTURA"].asInt());
    if (anoSaida)
        *anoSaida = row["EXERCICIO"].asString().trimmed();

    TContratoAditivo d;
    const int anoContrato = row["ANOCONTRATO"].asInt();
    // Contracts up to 2018 get -1 in place of the court's number. From 2019 on SEQTCE is used,
    // which becomes 0 if it is empty.
    d.idContratoOriginal = anoContrato > 2018 ? row["SEQTCE"].asString().trimmed().toInt() : -1;
    // Joins the first four characters of the contract to the five digits of the term: "0123" and
    // "00002/19" give "012300002".
    d.numeroContrato = contrato.left(4) + termo.left(5);
    // This is the year of the term, not of the contract: a 2017 contract with term "00002/19"
    // sends 2019 here, while the local anoContrato stays 2017 for the tests.
    d.anoContrato = row["EXERCICIO"].asString().trimmed().toInt();
    d.codTipoAditivo = codTipoAditivo(row["TIPO_TCE"].asInt(), row["TIPOHIST"].asString().trimmed(),
                                      row["VALOR"].asDecimal());
    // Unit 1 is days, as in the adhesion's codUnidadePrazo, and matches the count made by daysTo
    // below.
    d.codUnidadeMedidaPrazoExecucao = 1;
    d.idDocumentoPDF = row["IDDOCUMENTOPDF"].asString().trimmed();
    const QDate inicial = row["DATAINICIAL"].asDate();
    const QDate final_ = row["DATAFINAL"].asDate();
    // The first day is not counted: 01/03/2023 to 31/03/2023 gives 30. If either date is missing
    // the term is 0.
    d.prazoAdicional = inicial.isValid() && final_.isValid() ? int(inicial.daysTo(final_)) : 0;
    d.dataFirmatura = FormataDataColare(row["DATAFIRMATURA"].asDate());

    // 4. Publications of the contract's amendments.
    d.publicacao = ListaPublicacoesContrato(c, contrato, 18, QStringLiteral("A"));

    // 5 to 7. The party: certificates, amended items, partners.
    {
        const std::int64_t codif = row["CODIF"].asInteger();
        UContratoAditivo::TContratado k;
        k.numeroCertidaoRegularidadeINSS = certidaoFornecedor(c, codif, "%CERTIDÃO%INSS%");
        k.numeroCertidaoRegularidadeFGTS = certidaoFornecedor(c, codif, "%CERTIDÃO%FGTS%");
        k.numeroCNDT = certidaoFornecedor(c, codif, "%CNDT%");
        // Reaches the items through the procurement and keeps those of the contract's own supplier
        // (X.CODIF = T.CODIF), so a contract without a procurement has none.
        db::DataSet it = c.query(
            QStringLiteral("SELECT P.LOTELIC, X.ITEM, X.VAUNADT, X.VAUN1, X.QTDADT, X.QUAN1 FROM CONTRATOS T "
                           "JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC "
                           "JOIN CADPROLIC P ON P.NUMLIC = L.NUMLIC "
                           "JOIN CADPRO X ON X.NUMLIC = P.NUMLIC AND X.ITEM = P.ITEM AND X.CADPRO = P.CADPRO "
                           "AND X.SUBEM = 1 AND X.CODIF = T.CODIF "
                           "WHERE T.CODIGO = ? ORDER BY X.ITEM"),
            {db::val(contrato)});
        // An old contract without a procurement has no items to list, so one entry with -1 for
        // lote and item takes their place. The loop below then has no rows, and the marker stays
        // the single entry.
        if (it.isEmpty() && anoContrato < 2019 && Numlic.trimmed() == QLatin1String("-1")) {
            TItemAditivado marcador;
            marcador.numeroLote = -1;
            marcador.numeroItem = -1;
            k.itemAditivado.push_back(marcador);
        }
        for (it.first(); !it.eof(); it.next()) {
            TItemAditivado i;
            i.numeroLote = it["LOTELIC"].asString().trimmed().toInt();
            i.numeroItem = it["ITEM"].asInt();
            // Both are new minus original: a price from 10.00 to 12.50 gives 2.50 as acrescido,
            // and a quantity from 100 to 80 gives -20 as decrescida, sign kept. No change gives 0,
            // which also goes to the decrease member.
            const db::Decimal valor = it["VAUNADT"].asDecimal() - it["VAUN1"].asDecimal();
            const db::Decimal quantidade = it["QTDADT"].asDecimal() - it["QUAN1"].asDecimal();
            // An increase goes to the "acrescido" member, a decrease (negative) to the other.
            (valor > db::Decimal() ? i.valorUnitarioAcrescido : i.valorUnitarioDecrescido) = valor;
            (quantidade > db::Decimal() ? i.quantidadeAcrescida : i.quantidadeDecrescida) = quantidade;
            k.itemAditivado.push_back(i);
        }
        k.quadroSocietario = ListaSocios(c, codif);
        d.contratado = k;
    }

    // 8. Commitments of the amendment, their PDFs first.
    d.empenho = empenhosContrato(contrato, termo);
    d.codTipoEnvio = 1;
    return d;
}

QString TDmColare_ContratoAditivo::Enviar(const QString& Numlic, const QString& Filtro)
{
    {
        const QStringList p = Filtro.split(QLatin1Char(';'));
        // Asked before anything is built, with the same contract, term, date and description as
        // the final write-back. If the answer is no, the result is empty.
        if (!registroLivre(gravacaoAditivo(p.value(0).trimmed(), p.value(1).trimmed(), dataDoFiltro(p.value(2)),
                                           QStringLiteral("S"),
                                           QStringLiteral("Contrato/Termo %1/%2").arg(p.value(0).trimmed(), p.value(1).trimmed())),
                           kArquivo))
            return {};
    }
    QString mes, ano;
    const std::optional<TContratoAditivo> d = MontarDocumento(Numlic, Filtro, &mes, &ano);
    if (!d)
        return {};
    // The parts are known to be valid from here on, since MontarDocumento throws for a filter it
    // cannot read.
    const QStringList partes = Filtro.split(QLatin1Char(';'));
    const QString contrato = partes.value(0).trimmed();
    const QString termo = partes.value(1).trimmed();
    const QDate data = dataDoFiltro(partes.value(2));
    EnvioDocumento e;
    e.layout = QString::fromLatin1(Leiaute);
    e.arquivoLog = kArquivo;
    e.nomeCopia = QStringLiteral("CONTRATOADITIVO.json");
    e.mes = mes;
    e.ano = ano;
    e.chave = QStringLiteral("Contrato/Termo %1/%2").arg(contrato, termo);
    e.mensagemBloqueio = QStringLiteral("Envio falhou. Verifique a aba \"Log de erros\" para mais detalhes.");
    e.mensagemGravacao = QStringLiteral("Erro ao salvar o ID gerado pelo COLARE");
    // Only the amendment is marked: the procurement's status stays as it is,
    // so its contracts not yet sent stay on the initial-contract list.
    e.gravacao = gravacaoAditivo(contrato, termo, data, QStringLiteral("S"), e.chave);
    return enviar(*d, e);
}
