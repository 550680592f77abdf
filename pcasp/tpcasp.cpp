#include "pcasp/tpcasp.h"

#include "platform/db/dataset.h"

#include <stdexcept>

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio.trimmed()), FEstado(Estado.trimmed().toUpper()) {
    if (!FDataAccess) throw std::invalid_argument("Acesso aos dados do plano de contas não informado.");
    {
        quarv::db::DataSet ds = FDataAccess->getDataKWEN(QStringLiteral("SELECT PCASP FROM CADCLI"));
        FPCASPAtivo = !ds.isEmpty() && ds.field(0).asString() == QLatin1String("S");
    }
    if (FEstado == QLatin1String("MG")) {
        quarv::db::DataSet ds = FDataAccess->getDataKWEN(QStringLiteral("SELECT CGC FROM CADCLI"));
        if (!ds.isEmpty()) FCnpjCliente = ds.field(0).asString();
    }
}

bool TPCASP::GetNovoEmentarioReceita() const {
    bool ok = false;
    const int ano = FExercicio.toInt(&ok);
    if (!ok) throw std::invalid_argument(("'" + FExercicio.toStdString() + "' não é um exercício válido").c_str());
    if (ano < 2018) return false;
    if (FEstado == QLatin1String("TO") && ano == 2018) return false;
    return true;
}
