/*
 * Edits the certificate settings of COLARE.ini, for an A1 file or an A3 token, and can turn a PFX
 * into PEM files. Each showing loads the file into the fields through Carregar(), and Salvar()
 * reads it again, replaces these settings and writes it back. GerarArquivos() only converts and
 * fills in the A1 fields; the new paths reach the settings file when the user saves. The selected
 * radio button decides the stored type and, through tipoAlterado(), which group can be edited.
 */
#include "colare/ui/frmcertificadodigital.h"

#include "app/apperror.h"
#include "app/uiservices.h"
#include "colare/configuracao/colareini.h"
#include "colare/ui/campoarquivo.h"
#include "colare/transporte/convertecertificado.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace quarv;
using namespace quarv::colare;

// An empty caminhoColareIni means the default settings file. Of config, this window uses only the
// conversion folder, and desenvolvimento decides whether the PEM page is offered as a tab.
TFrmCertificadoDigital::TFrmCertificadoDigital(QWidget* parent, QString caminhoColareIni, ConfiguracaoColare config,
                                               bool desenvolvimento)
    : TFrmBaseQUARV(parent), m_caminhoIni(std::move(caminhoColareIni)), m_config(std::move(config))
{
    setWindowTitle(QStringLiteral("KWEN 8.0 - Configuração do certificado digital - COLARE - QUARV"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("   CERTIFICADO DIGITAL"), this);
    titulo->setStyleSheet(QStringLiteral("background-color: #0b5563; color: white; font-weight: bold; font-size: 14pt; padding: 8px;"));
    layout->addWidget(titulo);
    pgcCertificado = new QTabWidget(this);
    layout->addWidget(pgcCertificado, 1);

    // Created without a parent because addTab() below hands it to the tab widget. Its tab must
    // stay at index 0, which Salvar() tests and GerarArquivos() selects.
    auto* paginaCaminhos = new QWidget;
    auto* lc = new QVBoxLayout(paginaCaminhos);
    auto* grupoTipo = new QGroupBox(QStringLiteral("Selecione o tipo de certificado que será usado"), paginaCaminhos);
    auto* lt = new QHBoxLayout(grupoTipo);
    rbA1 = new QRadioButton(QStringLiteral("A1"), grupoTipo);
    rbA3 = new QRadioButton(QStringLiteral("A3"), grupoTipo);
    lt->addWidget(rbA1);
    lt->addWidget(rbA3);
    // idClicked is sent for clicks by the user and not for setChecked(), so code that selects a
    // type must call tipoAlterado() itself, as Carregar() and GerarArquivos() do.
    auto* tipos = new QButtonGroup(this);
    tipos->addButton(rbA1, 0);
    tipos->addButton(rbA3, 1);
    lc->addWidget(grupoTipo);

    m_grupoA1 = new QGroupBox(QStringLiteral("Certificado A1"), paginaCaminhos);
    auto* f1 = new QFormLayout(m_grupoA1);
    f1->addRow(QStringLiteral("Arquivo PFX do certificado"),
               campoArquivo(m_grupoA1, edtPfx, "edtPfx", QStringLiteral("Certificado Digital (*.pfx *.p12)")));
    f1->addRow(new QLabel(QStringLiteral("ou os arquivos PEM:"), m_grupoA1));
    f1->addRow(QStringLiteral("Arquivo cert.pem"), campoArquivo(m_grupoA1, edtCert, "edtCert", QStringLiteral("Arquivo PEM (*.pem)")));
    f1->addRow(QStringLiteral("Arquivo cert_nokeys.pem"),
               campoArquivo(m_grupoA1, edtNokeys, "edtNokeys", QStringLiteral("Arquivo PEM (*.pem)")));
    f1->addRow(QStringLiteral("Arquivo Server.key"), campoArquivo(m_grupoA1, edtKey, "edtKey", QStringLiteral("Arquivo Key (*.key *.pem)")));
    lc->addWidget(m_grupoA1);

    m_grupoA3 = new QGroupBox(QStringLiteral("Certificado A3 (token ou cartão)"), paginaCaminhos);
    auto* f3 = new QFormLayout(m_grupoA3);
    f3->addRow(QStringLiteral("Módulo PKCS#11"),
               campoArquivo(m_grupoA3, edtModulo, "edtModulo", QStringLiteral("Módulo PKCS#11 (*.so *.dll)")));
    edtToken = new QLineEdit(m_grupoA3);
    edtToken->setObjectName(QStringLiteral("edtToken"));
    edtToken->setPlaceholderText(QStringLiteral("em branco: o primeiro token encontrado"));
    f3->addRow(QStringLiteral("Nome do token"), edtToken);
    edtIdChave = new QLineEdit(m_grupoA3);
    edtIdChave->setObjectName(QStringLiteral("edtIdChave"));
    edtIdChave->setPlaceholderText(QStringLiteral("em branco: escolhido na lista a cada execução"));
    f3->addRow(QStringLiteral("Id do certificado"), edtIdChave);
    lc->addWidget(m_grupoA3);
    lc->addStretch();
    pgcCertificado->addTab(paginaCaminhos, QStringLiteral("Caminho dos arquivos do certificado"));

    tsDesenvolvedor = new QWidget;
    auto* ld = new QFormLayout(tsDesenvolvedor);
    ld->addRow(QStringLiteral("Caminho do certificado"),
               campoArquivo(tsDesenvolvedor, edtCaminho, "edtCaminho", QStringLiteral("Certificado Digital (*.pfx)")));
    auto* senha = new QWidget(tsDesenvolvedor);
    auto* ls = new QHBoxLayout(senha);
    ls->setContentsMargins(0, 0, 0, 0);
    edtSenha = new QLineEdit(senha);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    btnVerSenha = new QPushButton(QStringLiteral("Ver senha"), senha);
    ls->addWidget(edtSenha, 1);
    ls->addWidget(btnVerSenha);
    ld->addRow(QStringLiteral("Senha"), senha);
    auto* gerar = new QPushButton(QStringLiteral("Gerar Arquivos"), tsDesenvolvedor);
    gerar->setObjectName(QStringLiteral("btnGerarArquivos"));
    ld->addRow(QString(), gerar);
    ld->addRow(new QLabel(QStringLiteral("A chave privada é gravada protegida pela senha do certificado."), tsDesenvolvedor));
    // The page is built in either case, so its field pointers stay valid. When it is not added as
    // a tab it becomes a hidden child of the window, which then owns and deletes it.
    if (desenvolvimento)
        pgcCertificado->addTab(tsDesenvolvedor, QStringLiteral("Gerar arquivos PEM"));
    else
        tsDesenvolvedor->setParent(this), tsDesenvolvedor->hide();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(salvar);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);

    connect(tipos, &QButtonGroup::idClicked, this, [this](int) { tipoAlterado(); });
    connect(salvar, &QPushButton::clicked, this, &TFrmCertificadoDigital::Salvar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(btnVerSenha, &QPushButton::clicked, this, &TFrmCertificadoDigital::VerSenha);
    connect(gerar, &QPushButton::clicked, this, &TFrmCertificadoDigital::GerarArquivos);
    resize(560, desenvolvimento ? 520 : 500);
}

QString TFrmCertificadoDigital::caminhoIni() const
{
    // Worked out at each call, so reading, writing and the default conversion folder all follow
    // the same rule.
    return m_caminhoIni.isEmpty() ? ColareIni::caminhoPadrao() : m_caminhoIni;
}

void TFrmCertificadoDigital::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    // Loading on show and not in the constructor makes a window that is reused start from the
    // file's current content.
    Carregar();
}

