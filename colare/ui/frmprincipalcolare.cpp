/*
 * Builds the COLARE work area, a banner over a side bar and a content panel, plus the menus that
 * lead to its dialogs and web pages. The send window is embedded in the panel through
 * FGerenciadorForm, while the dialogs run modally. Handlers that create windows or need the
 * transport go through protegido, so a std::exception becomes an error display instead of escaping
 * into Qt's event loop. The command-line arguments kept at construction are handed on to the send
 * window and to the development-mode checks. registrarJanelasColare supplies the factory that
 * creates this window.
 */
#include "colare/ui/frmprincipalcolare.h"

#include "app/apperror.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "app/ui/molduras.h"
#include "app/ui/registroformularios.h"
#include "colare/configuracao/configuracaocolare.h"
#include "colare/transporte/tdmcolare.h"
#include "colare/ui/frmanexaempenho.h"
#include "colare/ui/frmcertificadodigital.h"
#include "colare/ui/frmconfiguracaocertificadodigital.h"
#include "colare/ui/frmcorrelacionaunimedida.h"
#include "colare/ui/frmenviocolare.h"
#include "colare/ui/frmtiposdocumento.h"
#include "colare/ui/frmverrepresentacoescolare.h"
#include "colare/ui/janelascolareqt.h"
#include "colare/ui/paginascolare.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace quarv;

// Set as the last step of the constructor and cleared by the destructor, so it is null while no
// work area exists.
TFrmPrincipalColare* FrmPrincipalColare = nullptr;

namespace {

// The certificate and document-type windows, made once with this window as owner.
QPointer<TFrmCertificadoDigital> g_certificado;
// A QPointer turns null by itself when its window is destroyed, so a stale pointer to a dialog
// that died with its owner is never reused.
QPointer<TFrmConfiguracaoCertificadoDigital> g_certificadoNovo;

// Runs f at once. If f throws, the rest of f is skipped and control returns normally to the
// caller: when a dialog's constructor fails, the exec() after it is not reached and the menu stays
// usable.
template <class F>
void protegido(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
    }
}

}  // namespace

// Returns a reference to one shared function object, so assigning through it changes the opener
// for every window in the process, not just for one instance.
std::function<bool(const QUrl&)>& TFrmPrincipalColare::abridorUrl()
{
    static std::function<bool(const QUrl&)> f = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return f;
}

// The order matters towards the end: pnContent must exist before FGerenciadorForm receives it, and
// the button before its signal is connected.
TFrmPrincipalColare::TFrmPrincipalColare(QWidget* parent, QStringList argumentos)
    : QMainWindow(parent), m_argumentos(std::move(argumentos))
{
    setObjectName(QStringLiteral("FrmPrincipalColare"));
    setWindowTitle(QStringLiteral("Transmissor Colare"));
    // Shown maximised; restored, it still fits the screen.
    quarv::janelas::dimensionar(this, QSize(1280, 800));

    auto* central = new QWidget(this);
    auto* raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* banner = new QLabel(QStringLiteral("COLARE  ·  Transmissão de documentos ao Tribunal"), central);
    banner->setObjectName(QStringLiteral("pnlBanner"));
    banner->setFixedHeight(56);
    banner->setContentsMargins(16, 0, 0, 0);
    banner->setStyleSheet(QStringLiteral(
        "QLabel#pnlBanner { color: white; font-size: 16pt; font-weight: bold;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #00808a, stop:1 #10303a); }"));
    raiz->addWidget(banner);

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    RzGroupBar1 = new QToolBox(central);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setFixedWidth(150);
    RzGroupBar1->setStyleSheet(QStringLiteral(
        "QToolBox#RzGroupBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #008080, stop:1 #000000); }"
        "QToolBox#RzGroupBar1 QToolButton { color: white; background: transparent; border: none; padding: 6px; }"
        "QToolBox#RzGroupBar1 QToolButton:hover { background: rgba(255,255,255,40); }"
        "QToolBox#RzGroupBar1 > QWidget { background: transparent; }"));
    // Created without a parent because addItem below hands the page over to the tool box.
    auto* grupo = new QWidget;
    grupo->setObjectName(QStringLiteral("grupoTransmissao"));
    grupo->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the gradient on the page itself; a rule without a selector
    // would also apply to the button inside it.
    grupo->setStyleSheet(QStringLiteral(
        "QWidget#grupoTransmissao { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #008080, stop:1 #000000); }"));
    auto* lg = new QVBoxLayout(grupo);
    btnTransmitir = new QToolButton(grupo);
    btnTransmitir->setObjectName(QStringLiteral("btnTransmitir"));
    btnTransmitir->setText(QStringLiteral("Transmitir"));
    btnTransmitir->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnTransmitir->setIconSize(QSize(32, 32));
    btnTransmitir->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnTransmitir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lg->addWidget(btnTransmitir);
    lg->addStretch(1);
    // QToolBox wraps each page in a scroll area of its own, which exists only after this call. The
    // search below must therefore follow it, and a page added later would keep its default scroll
    // bars and frame.
    RzGroupBar1->addItem(grupo, QStringLiteral("Transmissão"));
    // The bar's page holds one button: it never scrolls.
    for (QScrollArea* area : RzGroupBar1->findChildren<QScrollArea*>()) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFrameShape(QFrame::NoFrame);
    }
    corpo->addWidget(RzGroupBar1);

    pnContent = new QWidget(central);
    pnContent->setObjectName(QStringLiteral("pnContent"));
    auto* lc = new QVBoxLayout(pnContent);
    lc->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the panel all the width left beside the fixed 150-pixel bar: at 1280 pixels,
    // about 1130.
    corpo->addWidget(pnContent, 1);
    raiz->addLayout(corpo, 1);
    setCentralWidget(central);

    FGerenciadorForm = new TGerenciaForm(this, pnContent);
    montarMenu();
    connect(btnTransmitir, &QToolButton::clicked, this, &TFrmPrincipalColare::Transmitir);
    FrmPrincipalColare = this;
}

