#pragma once
// Report 11, "RELAÇÃO DAS RECEITAS E DESPESAS EXTRA-ORÇAMENTÁRIA": per
// extra-budgetary account of the entity (carried-over accounts "3211" left
// out), the month's receipts and payments; accounts without either are left
// out.

#include "reports/relatoriobase.h"

class TDMRelDespRecExtra_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override
    {
        return QStringLiteral("RELAÇÃO DAS RECEITAS E DESPESAS EXTRA-ORÇAMENTÁRIA");
    }
    bool previaMaximizada() const override { return true; }

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
    QString rotuloTotal() const override { return QStringLiteral("Total Geral:"); }
};
