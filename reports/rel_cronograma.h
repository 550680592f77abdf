#pragma once
// Report 04, "CRONOGRAMA MENSAL DE DESEMBOLSO ": per month of the exercise,
// the budgeted and the realised amounts of budget revenue (per revenue
// group, with the deductions) and of budget expense (per economic category
// and group of nature); realised amounts only up to the chosen month. Three
// sections of four months, each with its header, revenue lines and
// "TOTAL:", expense lines and theirs, and the signatures.
//
// The forecasts counted are the entity's own (the deductions' too).

#include "reports/relatoriobase.h"

class TdmRel_Cronograma_GO : public TDMRelatorioAnexo {
public:
    TdmRel_Cronograma_GO();
    QString titulo() const override { return QStringLiteral("CRONOGRAMA MENSAL DE DESEMBOLSO "); }

    QString FiltroEntidade, FiltroMes;
    // The expense lines of the last run (the revenue lines are linhas()).
    const quarv::report::MemoryRowSource& despesas() const { return *m_desp; }
    // TP, NOMEGRUPO, then ORC_JAN, REA_JAN, ... ORC_DEZ, REA_DEZ.
    static QStringList colunasTabela();
    static QString campo(bool orcado, int mes);

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override { return {}; }
    void montarDados() override;
    quarv::report::ReportDefinition definicao() const override;

private:
    std::shared_ptr<quarv::report::MemoryRowSource> m_desp;
};
