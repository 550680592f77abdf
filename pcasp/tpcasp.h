#pragma once
// The chart-of-accounts rules object of one state and exercise.

#include "pcasp/ipcasp.h"
#include "pcasp/ipcaspdataaccess.h"

#include <QString>
#include <memory>

class TPCASP : public IPCASP {
public:
    // Keeps the state (two letters, CADCLI.EST) and the exercise (CADCLI.MEXER)
    // and reads the client's chart-of-accounts flag (CADCLI.PCASP) at once, and
    // for "MG" the client's CNPJ (CADCLI.CGC). Database errors propagate.
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess);

    // Throws std::invalid_argument when the exercise is not a number.
    bool GetNovoEmentarioReceita() const override;

    const QString& Estado() const { return FEstado; }
    const QString& Exercicio() const { return FExercicio; }
    // CADCLI.PCASP equals "S".
    bool PCASPAtivo() const { return FPCASPAtivo; }
    // CADCLI.CGC, read for "MG" only (its fund-source rule depends on it).
    const QString& CnpjCliente() const { return FCnpjCliente; }
    IPCASPDataAccess& DataAccess() const { return *FDataAccess; }

private:
    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    QString FCnpjCliente;
};
