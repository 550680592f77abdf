#pragma once
// The court's FUNDEB deduction revenue codes: the whole list (headings and
// analytic rows) is rebuilt on each showing and only the analytic rows are
// offered. The caller reads CODRE after "&Confirmar".

#include "registrations/ui/frmpesquisabase.h"

class TFrmLocRecFundeb : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmLocRecFundeb(QWidget* parent = nullptr);

    void preencher();

protected:
    void showEvent(QShowEvent* e) override;
};
