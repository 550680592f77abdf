/*
 * Copies PDFs held in the database to a local folder, sends them to the court and stores the
 * identifier it answers with in the row each came from. The two methods that look for documents
 * and commitments select the rows without an identifier, write the copy and pass its path with a
 * write-back to the shared sending method. That method holds a lock on the row from before the
 * upload until the commit, and notes each stage in the journal of sends, so an interrupted run can
 * be resumed. The remaining queries only read: they report commitments lacking a PDF and list
 * stored documents.
 */
#include "colare/construtores/pdfscolare.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "app/traducaoerros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QStandardPaths>

namespace quarv::colare {

namespace {

// Lets the window repaint during a long run, while clicks and keys stay queued so that the user
// cannot start something else halfway. Without an application object it does nothing.
void processarEventos()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Builds the text inside an IN list: {7, 15} gives "7,15". An empty vector would leave "IN ()",
// which is not valid SQL, so VerificaPDFArmazenado returns before calling this when there are no
// codes.
QString listaCodigos(const std::vector<int>& codigos)
{
    QStringList l;
    for (int c : codigos)
        l << QString::number(c);
    return l.join(QLatin1Char(','));
}

}  // namespace

PdfsColare::PdfsColare(TDmColare& transporte, db::Connection& conexao)
    : m_transporte(transporte), m_conexao(conexao)
{
    // A blank configured folder falls back to Colare/PDF below the application's data folder.
    pasta = transporte.configuracao().pastaPdf;
    if (pasta.trimmed().isEmpty())
        pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                    .filePath(QStringLiteral("Colare/PDF"));
}

// Gives the values of MODELO_RTF.CODIGO_TCE whose PDFs go with a layout. Case is ignored, and an
// unknown layout gives an empty list, which the caller takes as nothing to send, not as an error.
std::vector<int> PdfsColare::codigosDoLeiaute(const QString& TipoArquivo)
{
    const QString t = TipoArquivo.toUpper();
    if (t == QLatin1String("LICITACAOFASE1"))
        return {7, 15};
    if (t == QLatin1String("LICITACAOFASE2"))
        return {1, 2, 3, 4, 5, 6};
    if (t == QLatin1String("DISPENSA_INEXIG"))
        return {7, 15, 17};
    if (t == QLatin1String("ADESAO_REG_PREC"))
        return {24, 25, 26, 27, 28, 29, 30, 31};
    if (t == QLatin1String("CONTRATO_INI"))
        return {21, 14};
    if (t == QLatin1String("CONTRATO_ADT"))
        return {22, 18};
    if (t == QLatin1String("CONTRATO_RESC") || t == QLatin1String("SITUACAO_PROCED"))
        return {3, 11};
    return {};
}

// Replaces each character outside ASCII letters, digits, "-", "_" and "." by "_", so no path
// separator survives: "12/19" becomes "12_19". Different names can meet in the same result, as "12
// 19" also gives "12_19".
QString PdfsColare::nomeSeguro(const QString& nome)
{
    const QString base = RemoveAcento(nome.trimmed());
    QString r;
    r.reserve(base.size());
    for (QChar c : base) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_') || c == QLatin1Char('.');
        r += ok ? c : QLatin1Char('_');
    }
    // No name made only of points (".", "..") reaches the file system.
    if (r.isEmpty())
        r = QStringLiteral("_");
    // Only the leading points are replaced: ".." becomes "__" and ".a" becomes "_a", while the
    // point before an extension stays.
    for (int i = 0; i < r.size() && r.at(i) == QLatin1Char('.'); ++i)
        r[i] = QLatin1Char('_');
    return r;
}

// Both the subfolder and the name pass through nomeSeguro, so the copy lies exactly one level
// below pasta. Failures are thrown as AppError, before the upload starts.
QString PdfsColare::gravarCopia(const QString& subpasta, const QString& nome, const QByteArray& conteudo) const
{
    const QString dir = QDir(pasta).filePath(nomeSeguro(subpasta));
    if (!QDir().mkpath(dir))
        throw AppError(QStringLiteral("Não foi possível criar a pasta dos PDFs do COLARE: %1").arg(dir));
    const QString caminho = QDir(dir).filePath(nomeSeguro(nome));
    QFile f(caminho);
    // Truncate replaces the copy left by an earlier run under the same name. A write that accepts
    // fewer bytes than the content holds is treated like a file that does not open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw AppError(QStringLiteral("Não foi possível gravar a cópia do PDF: %1").arg(caminho));
    f.close();
    return caminho;
}

