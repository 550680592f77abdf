#pragma once
// Report 03, "RELAÇÃO DE DESPESAS A PAGAR - PAGAMENTOS E CONTRAPARTIDA": per
// budget commitment up to the end of the month, what was committed,
// liquidated and written off, and the processed and unprocessed balance.
// Four lists are read (commitments; committed in the month; the month's
// payments and annulments; payments up to the month) and matched by the key
// (allocation, commitment number, commitment date) through an index.
//
// "BAIXA MÊS" and "ACUM." are the payments alone (of the month, and up to
// the end of the month). Annulments enter the balances once: the processed
// part already nets the annulments' liquidations, and the unprocessed balance
// subtracts the month's annulments.

#include "reports/relatoriobase.h"

// One line's amounts.
struct LinhaDespesaPagar {
    quarv::db::Decimal processado, total;  // liquidated / committed up to the month
    quarv::db::Decimal noMes;              // committed in the month
    quarv::db::Decimal baixaMes, acumulado;  // paid in the month / up to the month
    quarv::db::Decimal anuladoMes;         // annulled in the month (positive)

    quarv::db::Decimal naoProcessado() const { return total - processado; }
    quarv::db::Decimal saldoProcessado() const { return (processado - acumulado).abs(); }
    quarv::db::Decimal saldoNaoProcessado() const { return (total - processado).abs() - anuladoMes; }
    // A line with no balance and nothing paid in the month is left out.
    bool impressa() const
    {
        const quarv::db::Decimal zero;
        return saldoProcessado() > zero || saldoNaoProcessado() > zero || baixaMes > zero;
    }
};

class TdmRel_Despesa_Pagar_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override
    {
        return QStringLiteral("RELAÇÃO DE DESPESAS A PAGAR - PAGAMENTOS E CONTRAPARTIDA");
    }

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
};