TFrmPrincipalColare::~TFrmPrincipalColare()
{
    // Clears the global only when it still points here. If a second window was built after this
    // one, the global already names the second and must survive this destruction.
    if (FrmPrincipalColare == this)
        FrmPrincipalColare = nullptr;
}

// Called once from the constructor, since each call would add another set of menus. The arguments
// are checked for size before position 1 is read, because position 0 is normally the program
// itself.
void TFrmPrincipalColare::montarMenu()
{
    mnuAnexar = menuBar()->addMenu(QStringLiteral("Anexar documentos"));
    actEmpenhos = mnuAnexar->addAction(QStringLiteral("Empenhos"));
    actEmpenhos->setObjectName(QStringLiteral("Empenhos1"));

    mnuConfiguracoes = menuBar()->addMenu(QStringLiteral("Configurações"));
    actCertificadoDigital = mnuConfiguracoes->addAction(QStringLiteral("Certificado Digital"));
    actCertificadoDigital->setObjectName(QStringLiteral("CertificadoDigital1"));
    actCertificadoNovo = mnuConfiguracoes->addAction(QStringLiteral("Certificado Digial Novo"));
    actCertificadoNovo->setObjectName(QStringLiteral("CertificadoDigialNovo1"));
    mnuConfiguracoes->addSeparator();
    actUnidadesMedida = mnuConfiguracoes->addAction(QStringLiteral("Correlacionar unidades de medida"));
    actUnidadesMedida->setObjectName(QStringLiteral("CorrelacionarUnidades1"));
    actTiposDocumento = mnuConfiguracoes->addAction(QStringLiteral("Tipos de documento"));
    actTiposDocumento->setObjectName(QStringLiteral("TiposDocumento1"));

    mnuUtilitarios = menuBar()->addMenu(QStringLiteral("Utilitários"));
    actColareEnvios = mnuUtilitarios->addAction(QStringLiteral("COLARE Envios"));
    actDocumentacao = mnuUtilitarios->addAction(QStringLiteral("Documentação COLARE"));
    mnuUtilitarios->addSeparator();
    actAssinadorTcm = mnuUtilitarios->addAction(QStringLiteral("Download Assinador TCM"));
    actAssinadorSerpro = mnuUtilitarios->addAction(QStringLiteral("Download Assinador SERPRO"));

    // Added straight to the menu bar, so one click triggers it without opening a menu.
    actVerRepresentacoes = menuBar()->addAction(QStringLiteral("Ver Representações"));
    actVerRepresentacoes->setObjectName(QStringLiteral("VerRepresentacoes1"));

    // The new configuration window is a developer tool: "design", exactly.
    actCertificadoNovo->setVisible(m_argumentos.size() > 1 && m_argumentos.at(1) == QLatin1String("design"));

    connect(actEmpenhos, &QAction::triggered, this, [] {
        protegido([] {
            // Created without a parent, so destroying this window does not destroy the dialog; the
            // global keeps it for the next click.
            if (!FrmAnexaEmpenho)
                FrmAnexaEmpenho = new TFrmAnexaEmpenho(nullptr);
            FrmAnexaEmpenho->exec();
        });
    });
    connect(actCertificadoDigital, &QAction::triggered, this, [this] {
        protegido([this] {
            // The configuration and the development mode are read when the dialog is created, not
            // at each opening. As a child of this window it is destroyed with it, and the next
            // work area then builds a new one.
            if (!g_certificado)
                g_certificado = new TFrmCertificadoDigital(this, {}, colare::ConfiguracaoColare::carregar(),
                                                           TDmColare::ModoDesenvolvimento(m_argumentos));
            g_certificado->exec();
        });
    });
    connect(actCertificadoNovo, &QAction::triggered, this, [this] {
        protegido([this] { FGerenciadorForm->AbrirFormModal(g_certificadoNovo); });
    });
    connect(actUnidadesMedida, &QAction::triggered, this, [] {
        protegido([] {
            if (!FrmCorrelacionaUniMedida)
                FrmCorrelacionaUniMedida = new TFrmCorrelacionaUniMedida(nullptr);
            FrmCorrelacionaUniMedida->exec();
        });
    });
    connect(actTiposDocumento, &QAction::triggered, this, [this] {
        protegido([this] {
            if (!FrmTiposDocumento)
                FrmTiposDocumento = new TFrmTiposDocumento(this);
            FrmTiposDocumento->exec();
        });
    });
    // The web page actions pass only a settings key; abrirPagina looks up the address at each
    // click.
    connect(actColareEnvios, &QAction::triggered, this, [this] { abrirPagina(QStringLiteral("URL_COLARE_ENVIOS")); });
    connect(actDocumentacao, &QAction::triggered, this, [this] { abrirPagina(QStringLiteral("URL_DOCUMENTACAO")); });
    connect(actAssinadorTcm, &QAction::triggered, this, [this] { abrirPagina(QStringLiteral("URL_ASSINADOR_TCM")); });
    connect(actAssinadorSerpro, &QAction::triggered, this,
            [this] { abrirPagina(QStringLiteral("URL_ASSINADOR_SERPRO")); });
    connect(actVerRepresentacoes, &QAction::triggered, this, &TFrmPrincipalColare::VerRepresentacoes);
}

