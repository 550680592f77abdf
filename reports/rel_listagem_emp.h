#pragma once
// Report 09, "RELAÇÃO ANALÍTICA DE EMPENHOS ": the month's budget
// commitments (reinforcements are not rows of their own), each with what was
// liquidated in the month (its annulments' liquidations included) and what
// was committed (with the month's reinforcements) and not liquidated.

#include "reports/relatoriobase.h"

class TdmRel_Listagem_Emp_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("RELAÇÃO ANALÍTICA DE EMPENHOS "); }

protected:
    quarv::report::PageSetup pagina() const override { return {}; }
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
    QStringList linhasFinais() const override;
    QString rotuloTotal() const override { return QStringLiteral("TOTAL.:"); }
};
