#pragma once
// Builds and sends the document of a contract amendment (layout
// "CONTRATO_ADT"). The send window lists Lista() and puts each ticked row's
// "CONTRATO;TERMO;DATAFIRMATURA;" in the transport's FiltrosAditivosContratos,
// index-aligned with the NUMLIC keys (-1 without a procurement).

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentoscontrato.h"

class TDmColare_ContratoAditivo : public quarv::colare::TConstrutorColare {
public:
    static constexpr const char* Leiaute = "CONTRATO_ADT";

    TDmColare_ContratoAditivo(TDmColare& transporte, quarv::db::Connection& conexao);

    // Every amendment that can be sent (cdsAditivo): CONTRATO, TERMO,
    // DATAFIRMATURA, NUMLIC, EXERCICIO, MES_ABERTURA, ENVIOU_TCE, DTENVIO_TCE
    // and the document's columns, ordered by opening date, contract and term.
    quarv::db::DataSet Lista();
    // The filter entry of a list row.
    static QString FiltroDaLinha(quarv::db::DataSet& lista);

    QString Enviar(const QString& Numlic, const QString& Filtro);
    void MontaJson(const QString& Numlic, const QString& Filtro) override { Enviar(Numlic, Filtro); }

    std::optional<quarv::colare::TContratoAditivo> MontarDocumento(const QString& Numlic, const QString& Filtro,
                                                                   QString* mes = nullptr, QString* ano = nullptr);
};
