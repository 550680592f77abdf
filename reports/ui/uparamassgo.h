#pragma once
// "Cadastro de Parametros": the signatures of the annex reports (the row
// ID = 1 of PARAMRELATORIO, through DMParamAssGO, which must exist).
// "Ok" saves and closes; a refused save keeps the window open with what was
// typed. "Cancela" drops the edit and closes. Esc is "Cancela" while the
// fields hold what was read; once something was typed it does nothing, so
// that no typed value is thrown away by a key.

#include "app/ui/frmbasequarv.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFrmParamAssGO : public TFrmBaseQUARV {
    Q_OBJECT
public:
    explicit TFrmParamAssGO(QWidget* parent = nullptr);

    QLineEdit* edCargo[3] = {};
    QLineEdit* edNome[3] = {};
    QLineEdit* edCpf[3] = {};
    QCheckBox* ckAssinar = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancela = nullptr;

public slots:
    void btnOkClick();
    void btnCancelaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void carregar();
    void gravarNoRegistro();
    // The fields' contents, to tell whether something was typed.
    QStringList conteudo() const;

    QStringList m_lido;
};

extern TFrmParamAssGO* FrmParamAssGO;
