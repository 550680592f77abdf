#pragma once
// The certificate window: which certificate the COLARE transport presents
// (A1 from a PFX or PEM files, A3 from a token) written to COLARE.ini, and in
// developer mode a page that turns a PFX into PEM files in-process.

#include "app/ui/frmbasequarv.h"
#include "colare/configuracao/configuracaocolare.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;

class TFrmCertificadoDigital : public TFrmBaseQUARV {
    Q_OBJECT
public:
    // `caminhoColareIni` empty: COLARE.ini of the open exercise.
    explicit TFrmCertificadoDigital(QWidget* parent = nullptr, QString caminhoColareIni = {},
                                    quarv::colare::ConfiguracaoColare config = quarv::colare::ConfiguracaoColare::carregar(),
                                    bool desenvolvimento = false);

    QTabWidget* pgcCertificado = nullptr;
    QRadioButton* rbA1 = nullptr;
    QRadioButton* rbA3 = nullptr;
    QLineEdit* edtPfx = nullptr;     // PFXFILE
    QLineEdit* edtCert = nullptr;    // ROOTCERTFILE
    QLineEdit* edtNokeys = nullptr;  // CERTFILE
    QLineEdit* edtKey = nullptr;     // KEYFILE
    QLineEdit* edtModulo = nullptr;  // [PKCS11] MODULO
    QLineEdit* edtToken = nullptr;   // [PKCS11] TOKEN
    QLineEdit* edtIdChave = nullptr; // [PKCS11] ID_CHAVE
    QLineEdit* edtCaminho = nullptr; // developer page: the PFX to convert
    QLineEdit* edtSenha = nullptr;
    QPushButton* btnVerSenha = nullptr;
    QWidget* tsDesenvolvedor = nullptr;

    void Salvar();
    void GerarArquivos();
    void VerSenha();
    // Reads COLARE.ini into the fields (on showing).
    void Carregar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void tipoAlterado();
    QString caminhoIni() const;
    QString m_caminhoIni;
    quarv::colare::ConfiguracaoColare m_config;
    QGroupBox* m_grupoA1 = nullptr;
    QGroupBox* m_grupoA3 = nullptr;
};