// Sends one copy and stores its identifier in the row described by g, returning that identifier.
// Each call has its own transaction, so a failure here does not undo documents sent earlier in the
// same loop.
QString PdfsColare::enviarPdf(const QString& caminho, const GravacaoColare& g)
{
    RegistroEnvios& registro = m_transporte.registroEnvios();
    const QString banco = identidadeBanco(m_conexao);
    db::Transaction tr(m_conexao, m_transporte.configuracao().tempoBloqueio);
    // The lock comes before the upload: a row that is being edited, is gone or may no longer be
    // written stops the call while nothing has been sent yet.
    g.travar(tr);

    // An identifier that was received earlier but could not be stored is reused. If the court
    // answered 123 and the commit failed, the next call finds 123 here, skips the upload and goes
    // straight to the write.
    QString id = registro.idPendente(banco, g);
    QString seq;
    if (id.isEmpty()) {
        // An upload whose answer never came is sent again: a PDF the court
        // holds without a document does no harm.
        for (const RegistroEnvios::Envio& e : registro.abertos(banco))
            if (e.id.isEmpty() && e.gravacao == g)
                registro.encerrado(e.seq, QStringLiteral("enviado novamente"));
        // Read before the journal entry and the upload, so that a failure of this query leaves
        // neither behind.
        const int tamanho = g.tamanhoId(m_conexao);
        // The entry is made before anything is transmitted. If the program stops during the
        // upload, it stays open without an identifier, which is what the loop above looks for on
        // the next attempt.
        seq = registro.antesDoEnvio(banco, QStringLiteral("PDF"), g.descricao, RegistroEnvios::resumoArquivo(caminho),
                                    g);
        if (m_transporte.aoPassoEnvio)
            m_transporte.aoPassoEnvio(QStringLiteral("postando"));
        QString resposta;
        try {
            resposta = m_transporte.TransmitirPDF(caminho);
        } catch (const AppError&) {
            // The entry is closed only when the outcome is known. After an unknown one, the court
            // may hold the PDF, so the entry stays open until the next call closes it as sent
            // again.
            if (m_transporte.UltimoEnvio != EstadoEnvioColare::Desconhecido)
                registro.encerrado(seq, QStringLiteral("não enviado"));
            throw;
        }
        // The identifier is the text the court gave, its escapes read (not
        // its quotes stripped), refused only when it cannot be kept.
        QString motivo;
        id = identificadorArquivoValido(valorDeTextoJson(resposta), tamanho, &motivo);
        // Leaving here commits nothing and keeps the journal entry open without an identifier, so
        // the row is still selected next time and the upload is repeated.
        if (id.isEmpty())
            throw AppError(QStringLiteral("O COLARE recebeu o PDF %1, mas %2; o identificador não foi gravado e o PDF "
                                          "será enviado novamente na próxima transmissão.")
                               .arg(caminho, motivo));
        // The identifier enters the journal before the row is written, so it is already on record
        // if the database write then fails.
        registro.resposta(seq, id);
        if (m_transporte.aoPassoEnvio)
            m_transporte.aoPassoEnvio(QStringLiteral("respondido"));
    }
    // From here on the court has the PDF, so any standard exception, even one from the callback,
    // must end with the identifier kept as a pending write-back.
    try {
        g.gravar(tr, id, QDate::currentDate());
        if (m_transporte.aoPassoEnvio)
            m_transporte.aoPassoEnvio(QStringLiteral("gravando"));
        tr.commit();
    } catch (const std::exception& e) {
        // A rollback that fails, for instance on a lost connection, must not prevent the pending
        // write-back below from being recorded.
        try {
            tr.rollback();
        } catch (...) {
        }
        try {
            registro.adicionarPendente(banco, QStringLiteral("PDF"), g, id, QDate::currentDate());
        } catch (...) {
        }
        const QString erro = quarv::textoErro(e);
        throw AppError(QStringLiteral("O PDF %1 foi recebido pelo COLARE com o identificador %2, mas o identificador "
                                      "não foi gravado em %3 (%4). Ele será gravado na próxima abertura do módulo.")
                           .arg(caminho, id, g.descricao, erro));
    }
    // seq is empty when a pending identifier was reused, as no journal entry was opened in this
    // call. A journal error is swallowed because the row is already committed, and throwing would
    // report a stored identifier as a failure.
    if (!seq.isEmpty()) {
        try {
            registro.gravado(seq);
        } catch (const AppError&) {
        }
    }
    return id;
}

