#pragma once
// Report 02, "LISTAGEM ANALÍTICA DE PAGAMENTOS": the month's payments of
// budget commitments and of carried-over commitments (allocation BALCO
// beginning "3211"), per allocation, dotation, commitment, creditor and dates.

#include "reports/relatoriobase.h"

class TdmRel_Listagem_Pag_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("LISTAGEM ANALÍTICA DE PAGAMENTOS"); }

protected:
    quarv::report::PageSetup pagina() const override { return {}; }
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
};
