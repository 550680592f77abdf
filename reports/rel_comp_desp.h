#pragma once
// Report 06, "COMPARATIVO DA DESPESA ORÇADA COM REALIZADA": per budget
// expense allocation of the entity, the appropriation, its changes up to the
// month (supplements and transfers, special credits, reductions), the updated
// total, the commitments of the month and up to it, and the balance; grouped
// by entity, power, organ, unit ("TOTAL -"), function, subfunction, program,
// project or activity ("SOMA -") and nature with link group, whose header
// line carries the sums of its allocations (the first one's number shown).
//
// An allocation whose classification has no name in one of the name tables
// is listed all the same, under an empty name, so that "TOTAL GERAL" holds
// every appropriation of the entity.

#include "reports/relatoriobase.h"

class TdmRel_Comp_Desp_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("COMPARATIVO DA DESPESA ORÇADA COM REALIZADA"); }
    bool previaMaximizada() const override { return true; }

    // The eight amount columns, left to right.
    static QStringList colunasValor();

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override { return {}; }
    void montarDados() override;
    quarv::report::ReportDefinition definicao() const override;
};