// Sends the PDFs of one process or contract that have no identifier yet, in order of ID_DOC. The
// first failure ends the loop; documents already sent keep their identifiers, so a repeated call
// continues with the rest.
void PdfsColare::VerificaPDFArmazenado(const QString& Numlic, const QString& TipoArquivo)
{
    processarEventos();
    const std::vector<int> codigos = codigosDoLeiaute(TipoArquivo);
    if (codigos.empty())
        return;
    const QString t = TipoArquivo.toUpper();
    const QString chaveBusca = Numlic.trimmed();
    // The codes come from the table above, never from outside; the key is bound.
    const QString colunas = QStringLiteral("SELECT D.ARQDIGITAL, D.CHAVE, D.NOME_ARQDIGITAL_TCE, M.CODIGO_TCE, M.TITULO, "
                                           "D.ID_DOC FROM DOCUMENTOS_RTF D JOIN MODELO_RTF M ON M.CODIGO = D.TIPO ");
    const QString filtro = QStringLiteral("M.CODIGO_TCE IN (%1) AND UPPER(D.TPARQDIGITAL) = 'PDF' ").arg(listaCodigos(codigos));
    QString sql;
    db::Params params;
    // Chooses how the key is read. Layouts without "CONTRATO" in their name, SITUACAO_PROCED
    // included, take a process number matched on the document itself. CONTRATO_INI and
    // CONTRATO_ADT with a slash, such as "15/2020", take a contract code. Everything else,
    // CONTRATO_RESC included, takes a process number and reaches its contracts through
    // CADLICITACAO.
    if (!t.contains(QLatin1String("CONTRATO"))) {
        bool ok = false;
        const std::int64_t numlic = chaveBusca.toLongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("Chave de processo inválida para o COLARE: \"%1\".").arg(Numlic));
        sql = colunas + QStringLiteral("WHERE ") + filtro + QStringLiteral("AND D.NUMLIC = ? ORDER BY D.ID_DOC");
        params = {db::val(numlic)};
    } else if ((t == QLatin1String("CONTRATO_INI") || t == QLatin1String("CONTRATO_ADT")) &&
               chaveBusca.contains(QLatin1Char('/'))) {
        sql = colunas + QStringLiteral("JOIN CONTRATOS T ON T.CODIGO = D.CHAVE WHERE ") + filtro +
              QStringLiteral("AND T.CODIGO = ? ORDER BY D.ID_DOC");
        params = {db::val(chaveBusca)};
    } else {
        bool ok = false;
        const std::int64_t numlic = chaveBusca.toLongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("Chave de processo inválida para o COLARE: \"%1\".").arg(Numlic));
        sql = colunas + QStringLiteral("JOIN CONTRATOS T ON T.CODIGO = D.CHAVE "
                                       "JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC "
                                       "JOIN CADLIC C ON C.NUMLIC = L.NUMLIC WHERE ") +
              filtro + QStringLiteral("AND C.NUMLIC = ? ORDER BY D.ID_DOC");
        params = {db::val(numlic)};
    }
    db::DataSet docs = m_conexao.query(sql, params);
    for (docs.first(); !docs.eof(); docs.next()) {
        // Documents that already have an identifier are passed over, which makes a second run
        // harmless.
        if (!docs["NOME_ARQDIGITAL_TCE"].asString().trimmed().isEmpty())
            continue;
        QString chave = docs["CHAVE"].asString().trimmed();
        if (chave.isEmpty())
            chave = chaveBusca;
        // The slash is replaced here for both folder and file name: title "Edital de Abertura"
        // with key "000012/19" gives 000012_19/Edital_de_Abertura000012_19.PDF.
        const QString pastaChave = QString(chave).replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString nome = docs["TITULO"].asString().replace(QLatin1Char(' '), QLatin1Char('_')) + pastaChave +
                             QStringLiteral(".PDF");
        const QString caminho = gravarCopia(pastaChave, nome, docs["ARQDIGITAL"].asBytes());
        const QString semAspas =
            enviarPdf(caminho, gravacaoDocumentoPdf(docs["ID_DOC"].asInteger(),
                                                    QStringLiteral("PDF \"%1\" (documento %2)")
                                                        .arg(docs["TITULO"].asString().trimmed(), docs["ID_DOC"].asString())));
        if (aoTransmitir)
            aoTransmitir(QStringLiteral("PDF transmitido com sucesso! \rLicitação: ") + chave + QStringLiteral("\r") +
                         QStringLiteral("PDF: ") + caminho);
    }
}

