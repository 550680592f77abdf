#pragma once
// The PDF attachments of the COLARE documents: every PDF of a process that the
// court does not hold yet is written to the PDF folder, uploaded through the
// transport and its identifier stored in its document row, one transaction per
// file, so the files sent before a later failure keep their identifiers.
// A failed upload leaves the identifier blank; the next run sends it again.

#include "colare/tdmcolare.h"
#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <vector>

namespace quarv::colare {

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

    // Shown after each stored PDF (the send window's message box).
    std::function<void(const QString&)> aoTransmitir;
    // The error dialog.
    std::function<void(const QString&)> aoFalhar;

private:
    QString gravarCopia(const QString& subpasta, const QString& nome, const QByteArray& conteudo) const;

    TDmColare& m_transporte;
    db::Connection& m_conexao;
};

}  // namespace quarv::colare
