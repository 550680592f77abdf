/*
 * Lists the contract rescissions still to be reported and sends them one at a time.
 * TransmitirDados takes the ticked rows of a list and MontaJson a single text key; both end in
 * enviarRescisao, which builds the document, uploads its PDFs, validates it and sends it. That
 * order matters, since the validation looks at the identifiers the uploads bring. Erros and Avisos
 * are shared by these steps: the two entry points empty them, the steps add to them, and
 * enviarRescisao logs what its own rescission added. List and build use the same condition, so a
 * row that no longer qualifies is not built.
 */
#include "colare/construtores/dmcolarecontratorescisao.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"
#include "platform/db/dberror.h"

using namespace quarv;
using namespace quarv::colare;

namespace {

const QString kArquivo = QStringLiteral("ContratoRescisao");

// Accepts 1 to 18 only: n - 1 indexes the table without a range check, so romano(9) reads entry 8,
// "IX". A longer loop in casoMotivo needs a longer table.
QString romano(int n)
{
    static const char* const r[] = {"I",   "II",   "III", "IV", "V",   "VI",   "VII",  "VIII",  "IX",
                                    "X",   "XI",   "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII"};
    return QString::fromLatin1(r[n - 1]);
}

// The reason and kind columns of the list, from the court's codes.
QString casoMotivo()
{
    // Neither CASE has an ELSE, so a null or unlisted code leaves its description null and the row
    // still appears in the list.
    QString s = QStringLiteral("CASE T.CODMOTIVORESCISAOTCE ");
    // Each arg call fills the lowest place marker left, so the number goes in first and the
    // numeral second: i = 4 adds WHEN 4 THEN 'Art. 78, inciso IV, Lei 8.666/93'.
    for (int i = 1; i <= 18; ++i)
        s += QStringLiteral("WHEN %1 THEN 'Art. 78, inciso %2, Lei 8.666/93' ").arg(i).arg(romano(i));
    return s + QStringLiteral("END");
}

QString casoTipo()
{
    return QStringLiteral("CASE T.CODTIPORESCISAOTCE WHEN 1 THEN 'Art. 79, inciso I, Lei 8.666/93 (unilateral)' "
                          "WHEN 2 THEN 'Art. 79, inciso II, Lei 8.666/93 (amigável)' "
                          "WHEN 3 THEN 'Art. 79, inciso III, Lei 8.666/93 (judicial)' END");
}

// A rescission still to report: the row "ANULADO" of term 00000/00 of a
// contract annulled from 2019 on, sent as initial contract (or of a year
// before 2019 and never sent), without a COLARE identifier.
const char* const kCondicao =
    "UPPER(TRIM(A.DESCRICAO)) = 'ANULADO' AND A.TERMO = '00000/00' AND T.DTANULA >= DATE '2019-01-01' "
    "AND ((T.SEQTCE IS NOT NULL AND TRIM(T.ENVIOU_TCE) = 'I') OR "
    "(T.ANO < 2019 AND T.SEQTCE IS NULL AND T.ENVIOU_TCE IS NULL)) AND A.CODTCE IS NULL ";

// Text for the error message only. The test itself uses the vector in ValidaContratoRescisao, so
// the two must be changed together.
const QString kVeiculosValidos = QStringLiteral("[1, 2, 3, 4, 5, 6, 7, 8, 9, 9999]");

QString entreAspas(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Tries day/month/year first and ISO second: "05/03/2020" and "2020-03-05" both give 5 March 2020.
// Text in neither form returns an invalid date, which the caller has to test.
QDate dataDaChave(const QString& texto)
{
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

}  // namespace

namespace {

// Builds the list's SQL and adds to params the value for its one optional placeholder, so text and
// params must be used together. Lista and AbrirVisualizaRescisao share it and therefore show the
// same rows.
QString sqlLista(int exercicio, db::Params& params)
{
    // GERAR is a constant 'N', not a table column: every row starts unticked, and a tick exists
    // only in the data set that was read. Both CASE texts go in through a single arg call, which
    // does not search the inserted text for further markers.
    QString sql = QStringLiteral("SELECT CAST('N' AS VARCHAR(1)) AS GERAR, A.ENVIOU_TCE, A.DTENVIO_TCE, "
                                 "EXTRACT(YEAR FROM A.DTLAN) AS EXERCICIO, A.CONTRATO, A.TERMO, "
                                 "A.DTLAN AS DATA_RESCISAO, T.NUMLIC, CAST(%1 AS VARCHAR(60)) AS MOTIVO_RESCISAO, "
                                 "CAST(%2 AS VARCHAR(60)) AS TIPO_RESCISAO "
                                 "FROM CONTRATOSADITAMENTO A JOIN CONTRATOS T ON T.CODIGO = A.CONTRATO WHERE ")
                      .arg(casoMotivo(), casoTipo()) +
                  QString::fromLatin1(kCondicao);
    // Zero or a negative year means no year filter, and then no parameter is added either.
    if (exercicio > 0) {
        sql += QStringLiteral("AND EXTRACT(YEAR FROM A.DTLAN) = ? ");
        params.push_back(db::val(exercicio));
    }
    return sql + QStringLiteral("ORDER BY A.DTLAN, A.CONTRATO");
}

}  // namespace

TDmColare_ContratoRescisao::TDmColare_ContratoRescisao(TDmColare& transporte, db::Connection& conexao)
    : TConstrutorColare(transporte, conexao), cdsVisualizaRescisao(&conexao)
{
}

db::DataSet TDmColare_ContratoRescisao::Lista(int exercicio)
{
    db::Params params;
    const QString sql = sqlLista(exercicio, params);
    return conexao().query(sql, params);
}

// The command and its parameters stay in the member data set, so a plain open() later, as in
// TransmitirDados, reads the list again with the same year. The reference returned points to that
// member and must not outlive this object.
db::ClientDataSet& TDmColare_ContratoRescisao::AbrirVisualizaRescisao(int exercicio)
{
    db::Params params;
    cdsVisualizaRescisao.close();
    cdsVisualizaRescisao.setConnection(&conexao());
    cdsVisualizaRescisao.setCommandText(sqlLista(exercicio, params));
    cdsVisualizaRescisao.setParams(params);
    cdsVisualizaRescisao.open();
    return cdsVisualizaRescisao;
}

// Sends every row of DataSet with GERAR = 'S', whether the list is the module's own or one made by
// the window. The filter is borrowed to find the rows and is put back on success and on failure.
void TDmColare_ContratoRescisao::TransmitirDados(db::DataSet& DataSet, const QString& ano)
{
    // Checked before the filter and the message lists are touched, so a wrong data set is left as
    // it came.
    for (const char* campo : {"GERAR", "CONTRATO", "TERMO", "DATA_RESCISAO"})
        if (!DataSet.hasField(campo))
            throw AppError(QStringLiteral("Não foi possível encontrar o campo \"%1\". Por favor entre em contato com "
                                          "o suporte.")
                               .arg(QString::fromLatin1(campo)));
    const QString filtroAnterior = DataSet.filter();
    const bool filtradoAntes = DataSet.filtered();
    // A blank year falls back to the transport's ExercicioKWEN.
    const QString exercicio = ano.trimmed().isEmpty() ? QString::number(transporte().ExercicioKWEN) : ano.trimmed();
    Erros.clear();
    Avisos.clear();

    // The ticked rows first: sending changes nothing in the list itself.
    struct Linha {
        QString contrato, termo;
        QDate data;
    };
    // The rows are copied out, so the sending loop does not depend on the cursor, the filter or a
    // later reopening of the data set.
    std::vector<Linha> linhas;
    DataSet.setFilter(QStringLiteral("GERAR = 'S' "));
    DataSet.setFiltered(true);
    for (DataSet.first(); !DataSet.eof(); DataSet.next())
        linhas.push_back({DataSet["CONTRATO"].asString().trimmed(), DataSet["TERMO"].asString().trimmed(),
                          DataSet["DATA_RESCISAO"].asDate()});

    // The filter is switched off before its old text returns and switched on again only at the
    // end, after the possible reopening. The pointer comparison detects the module's own list,
    // which alone is reopened here.
    auto restaurar = [&] {
        DataSet.setFiltered(false);
        DataSet.setFilter(filtroAnterior);
        // The module's own list is read again; a list the window made itself
        // is read again by the window's search after the run.
        if (&DataSet == static_cast<db::DataSet*>(&cdsVisualizaRescisao) && cdsVisualizaRescisao.connection())
            cdsVisualizaRescisao.open();
        if (filtradoAntes)
            DataSet.setFiltered(true);
    };
    // An exception that leaves enviarRescisao ends the run, and the remaining rows are not sent.
    // Problems that are only added to Erros let the loop go on to the next row.
    try {
        for (const Linha& l : linhas)
            enviarRescisao(l.contrato, l.termo, l.data, exercicio);
    } catch (...) {
        restaurar();
        throw;
    }
    // Placed outside the try, so an error in the restoring itself does not run it a second time.
    restaurar();
}

// Takes "CONTRATO;TERMO;DATA", for example "1234;00000/00;05/03/2020"; the second argument is not
// used. A part that is absent reads as empty text and is refused like a blank one. The year is
// taken from the transport, not from the key.
void TDmColare_ContratoRescisao::MontaJson(const QString& chave, const QString&)
{
    const QStringList partes = chave.split(QLatin1Char(';'));
    const QDate data = dataDaChave(partes.value(2));
    if (partes.value(0).trimmed().isEmpty() || partes.value(1).trimmed().isEmpty() || !data.isValid())
        throw AppError(QStringLiteral("Chave de rescisão inválida para o COLARE: \"%1\".").arg(chave));
    Erros.clear();
    Avisos.clear();
    enviarRescisao(partes.value(0).trimmed(), partes.value(1).trimmed(), data,
                   QString::number(transporte().ExercicioKWEN));
}

// Returns an empty text when the rescission is stopped before sending, with the reason in Erros.
// Those entries reach the log through the guard object below, whichever way the method is left.
QString TDmColare_ContratoRescisao::enviarRescisao(const QString& contrato, const QString& termo, const QDate& data,
                                                   const QString& ano)
{
    // Earlier rescissions of the same run may have left messages. With two errors present at the
    // start and one added, only the entry at index 2 is logged for this one.
    const int errosAntes = int(Erros.size());
    const int avisosAntes = int(Avisos.size());
    // The destructor writes the log, so each return and each exception is covered without a call
    // of its own. It keeps references to contrato and termo, which is sound because the parameters
    // outlive this local.
    struct Registro {
        TDmColare_ContratoRescisao* m;
        int e, a;
        const QString &c, &t;
        ~Registro() { m->registrarNoLog(e, a, c, t); }
    } registro{this, errosAntes, avisosAntes, contrato, termo};

    // A rescission being edited elsewhere stops before its PDFs go out.
    try {
        // Only tries to take the lock; nothing is committed, and the transaction ends with this
        // block, before the uploads. A record in use elsewhere stops the send, while another
        // AppError is passed over here and the build goes ahead.
        db::Transaction tr(conexao(), transporte().configuracao().tempoBloqueio);
        gravacaoAditivo(contrato, termo, data, QStringLiteral("CR"), QStringLiteral("Rescisão do contrato %1").arg(contrato))
            .travar(tr);
    } catch (const ErroRegistroEmEdicao& e) {
        Erros << QStringLiteral("Erro: ") + e.message();
        return {};
    } catch (const AppError&) {
    }
    // Reads the database again instead of relying on the list, so a rescission that has received
    // its identifier in the meantime comes back as nullopt.
    std::optional<TContratoRescisaoColare> d = MontarClasseColare(contrato, termo, data);
    if (!d) {
        Erros << QStringLiteral("Erro: A rescisão não está mais disponível para envio; atualize a lista. "
                                "(Contrato/Termo: ") +
                     contrato + QStringLiteral("/") + termo + QStringLiteral(")");
        return {};
    }
    // The results of both uploads are not tested: a failure leaves an identifier empty in the
    // document, and the validation that follows turns that into an error. This is why the uploads
    // must come first.
    TransmitePdfRescisao(contrato, termo, data, *d);
    TransmitePdfPublicacoes(contrato, termo, data, *d);
    if (!ValidaContratoRescisao(contrato, termo, data, *d))
        return {};

    EnvioDocumento e;
    e.layout = QString::fromLatin1(Leiaute);
    e.arquivoLog = kArquivo;
    e.mes = QString::number(data.month());
    e.ano = ano;
    e.chave = QStringLiteral("Rescisão do contrato %1").arg(contrato);
    e.mensagemBloqueio = QStringLiteral("Envio falhou. Verifique a aba \"Log de erros\" para mais detalhes.");
    e.mensagemGravacao = QStringLiteral("Erro ao salvar o ID gerado pelo COLARE");
    e.gravacao = gravacaoAditivo(contrato, termo, data, QStringLiteral("CR"), e.chave);
    e.gravacao.somenteSemId = true;
    // Captures contrato by value, because the function is stored in the envelope and the parameter
    // is only a reference.
    e.mensagemSucessoId = [contrato](const QString& id) {
        return QStringLiteral("Transmissão concluída com sucesso!\rRescisão do contrato %1: identificador %2.")
            .arg(contrato, id);
    };
    return enviarTexto(textoEnvio(*d), {}, e);
}

// Logs only the entries from the two given positions on. Errors carry a hint for the user,
// warnings an empty one.
void TDmColare_ContratoRescisao::registrarNoLog(int errosAntes, int avisosAntes, const QString& contrato,
                                                const QString& termo)
{
    const QString detalhe = QStringLiteral("Contrato/Termo: ") + contrato + QStringLiteral("/") + termo;
    const QString solucao = QStringLiteral("Corrija o cadastro do contrato e transmita a rescisão novamente.");
    for (int i = errosAntes; i < Erros.size(); ++i)
        transporte().Log(QStringLiteral("E"), Erros.at(i), detalhe, solucao, kArquivo);
    for (int i = avisosAntes; i < Avisos.size(); ++i)
        transporte().Log(QStringLiteral("A"), Avisos.at(i), detalhe, QString(), kArquivo);
}

// Finds the PDFs of one court document type for a contract. A document without a term counts for
// every term of the contract. The values follow the order of the placeholders: contract, type,
// term.
std::vector<TDocumentoPdfTceSimples> TDmColare_ContratoRescisao::anexos(int codigoTce, const QString& contrato,
                                                                        const QString& termo)
{
    return TConstrutorColare::pdfs().GetDocumentosPdfTce(
        QStringLiteral("DOCRTF.CHAVE = ? AND MDLRTF.CODIGO_TCE = ? AND ((DOCRTF.TERMO = ?) OR (DOCRTF.TERMO IS NULL)) "),
        QStringLiteral("INNER JOIN CONTRATOS CTS ON CTS.CODIGO = DOCRTF.CHAVE "),
        {db::val(contrato), db::val(codigoTce), db::val(termo)});
}

std::optional<TContratoRescisaoColare> TDmColare_ContratoRescisao::MontarClasseColare(const QString& Contrato,
                                                                                      const QString& Termo,
                                                                                      const QDate& Data)
{
    db::Connection& c = conexao();
    // A contract from before 2019 that was never sent has no identifier, so '-1' takes its place.
    // The balance is LIQUIDADOANT plus LIQUIDADO; only when LIQUIDADO is null does the sum from 1
    // January to the rescission date replace it. With 1000 before, null, and payments of 300 and
    // 200 the result is 1500; with LIQUIDADO = 0 it is 1000.
    db::DataSet r = c.query(
        QStringLiteral("SELECT CASE WHEN T.ANO < 2019 AND T.SEQTCE IS NULL AND T.ENVIOU_TCE IS NULL THEN '-1' "
                       "ELSE T.SEQTCE END AS IDCONTRATOORIGINAL, T.CODMOTIVORESCISAOTCE AS CODMOTIVORESCISAO, "
                       "T.CODTIPORESCISAOTCE AS CODTIPORESCISAO, A.DTLAN AS DATA, "
                       "COALESCE(T.LIQUIDADOANT, 0) + COALESCE(T.LIQUIDADO, "
                       "  (SELECT SUM(V.VADEM) FROM VIEWLIQ V JOIN DESPES E ON E.PKEMP = V.PKEMP "
                       "   WHERE E.CONTRATO = T.CODIGO AND V.DATAE >= CAST(EXTRACT(YEAR FROM A.DTLAN) || '-01-01' AS DATE) "
                       "   AND V.DATAE <= A.DTLAN), 0) AS SALDOFINALEXECUTADOCONTRATO "
                       "FROM CONTRATOSADITAMENTO A JOIN CONTRATOS T ON T.CODIGO = A.CONTRATO WHERE ") +
            QString::fromLatin1(kCondicao) + QStringLiteral("AND A.CONTRATO = ? AND A.TERMO = ? AND A.DTLAN = ?"),
        {db::val(Contrato), db::val(Termo), db::val(Data)});
    if (r.isEmpty())
        return std::nullopt;
    r.first();
    TContratoRescisaoColare d;
    d.idContratoOriginal = r["IDCONTRATOORIGINAL"].asString().trimmed().toInt();
    d.codMotivoRescisao = r["CODMOTIVORESCISAO"].asInt();
    d.codTipoRescisao = r["CODTIPORESCISAO"].asInt();
    d.data = FormataDataColare(r["DATA"].asDate());
    d.saldoFinalExecutadoContrato = r["SALDOFINALEXECUTADOCONTRATO"].asDecimal();
    d.codTipoEnvio = 1;

    // With several rescission PDFs the first one returned counts; TransmitePdfRescisao makes the
    // same choice. Its identifier may still be empty here and is then filled by the upload.
    const auto termoPdf = anexos(23, Contrato, Termo);
    if (!termoPdf.empty())
        d.idDocumentoPDF = termoPdf.front().FIdDocumentoTCE;

    db::DataSet p = c.query(QStringLiteral("SELECT DTPUB, VEICPUB, DESCR FROM CONTRATOS_PUBLICACOES WHERE CONTRATO = ? "
                                           "AND UPPER(TIPO) = 'A' AND TERMO = ? ORDER BY SEQ"),
                            {db::val(Contrato), db::val(Termo)});
    for (p.first(); !p.eof(); p.next()) {
        TPublicacao pub;
        pub.dataPublicacao = FormataDataColare(p["DTPUB"].asDate());
        pub.codVeiculoPublicacao = codVeiculoPublicacaoPorNumero(p["VEICPUB"].asInt());
        pub.descricao = p["DESCR"].asString();
        d.publicacao.push_back(pub);
    }
    // PDFs and publications are paired by position, as no column links them. With 2 publications
    // and 3 PDFs the first two are used; with 3 publications and 2 PDFs none is assigned, since
    // the pairing would be a guess.
    const auto publicacaoPdf = anexos(19, Contrato, Termo);
    if (publicacaoPdf.size() >= d.publicacao.size())
        for (std::size_t i = 0; i < d.publicacao.size(); ++i)
            d.publicacao[i]->idDocumentoPDF = publicacaoPdf[i].FIdDocumentoTCE;

    // N is the annulling commitment and O the original it points to through PKEMPA; number and
    // first date come from O, the rest from N. Annulments are stored as negative amounts, so -250
    // is reported as 250.
    db::DataSet e = c.query(
        QStringLiteral("SELECT O.NEMPG AS NEMPGORG, O.DATAE AS DATAEMPENHO, N.DATAE AS DATAANULACAOEMPENHO, "
                       "N.VADEM * -1 AS VALORANULACAOEMPENHO, N.CHAVE_DOCUMENTO_PDF AS IDDOCUMENTOTCE "
                       "FROM DESPES N JOIN DESPES O ON O.PKEMP = N.PKEMPA WHERE N.PKEMPA IS NOT NULL AND "
                       "TRIM(N.TPEM) = 'AN' AND N.VADEM < 0 AND N.CONTRATO = ? AND N.TERMO = ? ORDER BY N.PKEMP"),
        {db::val(Contrato), db::val(Termo)});
    for (e.first(); !e.eof(); e.next()) {
        TEmpenhoAnulacaoRescisaoColare a;
        a.numeroEmpenho = e["NEMPGORG"].asInt();
        a.dataEmpenho = FormataDataColare(e["DATAEMPENHO"].asDate());
        a.dataAnulacaoEmpenho = FormataDataColare(e["DATAANULACAOEMPENHO"].asDate());
        a.valorAnulacaoEmpenho = e["VALORANULACAOEMPENHO"].asDecimal();
        a.idDocumentoPDF = e["IDDOCUMENTOTCE"].asString().trimmed();
        d.empenhoAnulacao.push_back(a);
    }
    return d;
}

// Returns the identifier of an attachment, uploading it only when it has none yet. An empty result
// means there was no file content or the upload failed; only the failure adds an entry to Erros.
QString TDmColare_ContratoRescisao::transmitirAnexo(const TDocumentoPdfTceSimples& anexo, const QString& subpasta)
{
    if (!anexo.FIdDocumentoTCE.isEmpty())
        return anexo.FIdDocumentoTCE;
    if (anexo.FArquivoDocumento.isEmpty())
        return {};
    const QString idDoc = QString::number(qint64(anexo.FIdDoc));
    // The document number in the file name keeps apart two attachments of the same type and
    // contract.
    const QString caminho = TConstrutorColare::pdfs().gravarCopia(
        subpasta, anexo.FDescricaoTipo + QStringLiteral("_") + anexo.FChave + QStringLiteral("_") + idDoc +
                      QStringLiteral(".PDF"),
        anexo.FArquivoDocumento);
    // A failed upload leaves the document without the identifier, which the
    // validation then reports; the other rescissions of the run go on.
    try {
        return TConstrutorColare::pdfs().enviarPdf(
            caminho, gravacaoDocumentoPdf(qint64(anexo.FIdDoc), QStringLiteral("Documento ") + idDoc));
    } catch (const AppError& e) {
        Erros << QStringLiteral("Erro: ") + e.message();
        return {};
    }
}

// Does nothing when the build already found an identifier. Otherwise it uploads the first
// attachment of type 23 and writes the result into the document; false means the identifier is
// still missing.
bool TDmColare_ContratoRescisao::TransmitePdfRescisao(const QString& Contrato, const QString& Termo, const QDate&,
                                                      TContratoRescisaoColare& Documento)
{
    if (!Documento.idDocumentoPDF.trimmed().isEmpty())
        return true;
    const auto lista = anexos(23, Contrato, Termo);
    if (lista.empty())
        return false;
    Documento.idDocumentoPDF = transmitirAnexo(lista.front(), QStringLiteral("ContratoRescisao"));
    return !Documento.idDocumentoPDF.isEmpty();
}

bool TDmColare_ContratoRescisao::TransmitePdfPublicacoes(const QString& Contrato, const QString& Termo, const QDate&,
                                                         TContratoRescisaoColare& Documento)
{
    const auto lista = anexos(19, Contrato, Termo);
    // Stops under the same rule as the build: with fewer PDFs than publications no pairing by
    // position is possible, so nothing is uploaded.
    if (lista.size() < Documento.publicacao.size())
        return false;
    bool todas = true;
    for (std::size_t i = 0; i < Documento.publicacao.size(); ++i) {
        TPublicacao& p = *Documento.publicacao[i];
        if (p.idDocumentoPDF.trimmed().isEmpty())
            p.idDocumentoPDF = transmitirAnexo(lista[i], QStringLiteral("ContratoRescisao_Publicacoes"));
        // The upload stands before this line, so one failure does not keep the remaining
        // publications from being tried. Without publications the result is true, and the
        // validation handles that case.
        todas = todas && !p.idDocumentoPDF.isEmpty();
    }
    return todas;
}

// Collects all problems instead of stopping at the first, so the user sees them in one run. Errors
// block the send, warnings do not.
bool TDmColare_ContratoRescisao::ValidaContratoRescisao(const QString& Contrato, const QString& Termo, const QDate&,
                                                        const TContratoRescisaoColare& Documento)
{
    // Only errors added from here on decide the result. An upload error already in the list does
    // not count by itself; the empty identifier it left behind does.
    const int errosAntes = int(Erros.size());
    const QString ct = QStringLiteral("(Contrato/Termo: ") + Contrato + QStringLiteral("/") + Termo + QStringLiteral(")");
    if (Documento.idDocumentoPDF.trimmed().isEmpty())
        Erros << QStringLiteral("Erro: Não foi encontrado o anexo da rescisão do contrato. Verifique se o modelo do "
                                "documento está vinculado como tipo 23 do TCE. ") +
                     ct;
    if (!Documento.publicacao.empty()) {
        static const std::vector<int> validos{1, 2, 3, 4, 5, 6, 7, 8, 9, 9999};
        for (std::size_t i = 0; i < Documento.publicacao.size(); ++i) {
            const TPublicacao& p = *Documento.publicacao[i];
            if (p.idDocumentoPDF.trimmed().isEmpty())
                Erros << QStringLiteral("Erro: Anexo de publicação ") + QString::number(i) +
                             QStringLiteral(" não foi encontrado. ") +
                             QStringLiteral("Verifique se o modelo do documento está vinculado como tipo 19 do TCE. ") +
                             ct;
            if (std::find(validos.begin(), validos.end(), p.codVeiculoPublicacao) == validos.end())
                Erros << QStringLiteral("Erro: Veículo de publicação da publicação ") + QString::number(i) +
                             QStringLiteral(" é inválido para o Colare. ") +
                             QStringLiteral("Somente os seguintes valores são aceitos: ") + kVeiculosValidos +
                             QStringLiteral(" ") + ct;
        }
    } else {
        Erros << QStringLiteral("Erro: Nenhum anexo de publicação foi encontrado para a rescisão do contrato. Verifique "
                                "se o modelo do documento está vinculado como tipo 19 do TCE. ") +
                     ct;
    }
    // A rescission may go out without annulled commitments, so this is only a warning.
    if (Documento.empenhoAnulacao.empty())
        Avisos << QStringLiteral("Aviso: Nenhum empenho de anulação foi vinculado na rescisão do contrato ") +
                      entreAspas(Contrato) + QStringLiteral(".");
    if (anexos(23, Contrato, Termo).size() > 1)
        Avisos << QStringLiteral("Aviso: Existe mais de um anexo de rescisão de conrato para o contrato ") +
                      entreAspas(Contrato) + QStringLiteral(".");
    // Surplus PDFs are ignored and bring only this warning. A shortage brings the warning too, but
    // it also leaves publications without identifiers, which were counted as errors above: 3
    // publications with 2 PDFs and no identifiers give three errors and one warning.
    const std::size_t nPdfPublicacao = anexos(19, Contrato, Termo).size();
    if (nPdfPublicacao > Documento.publicacao.size())
        Avisos << QStringLiteral("Aviso: Existem mais anexos de publicações do que publicações cadastradas na rescisão "
                                 "do contrato ") +
                      entreAspas(Contrato) + QStringLiteral(".");
    else if (nPdfPublicacao < Documento.publicacao.size())
        Avisos << QStringLiteral("Aviso: Existem menos anexos de publicações do que publicações cadastradas na rescisão "
                                 "do contrato ") +
                      entreAspas(Contrato) + QStringLiteral(".");
    // Compares counts instead of testing for an empty list, because Erros may hold messages of
    // earlier rescissions.
    return Erros.size() == errosAntes;
}

// Stores the identifier of a document's PDF in a transaction of its own. Application and database
// errors both leave as AppError with the identifier in the text, so it can still be read when it
// could not be saved.
void TDmColare_ContratoRescisao::SalvarIdGEDDocumento(const QString& IdGED, double IdDoc)
{
    // The conversion to an integer matters: QString::number on a double keeps six significant
    // digits, so 1234567 would read 1.23457e+06.
    const QString chave = QString::number(qint64(IdDoc));
    try {
        db::Transaction tr(conexao());
        // The WHERE clause matches only a null or blank identifier, so one already stored is not
        // overwritten.
        executarUmaLinha(tr,
                         QStringLiteral("UPDATE DOCUMENTOS_RTF SET NOME_ARQDIGITAL_TCE = ? WHERE "
                                        "(NOME_ARQDIGITAL_TCE IS NULL OR TRIM(NOME_ARQDIGITAL_TCE) = '') AND ID_DOC = ?"),
                         {db::val(semAspas(IdGED)), db::val(std::int64_t(IdDoc))}, QStringLiteral("Documento ") + chave);
        tr.commit();
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Erro geral ao gravar o GED do Documento ") + entreAspas(chave) +
                       QStringLiteral(".\nErro: ") + e.message() + QStringLiteral(" (identificador %1)").arg(IdGED));
    } catch (const db::DbError& e) {
        throw AppError(QStringLiteral("Erro geral ao gravar o GED do Documento ") + entreAspas(chave) +
                       QStringLiteral(".\nErro: ") + e.message() + QStringLiteral(" (identificador %1)").arg(IdGED));
    }
}
