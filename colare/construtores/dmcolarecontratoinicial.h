#pragma once
// Builds and sends the document of an initial contract (layout
// "CONTRATO_INI"): dates, object and term, publications, the contracted party
// with its prices and partners, responsible persons and commitments with
// their PDFs. The send window lists Lista() and puts each ticked row's
// contract code in the transport's FiltrosContratoInicial, index-aligned with
// the NUMLIC keys it passes to Transmitir.

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentoscontrato.h"

class TDmColare_ContratoInicial : public quarv::colare::TConstrutorColare {
public:
    static constexpr const char* Leiaute = "CONTRATO_INI";

    TDmColare_ContratoInicial(TDmColare& transporte, quarv::db::Connection& conexao);

    // Every contract that can be sent (cdsContrato): CONTRATO, NUMLIC,
    // EXERCICIO, MES, OBJETO, ENVIOU_TCE, DTENVIO_TCE and the document's
    // columns.
    quarv::db::DataSet Lista();

    // Builds and sends the contract FiltroContrato of the procurement Numlic;
    // the text sent, or empty.
    QString Enviar(const QString& Numlic, const QString& FiltroContrato);
    void MontaJson(const QString& Numlic, const QString& FiltroContrato) override { Enviar(Numlic, FiltroContrato); }

    std::optional<quarv::colare::TContratoInicial> MontarDocumento(const QString& Numlic,
                                                                   const QString& FiltroContrato,
                                                                   QString* mes = nullptr, QString* ano = nullptr);
};
