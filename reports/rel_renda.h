#pragma once
// Report 01, "QUADRO RENDAS LOCAIS ": the month's own-source budget revenue
// of the entity per revenue code, for the codes that begin with one of the
// listed prefixes (which depend on the revenue-code scheme of the exercise).

#include "reports/relatoriobase.h"

class TdmRel_Renda_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("QUADRO RENDAS LOCAIS "); }
    // The code prefixes listed under the new or the old scheme.
    static QStringList prefixos(bool novoEmentario);

    QString FiltroEntidade() const { return filtroEntidade; }
    QString FiltroMes() const { return filtroMes; }

protected:
    quarv::report::PageSetup pagina() const override { return {}; }
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
};