namespace {

// Shared start of both commitment queries; each adds its own WHERE. The left joins keep
// commitments that belong to no process, whose PROCLIC is then null.
const char* const kSqlEmpenhos =
    "SELECT EMP.PKEMP, DD.EMPRESA, EMP.TPEM, EMP.DATAE, EMP.VADEM, EMP.NEMPG, C.PROCLIC, EMP.DOCUMENTO, "
    "EMP.CHAVE_DOCUMENTO_PDF FROM DESPES EMP JOIN DESDIS DD ON DD.FICHA = EMP.FICHA "
    "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = EMP.NUMLIC LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC ";

}  // namespace

// Sends the PDF of one commitment. Contract and term narrow the search when given, so a commitment
// tied to another contract is not sent. Their parameters are appended in the same order as their
// placeholders.
void PdfsColare::VerificaPDFEmpenho(const QString& Pkemp, const QString& Contrato, const QString& TermoAditivo)
{
    QString sql = QString::fromLatin1(kSqlEmpenhos) + QStringLiteral("WHERE EMP.PKEMP = ? ");
    db::Params params{db::val(std::int64_t(Pkemp.trimmed().toLongLong()))};
    if (!Contrato.isEmpty()) {
        sql += QStringLiteral("AND EMP.CONTRATO = ? ");
        params.push_back(db::val(Contrato));
    }
    if (!TermoAditivo.trimmed().isEmpty()) {
        sql += QStringLiteral("AND EMP.TERMO = ? ");
        params.push_back(db::val(TermoAditivo));
    }
    db::DataSet e = m_conexao.query(sql, params);
    for (e.first(); !e.eof(); e.next()) {
        // A commitment without a stored PDF is skipped silently here; EmpenhosSemPdf is the method
        // that reports it.
        if (!e["CHAVE_DOCUMENTO_PDF"].asString().trimmed().isEmpty() || e["DOCUMENTO"].isNull())
            continue;
        const QString pastaProc = e["PROCLIC"].asString().trimmed().replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString nempg = e["NEMPG"].asString();
        const QString caminho = gravarCopia(pastaProc.isEmpty() ? QStringLiteral("Empenhos") : pastaProc,
                                            QStringLiteral("Empenho_") + nempg + QStringLiteral(".PDF"),
                                            e["DOCUMENTO"].asBytes());
        enviarPdf(caminho, gravacaoEmpenhoPdf(e["PKEMP"].asInteger(), QStringLiteral("Empenho ") + nempg));
        if (aoTransmitir)
            aoTransmitir(QStringLiteral("PDF transmitido com sucesso! \rEmpenho: ") + nempg + QStringLiteral("\r") +
                         QStringLiteral("PDF: ") + caminho);
    }
}

// Gives one line of text for each commitment of the contract with neither an identifier nor a
// stored PDF. A blank contract gives a message instead of an empty list, because empty means that
// nothing is lacking.
QStringList PdfsColare::EmpenhosSemPdf(const QString& Contrato, const QString& Termo)
{
    if (Contrato.trimmed().isEmpty())
        return {QStringLiteral("Não foi possível verificar os empenhos do contrato.")};
    QString sql = QString::fromLatin1(kSqlEmpenhos) + QStringLiteral("WHERE EMP.CONTRATO = ? ");
    db::Params params{db::val(Contrato)};
    if (!Termo.trimmed().isEmpty()) {
        sql += QStringLiteral("AND EMP.TERMO = ? ");
        params.push_back(db::val(Termo));
    }
    db::DataSet e = m_conexao.query(sql + QStringLiteral("ORDER BY EMP.PKEMP"), params);
    QStringList linhas;
    for (e.first(); !e.eof(); e.next())
        if (e["CHAVE_DOCUMENTO_PDF"].asString().trimmed().isEmpty() && e["DOCUMENTO"].isNull())
            linhas << QStringLiteral("Número ") + e["NEMPG"].asString() + QStringLiteral(" - ") +
                          QStringLiteral("Entidade ") + e["EMPRESA"].asString() + QStringLiteral(" - ") +
                          QStringLiteral("Tipo ") + e["TPEM"].asString() + QStringLiteral(" - ") +
                          QStringLiteral("Data ") + e["DATAE"].asString() + QStringLiteral(" - ") +
                          QStringLiteral("Valor R$ ") + e["VADEM"].asString();
    return linhas;
}

