#pragma once
// Builds and sends the phase-2 document of an ordinary procurement (layout
// "LICITACAOFASE2") once the court holds its phase 1 and the procurement has
// been awarded and homologated: the minutes, the bidders with their
// qualification, prices and partners, the result with the final prices, the
// responsible persons and the opinions. The send window lists Lista() and the
// transport's Transmitir calls MontaJson once per ticked process.

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentoslicitacao.h"

class TDmColare_Licitacao2 : public quarv::colare::TConstrutorColare {
public:
    static constexpr const char* Leiaute = "LICITACAOFASE2";

    using TConstrutorColare::TConstrutorColare;

    // The procurements ready for phase 2 (cdsLicitacoes): NUMLIC, PROCLIC,
    // NUMERO, EXERCICIO, MES, OBJETO, IDLICITACAOFASE1, EMPRESA, ENVIOTCE,
    // DTENVIO_TCE, ordered by NUMLIC.
    quarv::db::DataSet Lista();

    // Builds, validates and sends the process Numlic; the text posted, or
    // empty when nothing was accepted.
    QString MontaJson(const QString& Numlic);
    void MontaJson(const QString& chave, const QString& filtro) override;

    // The document of the process without sending it (after the PDF uploads);
    // validation problems go to the transport's log. nullopt: no such row.
    std::optional<quarv::colare::TLicitacao2> MontarDocumento(const QString& Numlic, QString* proclic = nullptr,
                                                              QString* mes = nullptr, QString* ano = nullptr);
};