void TFrmPrincipalColare::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
}

void TFrmPrincipalColare::keyPressEvent(QKeyEvent* e)
{
    // Only a plain Esc closes: Shift+Esc, for example, goes on to the base class. Accepting the
    // event stops it from propagating to a parent widget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TFrmPrincipalColare::Transmitir()
{
    protegido([this] {
        // A new send window is built when none exists, when the old one was destroyed (the
        // QPointer is then null), or when the manager's last opened form is a different one.
        // Otherwise the same window is passed to AbrirFormMDI again and keeps its state.
        if (!m_envio || m_envio.data() != FGerenciadorForm->UltimoFormAberto()) {
            m_envio = new TFrmEnvioColare(nullptr, m_argumentos);
            // Embedded, the send window's caption is not seen: the test
            // environment is told in this window's caption instead.
            auto titulo = [this](const QString& envio) {
                setWindowTitle(envio.endsWith(QLatin1String(" - AMBIENTE DE TESTE"))
                                   ? QStringLiteral("Transmissor Colare - AMBIENTE DE TESTE")
                                   : QStringLiteral("Transmissor Colare"));
            };
            // Having this window as context ends the connection if either side is destroyed, so
            // the lambda never runs on a dead this.
            connect(m_envio.data(), &QWidget::windowTitleChanged, this, titulo);
            // The title set during the send window's construction was emitted before the
            // connection existed, so it is applied once by hand. A title ending in " - AMBIENTE DE
            // TESTE" marks this caption; any other restores the plain one.
            titulo(m_envio->windowTitle());
        }
        FGerenciadorForm->AbrirFormMDI(m_envio.data());
    });
}

// Null before the first Transmitir and again once the send window has been destroyed.
TFrmEnvioColare* TFrmPrincipalColare::janelaEnvio() const { return m_envio.data(); }

void TFrmPrincipalColare::VerRepresentacoes()
{
    protegido([this] {
        // Must come first, because the lines below dereference DmColare. If it throws, protegido
        // shows the error and the representations are not opened.
        GarantirTransporteColare();
        m_urlRepresentacoes = (TDmColare::ModoDesenvolvimento(m_argumentos)
                                   ? DmColare->configuracao().urlPassaporteTeste
                                   : DmColare->configuracao().urlPassaporte) +
                              QStringLiteral("/passaporte/api/auth/representacoes");
        VerRepresentacoesColare(this, *DmColare, m_argumentos);
    });
}

// A blank address ends in a warning naming the full settings key, and the opener is not called.
void TFrmPrincipalColare::abrirPagina(const QString& chave)
{
    const QString url = colare::EnderecoPaginaColare(chave);
    if (url.isEmpty()) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("O endereço desta página não está configurado. Informe a chave ") +
                             colare::ConfiguracaoColare::chave(chave) + QLatin1Char('.'));
        return;
    }
    // With the default opener, true means only that the desktop accepted the request, not that the
    // page loaded.
    if (!abridorUrl()(QUrl(url)))
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("Não foi possível abrir o navegador padrão no endereço:\r\n") + url);
}

// Registers a factory only; no window is built until the registry calls it with the owner to use
// as parent.
void registrarJanelasColare()
{
    InstalarJanelasColare();
    TRegistroFormularios::registrar(QStringLiteral("SpeedButton4"), ModoAbertura::Unico, [](QWidget* dono) -> QWidget* {
        auto* w = new TFrmPrincipalColare(dono);
        // Adds the maximised flag to the current state before the window is shown, leaving other
        // state flags as they are.
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        return w;
    });
}
