/*
 * Builds the certificate configuration window and passes what the user typed on to the data module
 * FDM. The two radio pairs drive AjustarLayout, which shows the groups that belong to the choice
 * and empties fields the choice rules out, so values from an abandoned option do not reach the
 * save. btnSalvarClick copies the fields into FDM's parameter list, has FDM validate them and only
 * then has it write the ini file. The list outlives a single click, so the password is blanked in
 * it again after a refused check, a successful save or an AppError.
 */
#include "colare/ui/frmconfiguracaocertificadodigital.h"

#include "app/apperror.h"
#include "app/mensagens.h"
#include "colare/configuracao/colareini.h"
#include "colare/ui/campoarquivo.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using quarv::colare::campoArquivo;

TFrmConfiguracaoCertificadoDigital::TFrmConfiguracaoCertificadoDigital(QWidget* parent, QString caminhoColareIni)
    : TFrmBaseQUARV(parent), m_caminhoIni(std::move(caminhoColareIni))
{
    setWindowTitle(QStringLiteral("Configuração certificado digital"));
    // CustomizeWindowHint with only the title hint asks for no system menu or close button, so
    // "Fechar" in the footer is the button for leaving the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);

    auto* tipo = new QGroupBox(QStringLiteral("Selecione o tipo de certificado que será usado"), this);
    auto* lt = new QHBoxLayout(tipo);
    // Radio buttons exclude each other among siblings with the same parent. A1/A3 sit in this
    // group box and Automática/Manual in another, which keeps the two choices independent; giving
    // all four one parent would allow a single checked button.
    rbA1 = new QRadioButton(QStringLiteral("A1"), tipo);
    rbA3 = new QRadioButton(QStringLiteral("A3"), tipo);
    rbA1->setChecked(true);
    lt->addWidget(rbA1);
    lt->addWidget(rbA3);
    layout->addWidget(tipo);

    gpbCertificadoA1 = new QGroupBox(QStringLiteral("Certificado A1"), this);
    auto* la1 = new QVBoxLayout(gpbCertificadoA1);
    auto* geracao = new QGroupBox(QStringLiteral("Geração dos arquivos do certificado"), gpbCertificadoA1);
    auto* lg = new QHBoxLayout(geracao);
    rbAutomatica = new QRadioButton(QStringLiteral("Automática"), geracao);
    rbManual = new QRadioButton(QStringLiteral("Manual"), geracao);
    rbAutomatica->setChecked(true);
    lg->addWidget(rbAutomatica);
    lg->addWidget(rbManual);
    la1->addWidget(geracao);
    auto* fp = new QFormLayout;
    // edtCertificadoPfx is still null here: campoArquivo creates the line edit and hands it back
    // through that argument. The other file fields below are filled the same way, so nothing may
    // use them before their row is added.
    fp->addRow(QStringLiteral("Arquivo PFX do certificado"),
               campoArquivo(gpbCertificadoA1, edtCertificadoPfx, "edtCertificadoPfx", QStringLiteral("Arquivo PFX (*.pfx)")));
    auto* senha = new QWidget(gpbCertificadoA1);
    auto* ls = new QHBoxLayout(senha);
    ls->setContentsMargins(0, 0, 0, 0);
    edtSenhaCertificado = new QLineEdit(senha);
    edtSenhaCertificado->setObjectName(QStringLiteral("edtSenhaCertificado"));
    edtSenhaCertificado->setEchoMode(QLineEdit::Password);
    btnVisualizarSenha = new QPushButton(QStringLiteral("Ver"), senha);
    btnVisualizarSenha->setObjectName(QStringLiteral("btnVisualizarSenha"));
    btnVisualizarSenha->setToolTip(QStringLiteral("Visualizar senha"));
    btnVisualizarSenha->setFixedWidth(64);
    ls->addWidget(edtSenhaCertificado, 1);
    ls->addWidget(btnVisualizarSenha);
    fp->addRow(QStringLiteral("Senha do certificado"), senha);
    la1->addLayout(fp);
    gpbImportacaoManual = new QGroupBox(QStringLiteral("Importação manual dos arquivos"), gpbCertificadoA1);
    auto* fm = new QFormLayout(gpbImportacaoManual);
    fm->addRow(QStringLiteral("Arquivo cert.pem"),
               campoArquivo(gpbImportacaoManual, edtArquivoCertPem, "edtArquivoCertPem", QStringLiteral("Arquivo PEM (*.pem)")));
    fm->addRow(QStringLiteral("Arquivo cert_nokeys.pem"),
               campoArquivo(gpbImportacaoManual, edtArquivoCertNoKeysPem, "edtArquivoCertNoKeysPem",
                            QStringLiteral("Arquivo PEM (*.pem)")));
    fm->addRow(QStringLiteral("Arquivo server.key"),
               campoArquivo(gpbImportacaoManual, edtArquivoServerKey, "edtArquivoServerKey", QStringLiteral("Arquivo Key (*.key)")));
    la1->addWidget(gpbImportacaoManual);
    layout->addWidget(gpbCertificadoA1);

    gpbToken = new QGroupBox(QStringLiteral("Certificado A3 (token ou cartão)"), this);
    auto* ft = new QFormLayout(gpbToken);
    ft->addRow(QStringLiteral("Módulo PKCS#11"),
               campoArquivo(gpbToken, edtModuloPkcs11, "edtModuloPkcs11", QStringLiteral("Módulo PKCS#11 (*.so *.dll)")));
    edtTokenPkcs11 = new QLineEdit(gpbToken);
    ft->addRow(QStringLiteral("Nome do token"), edtTokenPkcs11);
    edtIdChavePkcs11 = new QLineEdit(gpbToken);
    ft->addRow(QStringLiteral("Id do certificado"), edtIdChavePkcs11);
    layout->addWidget(gpbToken);
    layout->addStretch();

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(salvar);
    rodape->addWidget(fechar);
    layout->addLayout(rodape);

    // Connected only now because AjustarLayout touches widgets of all the groups; the setChecked
    // calls above would otherwise have run it on null pointers. One click toggles two buttons, so
    // it runs twice, which is harmless since it works from the current state alone.
    for (QRadioButton* rb : {rbA1, rbA3, rbAutomatica, rbManual})
        connect(rb, &QRadioButton::toggled, this, [this](bool) { AjustarLayout(); });
    connect(btnVisualizarSenha, &QPushButton::clicked, this, &TFrmConfiguracaoCertificadoDigital::VisualizarSenha);
    connect(salvar, &QPushButton::clicked, this, &TFrmConfiguracaoCertificadoDigital::btnSalvarClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    resize(478, 576);
    // The initial choices were made before the signals were connected, so the layout is brought in
    // line with them by hand.
    AjustarLayout();
}

// Derives the visible groups from the radio buttons. The manual import group needs both A1 and
// Manual: with A3 chosen it stays hidden even if Manual is still checked from before.
void TFrmConfiguracaoCertificadoDigital::AjustarLayout()
{
    const bool a1 = rbA1->isChecked();
    gpbCertificadoA1->setVisible(a1);
    gpbToken->setVisible(!a1);
    gpbImportacaoManual->setVisible(a1 && rbManual->isChecked());
    // isVisible is also false while the window itself is not on screen, so the call at the end of
    // the constructor takes this branch too; the fields are empty at that point.
    if (!gpbImportacaoManual->isVisible()) {
        edtArquivoCertPem->clear();
        edtArquivoCertNoKeysPem->clear();
        edtArquivoServerKey->clear();
    }
    // Leaving A1 forgets the password and puts the field back to masked, with the button text to
    // match, so a later return to A1 does not start with a readable password field.
    if (!a1) {
        edtCertificadoPfx->clear();
        edtSenhaCertificado->clear();
        edtSenhaCertificado->setEchoMode(QLineEdit::Password);
        btnVisualizarSenha->setText(QStringLiteral("Ver"));
        btnVisualizarSenha->setToolTip(QStringLiteral("Visualizar senha"));
    }
}

void TFrmConfiguracaoCertificadoDigital::VisualizarSenha()
{
    // The echo mode itself is the state; there is no separate flag that could disagree with it.
    // Masked now means the click reveals.
    const bool mostrar = edtSenhaCertificado->echoMode() == QLineEdit::Password;
    edtSenhaCertificado->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
    btnVisualizarSenha->setText(mostrar ? QStringLiteral("Ocultar") : QStringLiteral("Ver"));
    btnVisualizarSenha->setToolTip(mostrar ? QStringLiteral("Esconder senha") : QStringLiteral("Visualizar senha"));
}

void TFrmConfiguracaoCertificadoDigital::btnSalvarClick()
{
    // A reference, so the additions below go into FDM's own list, which ValidarCampos and Salvar
    // can then work from.
    IParametros& p = FDM.GetParametros();
    p.Add(QStringLiteral("CertificadoPfx"), edtCertificadoPfx->text())
        .Add(QStringLiteral("SenhaCertificado"), edtSenhaCertificado->text())
        .Add(QStringLiteral("ArquivoCertPem"), edtArquivoCertPem->text())
        .Add(QStringLiteral("ArquivoCertNoKeysPem"), edtArquivoCertNoKeysPem->text())
        .Add(QStringLiteral("ArquivoServerKey"), edtArquivoServerKey->text())
        .Add(QStringLiteral("ModuloPkcs11"), edtModuloPkcs11->text())
        .Add(QStringLiteral("TokenPkcs11"), edtTokenPkcs11->text())
        .Add(QStringLiteral("IdChavePkcs11"), edtIdChavePkcs11->text());
    // The choices travel as numbers: A1 is 0 and A3 is 1, Automática is 0 and Manual is 1. A1 with
    // files given by hand is therefore tipo 0, geracao 1.
    const int tipo = rbA1->isChecked() ? 0 : 1;
    const int geracao = rbAutomatica->isChecked() ? 0 : 1;
    QStringList erros;
    const bool ok = FDM.ValidarCampos(tipo, geracao, erros);
    // The password leaves the parameter list once checked.
    if (!ok) {
        p.Add(QStringLiteral("SenhaCertificado"), QString());
        TMensagensFactory::Erro(QStringLiteral("Erros: \r\n\r\n") + erros.join(QStringLiteral("\r\n")));
        return;
    }
    try {
        // The default path is worked out at the moment of saving and inside the try, so an
        // AppError raised while finding it is reported like a failed save.
        const QString ini = m_caminhoIni.isEmpty() ? quarv::colare::ColareIni::caminhoPadrao() : m_caminhoIni;
        FDM.Salvar(tipo, geracao, ini);
        // Blanked only after Salvar has returned, so the password is still in the list while the
        // configuration is being written.
        p.Add(QStringLiteral("SenhaCertificado"), QString());
        TMensagensFactory::Info(QStringLiteral("Configurações salvas com sucesso!"));
    } catch (const quarv::AppError& e) {
        p.Add(QStringLiteral("SenhaCertificado"), QString());
        TMensagensFactory::Erro(QStringLiteral("Ocorreu algum problema e as configurações não foram salvas. ") + e.message());
    }
}
