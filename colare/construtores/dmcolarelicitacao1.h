#pragma once
// Builds and sends the phase-1 document of an ordinary procurement (layout
// "LICITACAOFASE1"): the call notice, its lotes and items, committees,
// responsible persons, opinions and budget resources, read from the suite's
// procurement tables. The send window lists Lista() and the transport's
// Transmitir calls MontaJson once per ticked process.

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentoslicitacao.h"

class TDmColare_Licitacao1 : public quarv::colare::TConstrutorColare {
public:
    static constexpr const char* Leiaute = "LICITACAOFASE1";

    using TConstrutorColare::TConstrutorColare;

    QString FAccessToken;
    QString FNumeroRepresentacao;

    // Every procurement that can be sent as phase 1 (cdsLicitacoes): NUMLIC,
    // PROCLIC, EXERCICIO, MES, OBJETO, ENVIOTCE, DTENVIO_TCE and the columns
    // the document takes.
    quarv::db::DataSet Lista();

    // Builds, validates and sends the process Numlic; the text posted, or
    // empty when nothing was accepted.
    QString MontaJson(const QString& Numlic);
    void MontaJson(const QString& chave, const QString& filtro) override;

    // The document of the process without sending it (after the PDF uploads);
    // validation problems go to the transport's log. nullopt: no such row.
    std::optional<quarv::colare::TLicitacao> MontarDocumento(const QString& Numlic, QString* proclic = nullptr,
                                                             QString* mes = nullptr, QString* ano = nullptr);

private:
    quarv::db::DataSet consultaLicitacoes(const QString& Numlic);
};
