/*
 * Declares the form's inputs and the hooks it overrides from the base registration form, which
 * supplies the common behaviour.
 */
#pragma once
// "   DADOS COMPLEMENTARES LRF": the fiscal-responsibility complements of an
// entity, executing unit and month (QUARV_DCL through DM->CdsDCL).

#include "registrations/ui/frmcadastrobase.h"

class TFrmDCL : public TFrmCadastroBase {
    Q_OBJECT
public:
    explicit TFrmDCL(QWidget* parent = nullptr);

    // Null until the constructor creates the widgets; the checks and searches then work directly
    // on these pointers.
    QLineEdit* edtEmpresa = nullptr;
    QLineEdit* edtPoder = nullptr;
    QLineEdit* edtOrgao = nullptr;
    QLineEdit* edtUnidade = nullptr;
    QComboBox* cbMes = nullptr;
    // The six money inputs, listed in the order in which they are checked.
    QLineEdit* edtConcGarantia = nullptr;
    QLineEdit* edtRecPrivat = nullptr;
    QLineEdit* edtIncContrib = nullptr;
    QLineEdit* edtIncConcInst = nullptr;
    QLineEdit* edtRpnIncContr = nullptr;
    QLineEdit* edtRpnIncInst = nullptr;

    void PesquisarEntidade();
    void PesquisarUnidade();

protected:
    QWidget* campoInicial() const override;
    bool verificar() override;
    bool reabrirAposGravar() const override { return false; }
};
