#pragma once
// Report 05, "LISTAGEM ANALÍTICA DE PESSOAL": the month's personnel
// commitments (nature beginning "3.1") and the commitments of payroll runs,
// annulments left out, with their payroll reference.

#include "reports/relatoriobase.h"

class TdmRel_Analitico_Pag_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("LISTAGEM ANALÍTICA DE PESSOAL"); }

protected:
    quarv::report::PageSetup pagina() const override { return {}; }
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
    QStringList linhasFinais() const override;
};