void TFrmCertificadoDigital::Carregar()
{
    // If reading fails the error is shown and ini keeps its default values, so the fields are
    // still filled, from those defaults.
    ColareIni ini;
    try {
        ini = ColareIni::ler(caminhoIni());
    } catch (const AppError& e) {
        quarv::ui().showMessage(MessageKind::Error, QStringLiteral("Atenção!"), e.message());
    }
    // A missing TIPO is A1, as the transport reads it.
    (ini.ehA3() ? rbA3 : rbA1)->setChecked(true);
    edtPfx->setText(ini.pfxFile);
    // The names cross over: certFile belongs to the edtNokeys field and rootCertFile to edtCert.
    // Salvar() uses the same pairs, so a change here must be made there too.
    edtNokeys->setText(ini.certFile);
    edtKey->setText(ini.keyFile);
    edtCert->setText(ini.rootCertFile);
    edtModulo->setText(ini.moduloPkcs11);
    edtToken->setText(ini.tokenPkcs11);
    edtIdChave->setText(ini.idChavePkcs11);
    tipoAlterado();
}

void TFrmCertificadoDigital::tipoAlterado()
{
    // The other group is only disabled. Its text stays and is saved as well, so switching between
    // A1 and A3 does not lose the paths of either.
    m_grupoA1->setEnabled(rbA1->isChecked());
    m_grupoA3->setEnabled(rbA3->isChecked());
}

