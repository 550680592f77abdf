#pragma once
// Report 07, "COMPARATIVO DA RECEITA PREVISTA COM A REALIZADA": the rows of
// the database's RECEITA_NIVEL for the month (the entity's budget revenue
// allocations with their code levels), grouped by the levels N1, N2, N3 (each
// with a "TOTAL -" line), N5 and N7; the N7 line carries the sums of its
// allocations (one per source), ahead of them.

#include "reports/relatoriobase.h"

class TdmRel_Comp_Rec_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("COMPARATIVO DA RECEITA PREVISTA COM A REALIZADA"); }
    bool previaMaximizada() const override { return true; }

    // The six amount columns, left to right.
    static QStringList colunasValor();

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override { return {}; }
    void montarDados() override;
    quarv::report::ReportDefinition definicao() const override;
};
