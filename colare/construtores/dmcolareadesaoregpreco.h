#pragma once
// Builds and sends the document of the municipality's adhesion to the price
// register of another body (layout "ADESAO_REG_PREC"): the adhesion's process
// data and attached documents, the managing body with its register's lotes,
// items and the municipality's own quotations, the publications, responsible
// persons, opinions and budget resources. The send window lists Lista() (only
// when Disponivel()) and the transport's Transmitir calls MontaJson once per
// ticked adhesion.

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentosdispensa.h"

class TDmColare_AdesaoRegPreco : public quarv::colare::TConstrutorColare {
public:
    static constexpr const char* Leiaute = "ADESAO_REG_PREC";

    using TConstrutorColare::TConstrutorColare;

    // The notice-of-intent date and the register's validity come from the
    // suite's own columns (the process's first publication, PUBLICLIC.DTPUB
    // of the lowest CODPUBL, and the text CADLIC.DISCR10): the adhesion is
    // offered like the other kinds.
    bool Disponivel() const { return true; }

    // The adhesions that can be sent (cdsAdesao): NUMLIC, PROCLIC, EXERCICIO,
    // MES, EMPRESA, OBJETO, ENVIOTCE, DTENVIO_TCE and the document's columns,
    // ordered by NUMLIC.
    quarv::db::DataSet Lista();

    QString MontaJson(const QString& Numlic);
    void MontaJson(const QString& chave, const QString& filtro) override;

    std::optional<quarv::colare::TAdesaoRegistro> MontarDocumento(const QString& Numlic, QString* proclic = nullptr,
                                                                  QString* mes = nullptr, QString* ano = nullptr);
};
