#pragma once
// Builds and sends the document of a direct contracting, a dispensation or a
// non-requirement of bidding (layout "DISPENSA_INEXIG"). The send window
// lists Lista() and the transport's Transmitir calls MontaJson once per
// ticked process.

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentosdispensa.h"

class TdmColare_Dispensa : public quarv::colare::TConstrutorColare {
public:
    static constexpr const char* Leiaute = "DISPENSA_INEXIG";

    using TConstrutorColare::TConstrutorColare;

    // Every direct contracting that can be sent (cdsDispensa): NUMLIC,
    // PROCLIC, EXERCICIO, MES, OBJETO, ENVIOTCE, DTENVIO_TCE and the columns
    // the document takes.
    quarv::db::DataSet Lista();

    // Builds and sends the process Numlic; the text sent, or empty.
    QString MontaJson(const QString& Numlic);
    void MontaJson(const QString& chave, const QString& filtro) override;

    // The document (after the PDF uploads); nullopt when the process is not
    // offered.
    std::optional<quarv::colare::TDispensaColare> MontarDocumento(const QString& Numlic, QString* proclic = nullptr,
                                                                  QString* mes = nullptr, QString* ano = nullptr);
};
