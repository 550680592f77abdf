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

    // Uploads the process's PDFs of the layout that have no identifier yet.
    // Numlic: the process key (NUMLIC).
    void VerificaPDFArmazenado(const QString& Numlic, const QString& TipoArquivo);

    // Shown after each stored PDF (the send window's message box).
    std::function<void(const QString&)> aoTransmitir;

private:
    QString gravarCopia(const QString& subpasta, const QString& nome, const QByteArray& conteudo) const;

    TDmColare& m_transporte;
    db::Connection& m_conexao;
};

}  // namespace quarv::colare