// True when no PDF is lacking, which includes a contract without commitments. Otherwise aoFalhar,
// if set, receives the text: the single message for a blank contract, or a heading followed by the
// lines.
bool PdfsColare::VerificarPDFsEmpenhosContrato(const QString& Contrato, const QString& Termo)
{
    const QStringList linhas = EmpenhosSemPdf(Contrato, Termo);
    if (linhas.isEmpty())
        return true;
    if (aoFalhar)
        aoFalhar(Contrato.trimmed().isEmpty()
                     ? linhas.first()
                     : QStringLiteral("Os seguintes empenhos vinculados ao contrato/termo não possuem PDFs.\r\n") +
                           linhas.join(QStringLiteral("\r\n")));
    return false;
}

// Joins and Filtro enter the statement as they stand, so they must be SQL built by the caller,
// with values left to params. Placeholders in Joins are bound before those in Filtro. A filter
// using OR needs its own parentheses, since it follows an AND.
std::vector<TDocumentoPdfTceSimples> PdfsColare::GetDocumentosPdfTce(const QString& Filtro, const QString& Joins,
                                                                     const db::Params& params)
{
    QString sql = QStringLiteral("SELECT DOCRTF.ID_DOC, DOCRTF.NUMERO, DOCRTF.CHAVE, DOCRTF.NUMLIC, DOCRTF.DATADOC, "
                                 "DOCRTF.TIPO, MDLRTF.TITULO AS DESCRICAOTIPO, MDLRTF.CODIGO_TCE, "
                                 "DOCRTF.NOME_ARQDIGITAL_TCE AS IDDOCUMENTOTCE, DOCRTF.TPARQDIGITAL, DOCRTF.ARQDIGITAL "
                                 "FROM DOCUMENTOS_RTF DOCRTF JOIN MODELO_RTF MDLRTF ON MDLRTF.CODIGO = DOCRTF.TIPO ") +
                  Joins + QStringLiteral(" WHERE UPPER(DOCRTF.TPARQDIGITAL) = 'PDF' ");
    if (!Filtro.trimmed().isEmpty())
        sql += QStringLiteral("AND ") + Filtro;
    sql += QStringLiteral(" ORDER BY DOCRTF.ID_DOC");
    db::DataSet d = m_conexao.query(sql, params);
    std::vector<TDocumentoPdfTceSimples> lista;
    for (d.first(); !d.eof(); d.next()) {
        TDocumentoPdfTceSimples r;
        // A double holds whole numbers exactly up to 2^53, which bounds the row keys this can
        // carry unchanged.
        r.FIdDoc = double(d["ID_DOC"].asInteger());
        r.FNumero = d["NUMERO"].asInt();
        r.FChave = d["CHAVE"].asString().trimmed();
        // A null process number, like a null CODIGO_TCE or file below, leaves the member at its
        // initial value.
        if (!d["NUMLIC"].isNull())
            r.FNumLic = d["NUMLIC"].asInt();
        r.FDataDoc = d["DATADOC"].asDate();
        r.FTipo = d["TIPO"].asInt();
        r.FDescricaoTipo = d["DESCRICAOTIPO"].asString().trimmed();
        if (!d["CODIGO_TCE"].isNull())
            r.FCodigoTCE = d["CODIGO_TCE"].asInt();
        r.FIdDocumentoTCE = d["IDDOCUMENTOTCE"].asString().trimmed();
        r.FTipoArquivo = d["TPARQDIGITAL"].asString().trimmed();
        if (!d["ARQDIGITAL"].isNull())
            r.FArquivoDocumento = d["ARQDIGITAL"].asBytes();
        lista.push_back(std::move(r));
    }
    return lista;
}

}  // namespace quarv::colare
