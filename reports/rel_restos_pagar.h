#pragma once
// Report 10, "RELAÇÃO DE RESTOS A PAGAR": the entity's carried-over
// commitments (allocations with BALCO beginning "3211", EXTRA 'S'): what was
// inscribed (processed and unprocessed), paid, cancelled, and the balance at
// the end of the month. Earlier years' commitments are taken as payable on
// 1 January; the exercise's, at the end of the month.
//
// Each payment share counts once, however many liquidations its commitment
// (or sub-commitment) has: the liquidations only decide on which side the
// share falls.

#include "reports/relatoriobase.h"

// One line's amounts.
struct LinhaRestos {
    quarv::db::Decimal processado, naoProcessado;  // inscribed
    quarv::db::Decimal pagoProcessado, pagoNaoProcessado;  // payment lists (EMP + SUB)
    quarv::db::Decimal baixado;   // paid (VAPAG)
    quarv::db::Decimal anulado;   // annulled, with its sign

    // PERÍODO and ACUMULADO: an excess over one side moves to the other.
    quarv::db::Decimal pagoP, pagoNP;
    quarv::db::Decimal saldo, inscrito;
    void calcular();
};

class TdmRel_Restos_Pagar_GO : public TDMRelatorioAnexo {
public:
    QString titulo() const override { return QStringLiteral("RELAÇÃO DE RESTOS A PAGAR"); }

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override;
    void montarDados() override;
};
