#pragma once
// Picker of one of the court's code lists: the caller sets `tipo` ("01" to
// "07") before showing; the list is rebuilt on each showing (list "06" adds
// every entity). The caller reads "codigo" after "&Confirmar".

#include "registrations/ui/frmpesquisabase.h"

class TFrmPesqTipos : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmPesqTipos(QWidget* parent = nullptr, quarv::db::Connection* conexao = nullptr);

    QString tipo;

    // Empties the list and fills it for `tipo`; the first row becomes current.
    void preencher();

protected:
    void showEvent(QShowEvent* e) override;
};