void TFrmCertificadoDigital::Salvar()
{
    // Saves only from the first page; on the PEM page the button does nothing and gives no
    // message.
    if (pgcCertificado->currentIndex() != 0)
        return;
    try {
        // The file is read again so that settings this window does not show are carried over into
        // the write. If it cannot be read, the exception ends the save before anything is written.
        ColareIni ini = ColareIni::ler(caminhoIni());
        ini.tipo = rbA1->isChecked() ? QStringLiteral("A1") : QStringLiteral("A3");
        ini.pfxFile = edtPfx->text().trimmed();
        ini.certFile = edtNokeys->text().trimmed();
        ini.keyFile = edtKey->text().trimmed();
        ini.rootCertFile = edtCert->text().trimmed();
        ini.moduloPkcs11 = edtModulo->text().trimmed();
        ini.tokenPkcs11 = edtToken->text().trimmed();
        // idHex() produces upper-case digits, so an id typed as "0a1f" is stored as "0A1F" and
        // matches that form.
        ini.idChavePkcs11 = edtIdChave->text().trimmed().toUpper();
        // gravar() reports failure by its result; turning that into an AppError sends it to the
        // same message as a failed read.
        if (!ini.gravar(caminhoIni()))
            throw AppError(QStringLiteral("não foi possível gravar o arquivo \"%1\".").arg(caminhoIni()));
        quarv::ui().showMessage(MessageKind::Info, QStringLiteral("Salvo!"), QStringLiteral("Configurações salvas com sucesso!"));
    } catch (const AppError& e) {
        quarv::ui().showMessage(MessageKind::Error, QStringLiteral("Atenção!"),
                                QStringLiteral("Ocorreu algum problema e as configurações não foram salvas. ") + e.message());
    }
}

void TFrmCertificadoDigital::VerSenha()
{
    // The button's caption is the only record of whether the password is visible, so its text must
    // stay identical here, in the constructor and in the else branch.
    if (btnVerSenha->text() == QLatin1String("Ver senha")) {
        btnVerSenha->setText(QStringLiteral("Esconder senha"));
        edtSenha->setEchoMode(QLineEdit::Normal);
    } else {
        btnVerSenha->setText(QStringLiteral("Ver senha"));
        edtSenha->setEchoMode(QLineEdit::Password);
    }
}

void TFrmCertificadoDigital::GerarArquivos()
{
    // Without a configured conversion folder, the PEM files go to the folder of the settings file.
    const QString destino = m_config.pastaConversao.isEmpty() ? QFileInfo(caminhoIni()).absolutePath() : m_config.pastaConversao;
    try {
        TConverteCertificado conversor(edtCaminho->text().trimmed(), edtSenha->text().toUtf8(), destino);
        // The fields are touched only after the conversion returns, so when it throws an AppError
        // the previous paths, the type and the typed password all remain.
        const TConverteCertificado::Arquivos a = conversor.ToCertPem();
        edtCert->setText(a.certPem);
        edtNokeys->setText(a.certNoKeysPem);
        edtKey->setText(a.chave);
        // With the PFX path emptied and A1 selected, the generated PEM files are the only A1
        // source that the next save stores.
        edtPfx->clear();
        rbA1->setChecked(true);
        tipoAlterado();
        // The password is not needed after the conversion, so it does not stay in the field.
        edtSenha->clear();
        // Returns to the page with the new paths, which is also the page from which "Salvar"
        // works.
        pgcCertificado->setCurrentIndex(0);
        quarv::ui().showMessage(MessageKind::Info, QStringLiteral("Atenção"),
                                QStringLiteral("Arquivos gerados em \"%1\". A chave privada foi gravada protegida pela "
                                               "senha do certificado. Clique em Salvar para usá-los.")
                                    .arg(destino));
    } catch (const AppError& e) {
        quarv::ui().showMessage(MessageKind::Error, QStringLiteral("Atenção"), e.message());
    }
}
