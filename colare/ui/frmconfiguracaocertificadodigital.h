#pragma once
// The new certificate configuration window (developer mode): the A1 PFX and
// its password, or PEM files given by hand, or an A3 token; "Salvar" checks
// everything and stores the checked configuration in COLARE.ini.

#include "app/ui/frmbasequarv.h"
#include "colare/configuracao/dmconfiguracaocertificadodigital.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrmConfiguracaoCertificadoDigital : public TFrmBaseQUARV {
    Q_OBJECT
public:
    explicit TFrmConfiguracaoCertificadoDigital(QWidget* parent = nullptr, QString caminhoColareIni = {});

    QRadioButton* rbA1 = nullptr;
    QRadioButton* rbA3 = nullptr;
    QRadioButton* rbAutomatica = nullptr;
    QRadioButton* rbManual = nullptr;
    QGroupBox* gpbCertificadoA1 = nullptr;
    QGroupBox* gpbImportacaoManual = nullptr;
    QGroupBox* gpbToken = nullptr;
    QLineEdit* edtCertificadoPfx = nullptr;
    QLineEdit* edtSenhaCertificado = nullptr;
    QPushButton* btnVisualizarSenha = nullptr;
    QLineEdit* edtArquivoCertPem = nullptr;
    QLineEdit* edtArquivoCertNoKeysPem = nullptr;
    QLineEdit* edtArquivoServerKey = nullptr;
    QLineEdit* edtModuloPkcs11 = nullptr;
    QLineEdit* edtTokenPkcs11 = nullptr;
    QLineEdit* edtIdChavePkcs11 = nullptr;

    void btnSalvarClick();
    void AjustarLayout();
    void VisualizarSenha();

private:
    TDMConfiguracaoCertificadoDigital FDM;
    QString m_caminhoIni;
};
