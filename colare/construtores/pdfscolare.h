#pragma once
// The PDF attachments of the COLARE documents: every PDF of a process that the
// court does not hold yet is written to the PDF folder, uploaded through the
// transport and its identifier stored in its document row, one transaction per
// file, so the files sent before a later failure keep their identifiers.
// A failed upload leaves the identifier blank; the next run sends it again.

#include "colare/construtores/gravacaocolare.h"
#include "colare/transporte/tdmcolare.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace quarv::colare {

// One PDF document as the attachment list gives it (not serialised).
struct TDocumentoPdfTceSimples {
    double FIdDoc = 0;          // DOCUMENTOS_RTF.ID_DOC
    int FNumero = 0;
    QString FChave;             // the document's key (a contract code, a process)
    QDate FDataDoc;
    int FNumLic = -1;
    int FTipo = 0;              // the model
    QString FDescricaoTipo;     // the model's title
    int FCodigoTCE = -1;        // the model's court code
    QString FIdDocumentoTCE;    // COLARE identifier; empty when not uploaded yet
    QString FTipoArquivo;
    QByteArray FArquivoDocumento;  // the PDF's bytes; empty when none
};

class PdfsColare {
public:
    PdfsColare(TDmColare& transporte, db::Connection& conexao);

    // Folder of the copies written before an upload (setting PASTA_PDF;
    // default: "Colare/PDF" under the user's data folder).
    QString pasta;

    // The court's document-type codes of a layout (MODELO_RTF.CODIGO_TCE).
    static std::vector<int> codigosDoLeiaute(const QString& TipoArquivo);
    // A file or folder name with accents removed and nothing but letters,
    // digits, "-", "_" and "." (anything else becomes "_").
    static QString nomeSeguro(const QString& nome);

    // Uploads the PDFs of the layout that have no identifier yet. Numlic: the
    // process key (NUMLIC); for CONTRATO_INI and CONTRATO_ADT a key with "/"
    // is a contract code, and for the other contract layouts the process of
    // the contract's documents.
    void VerificaPDFArmazenado(const QString& Numlic, const QString& TipoArquivo);
    // Uploads the PDF of a commitment (of the contract and term, when given)
    // that the court does not hold yet.
    void VerificaPDFEmpenho(const QString& Pkemp, const QString& Contrato, const QString& TermoAditivo);
    // The commitments of the contract (and term) without a PDF, one line
    // each; empty when all have theirs. An empty contract is one line.
    QStringList EmpenhosSemPdf(const QString& Contrato, const QString& Termo);
    // The same check as the send window shows it: false, with the error
    // dialog, when a commitment lacks its PDF.
    bool VerificarPDFsEmpenhosContrato(const QString& Contrato, const QString& Termo);

    // The PDF documents (TPARQDIGITAL "PDF") of DOCUMENTOS_RTF as DOCRTF with
    // MODELO_RTF as MDLRTF, the caller's joins and condition (both written by
    // the caller, every value bound through `params`), ordered by ID_DOC.
    std::vector<TDocumentoPdfTceSimples> GetDocumentosPdfTce(const QString& Filtro, const QString& Joins,
                                                             const db::Params& params = {});

    // Uploads one PDF and writes its identifier where `gravacao` says: the row
    // is locked first (a row being edited elsewhere stops the upload), the
    // journal of sends takes the upload before it goes and the identifier
    // when it comes, and the identifier is written in that same transaction.
    // An identifier already known (a previous upload whose write-back was
    // interrupted) is written without uploading again. Returns the
    // identifier; failures throw AppError.
    QString enviarPdf(const QString& caminho, const GravacaoColare& gravacao);

    // Writes a copy of a PDF in a subfolder of `pasta` (names made safe);
    // the file's path. Throws AppError when it cannot be written.
    QString gravarCopia(const QString& subpasta, const QString& nome, const QByteArray& conteudo) const;

    // Shown after each stored PDF (the send window's message box).
    std::function<void(const QString&)> aoTransmitir;
    // The error dialog.
    std::function<void(const QString&)> aoFalhar;

private:

    TDmColare& m_transporte;
    db::Connection& m_conexao;
};

}  // namespace quarv::colare
