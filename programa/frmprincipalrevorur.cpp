/*
 * Builds the main window in code and opens the module's other windows from its buttons. The
 * constructor creates the controls, and the first show event runs FormShow, which connects to the
 * database and fills in the exercise and version. A click looks up a factory in
 * TRegistroFormularios under the button's name and shows the result as the single MDI child, as a
 * modal window or, for COLARE, as a window that is kept and reused. The flag m_execucao, switched
 * by a signal from the child, locks some buttons and the closing of the frame while a run lasts.
 */
#include "programa/frmprincipalrevorur.h"

#include "app/tdm.h"
#include "app/uiservices.h"
#include "app/ui/imagens.h"
#include "app/ui/registroformularios.h"
#include "app/ui/statuspanes.h"
#include "platform/db/dberror.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

TFrmPrincipalREVORUR* FrmPrincipalREVORUR = nullptr;

namespace {

constexpr auto kPergunta = "Deseja realmente finalizar o Módulo TCM-GO?";

// 14215660 in the suite's colour numbering (blue, green, red from high to low).
const QColor kFundo(0xEC, 0xE9, 0xD8);

// The selectors match object names (RzPanel1, RzGroupBar1, paginaSICOM and so on) and the dynamic
// property botaoBarra, so a name changed in montarBarraLateral must be changed here too, or that
// rule silently stops applying. The text is converted with fromLatin1, so keep it to plain ASCII.
const char* kEstiloBarra = R"(
QFrame#RzPanel1 { background: #1b2d44; }
QToolBox#RzGroupBar1 { background: #1b2d44; }
QToolBox#RzGroupBar1::tab {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a6ea5, stop:1 #21466f);
    color: white; font-weight: bold; padding-left: 8px; border: 1px solid #14273d; border-radius: 2px;
    min-height: 24px;
}
QToolBox#RzGroupBar1::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f8bc9, stop:1 #2b5a8d); }
QWidget#paginaSICOM, QWidget#paginaCOLARE { background: #f3f6fa; }
QToolButton[botaoBarra="true"] {
    color: #1b2d44; background: transparent; border: 1px solid transparent; border-radius: 3px;
    padding: 4px 6px; text-align: left; font-size: 13px;
}
QToolButton[botaoBarra="true"]:hover { background: #dde8f4; border-color: #9fbadb; }
QToolButton[botaoBarra="true"]:pressed { background: #c5d8ee; }
QToolButton[botaoBarra="true"]:disabled { color: #9aa3ad; }
QFrame#painelFornecedor { background: black; }
QFrame#painelFornecedor QLabel { color: white; }
)";

}  // namespace

void TFrmPrincipalREVORUR::criarRegrasPCASP()
{
    // The rules of the client's state and exercise; errors here reach the
    // application-wide handler.
    DM->criarRegrasPCASP();
}

bool OpcoesPrincipal::modoDesenvolvimentoPedido(const QStringList& argumentos, bool buildDesenvolvimento)
{
    // Element 0 is the program itself, so the size is checked before element 1 is read. The
    // arguments {program, "design"} give true in a developer build; {program, "x", "design"} and
    // {program, "Design"} give false.
    return buildDesenvolvimento && argumentos.size() > 1 && argumentos.at(1) == QLatin1String("design");
}

// The order matters: each montar method creates the panel that the next line adds to a layout, and
// atualizarBotoes dereferences the buttons and the menu actions, so it can run only after the top
// band and the side bar exist. The global pointer is set last, when the window is complete. The
// database is not touched here by the window's own methods; that waits for FormShow.
TFrmPrincipalREVORUR::TFrmPrincipalREVORUR(OpcoesPrincipal opcoes, QWidget* parent)
    : QMainWindow(parent), m_opcoes(std::move(opcoes))
{
    setObjectName(QStringLiteral("FrmPrincipalREVORUR"));
    setWindowTitle(TDM::CaptionForm());
    setWindowIcon(imagens::iconeAplicacao());
    resize(1004, 701 + 24);

    auto* central = new QWidget(this);
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);
    setCentralWidget(central);

    montarTopo();
    vbox->addWidget(Panel2);

    auto* corpo = new QWidget(central);
    auto* hbox = new QHBoxLayout(corpo);
    hbox->setContentsMargins(0, 0, 0, 0);
    hbox->setSpacing(0);
    montarBarraLateral(corpo);
    hbox->addWidget(RzPanel1);

    mdiArea = new QMdiArea(corpo);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(kFundo);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hbox->addWidget(mdiArea, 1);
    vbox->addWidget(corpo, 1);

    montarBarraStatus();
    atualizarBotoes();
    FrmPrincipalREVORUR = this;
}

TFrmPrincipalREVORUR::~TFrmPrincipalREVORUR()
{
    // The global pointer is cleared only if it still names this window, so destroying an older
    // instance does not wipe out the pointer to a newer one.
    if (FrmPrincipalREVORUR == this)
        FrmPrincipalREVORUR = nullptr;
}

void TFrmPrincipalREVORUR::montarTopo()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(89);
    // Without this flag the black Window colour set in the palette below would not be painted by
    // the frame itself.
    Panel2->setAutoFillBackground(true);
    QPalette pal = Panel2->palette();
    pal.setColor(QPalette::Window, Qt::black);
    Panel2->setPalette(pal);

    auto* h = new QHBoxLayout(Panel2);
    h->setContentsMargins(0, 0, 12, 0);
    h->setSpacing(12);

    Image7 = new QLabel(Panel2);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setPixmap(imagens::banner(330, 89));
    Image7->setFixedSize(330, 89);
    h->addWidget(Image7);

    lblExercicioTopo = new QLabel(Panel2);
    lblExercicioTopo->setObjectName(QStringLiteral("lblExercicioTopo"));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(37);
    f.setBold(true);
    f.setItalic(true);
    lblExercicioTopo->setFont(f);
    lblExercicioTopo->setStyleSheet(QStringLiteral("color: white;"));
    h->addWidget(lblExercicioTopo);
    h->addStretch(1);

    btnfechar = new QToolButton(Panel2);
    btnfechar->setObjectName(QStringLiteral("btnfechar"));
    btnfechar->setText(QStringLiteral("Sair"));
    btnfechar->setIcon(imagens::glifo(imagens::Glifo::Sair));
    btnfechar->setIconSize(QSize(36, 36));
    btnfechar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnfechar->setCursor(Qt::PointingHandCursor);
    btnfechar->setFixedSize(72, 72);
    btnfechar->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; background: transparent; border: 1px solid transparent;"
        " border-radius: 4px; }"
        "QToolButton:hover { border-color: #5a7fa8; background: #13263d; }"
        "QToolButton:disabled { color: #666; }"));
    connect(btnfechar, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::btnfecharClick);
    h->addWidget(btnfechar);
}

// Creates a side bar button with the common look; the caller places it and connects it. The glyph
// arrives as an int and is cast back to imagens::Glifo, so callers pass int(Glifo::...). The
// window is only the first parent: adding the button to a page's layout moves it to that page.
QToolButton* TFrmPrincipalREVORUR::criarBotao(const QString& nome, const QString& texto, int glifo)
{
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(imagens::glifo(imagens::Glifo(glifo)));
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The bar's width decides, not the caption's.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setMinimumWidth(0);
    b->setFixedHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    // Must be set for the QToolButton rules of kEstiloBarra to match; they select on this
    // property, not on the button's name.
    b->setProperty("botaoBarra", true);
    b->setAutoRaise(true);
    return b;
}

void TFrmPrincipalREVORUR::montarBarraLateral(QWidget* host)
{
    RzPanel1 = new QFrame(host);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setFixedWidth(193);
    RzPanel1->setStyleSheet(QString::fromLatin1(kEstiloBarra));
    auto* v = new QVBoxLayout(RzPanel1);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    RzGroupBar1 = new QToolBox(RzPanel1);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));

    auto* sicom = new QWidget;
    sicom->setObjectName(QStringLiteral("paginaSICOM"));
    auto* vs = new QVBoxLayout(sicom);
    vs->setContentsMargins(4, 6, 4, 6);
    vs->setSpacing(2);
    using imagens::Glifo;
    btnGerar = criarBotao(QStringLiteral("btnGerar"), QStringLiteral("Gerar TXT"), int(Glifo::Gerar));
    btnEntidades = criarBotao(QStringLiteral("btnEntidades"), QStringLiteral("Configurações"), int(Glifo::Configuracoes));
    SpeedButton1 = criarBotao(QStringLiteral("SpeedButton1"), QStringLiteral("Acerto Seq.Contábil"), int(Glifo::Sequencia));
    SpeedButton2 = criarBotao(QStringLiteral("SpeedButton2"), QStringLiteral("Complemento LRF"), int(Glifo::Complemento));
    SpeedButton3 = criarBotao(QStringLiteral("SpeedButton3"), QStringLiteral("Dívida Consolidada"), int(Glifo::Divida));
    BtnDivida = criarBotao(QStringLiteral("BtnDivida"), QStringLiteral("Anexos"), int(Glifo::Anexos));
    for (QToolButton* b : {btnGerar, btnEntidades, SpeedButton1, SpeedButton2, SpeedButton3, BtnDivida})
        vs->addWidget(b);
    vs->addStretch(1);
    // QToolBox takes ownership of the page, which was created without a parent, and wraps it in a
    // scroll area. The page's parent is then the viewport and its grandparent the scroll area,
    // which is why the loop further down climbs two levels and must come after both addItem calls.
    RzGroupBar1->addItem(sicom, QStringLiteral("SICOM"));

    auto* colare = new QWidget;
    colare->setObjectName(QStringLiteral("paginaCOLARE"));
    auto* vc = new QVBoxLayout(colare);
    vc->setContentsMargins(4, 6, 4, 6);
    vc->setSpacing(2);
    SpeedButton4 = criarBotao(QStringLiteral("SpeedButton4"), QStringLiteral("COLARE"), int(Glifo::Colare));
    vc->addWidget(SpeedButton4);
    vc->addStretch(1);
    RzGroupBar1->addItem(colare, QStringLiteral("COLARE"));
    RzGroupBar1->setCurrentIndex(0);
    // Each group sits in a scroll area of its own: no sideways scrolling.
    for (QWidget* pagina : {sicom, colare})
        if (auto* area = qobject_cast<QAbstractScrollArea*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr))
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(RzGroupBar1, 1);

    PopDivida = new QMenu(this);
    PopDivida->setObjectName(QStringLiteral("PopDivida"));
    CadastroDvida1 = PopDivida->addAction(QStringLiteral("Cadastro Dívida"));
    CadastroDvida1->setObjectName(QStringLiteral("CadastroDvida1"));
    MovimentaodaDvida1 = PopDivida->addAction(QStringLiteral("Movimentação da Dívida"));
    MovimentaodaDvida1->setObjectName(QStringLiteral("MovimentaodaDvida1"));

    connect(btnGerar, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::btnGerarClick);
    connect(btnEntidades, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::btnEntidadesClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::SpeedButton2Click);
    // The control and slot names cross here: SpeedButton3 ("Dívida Consolidada") goes to
    // BtnDividaClick, which opens the popup, while BtnDivida ("Anexos") goes to BtnAcaoClick,
    // which opens an MDI child. Pair them by behaviour, not by name.
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::BtnDividaClick);
    connect(BtnDivida, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::BtnAcaoClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFrmPrincipalREVORUR::SpeedButton4Click);
    connect(CadastroDvida1, &QAction::triggered, this, &TFrmPrincipalREVORUR::CadastroDvida1Click);
    connect(MovimentaodaDvida1, &QAction::triggered, this, &TFrmPrincipalREVORUR::MovimentaodaDvida1Click);

    auto* fornecedor = new QFrame(RzPanel1);
    fornecedor->setObjectName(QStringLiteral("painelFornecedor"));
    fornecedor->setFixedHeight(64);
    auto* hf = new QHBoxLayout(fornecedor);
    hf->setContentsMargins(10, 6, 10, 6);
    auto* emblema = new QLabel(fornecedor);
    emblema->setPixmap(imagens::emblemaFornecedor(40));
    hf->addWidget(emblema);
    auto* nome = new QLabel(imagens::nomeFornecedor(), fornecedor);
    QFont fn = nome->font();
    fn.setBold(true);
    nome->setFont(fn);
    nome->setWordWrap(true);
    hf->addWidget(nome, 1);
    v->addWidget(fornecedor);
}

void TFrmPrincipalREVORUR::montarBarraStatus()
{
    QStatusBar* StsMain = statusBar();
    StsMain->setObjectName(QStringLiteral("StsMain"));
    StsMain->setSizeGripEnabled(false);
    StsMain->setStyleSheet(QStringLiteral(
        "QStatusBar { background: #e4e7ec; border-top: 1px solid #aab2bd; }"
        "QStatusBar::item { border: 1px solid #aab2bd; border-radius: 2px; margin: 2px 1px; }"
        "QStatusBar QLabel { padding: 0 6px; color: #1b2d44; }"));

    RzMarqueeStatus1 = new TMarqueeStatus(StsMain);
    RzMarqueeStatus1->setObjectName(QStringLiteral("RzMarqueeStatus1"));
    RzMarqueeStatus1->setCaption(QStringLiteral("Tribunal de Rerivi do Estado do Goias"));
    RzMarqueeStatus1->setScrollDelay(50);
    RzMarqueeStatus1->setFixedWidth(300);

    // Makes a centred label for the status bar. A width of 0 means no minimum, as for SCliente,
    // which is instead given the stretch factor below and takes the room left by the other panes.
    auto pane = [StsMain](const QString& nome, int largura) {
        auto* l = new QLabel(StsMain);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignCenter);
        if (largura > 0)
            l->setMinimumWidth(largura);
        return l;
    };
    Exerc = pane(QStringLiteral("Exerc"), 60);
    RzClockStatus2 = new TClockStatus(TClockStatus::Formato::Hora, StsMain);
    RzClockStatus2->setObjectName(QStringLiteral("RzClockStatus2"));
    RzClockStatus2->setMinimumWidth(70);
    RzClockStatus1 = new TClockStatus(TClockStatus::Formato::DataLonga, StsMain);
    RzClockStatus1->setObjectName(QStringLiteral("RzClockStatus1"));
    RzClockStatus1->setMinimumWidth(240);
    Vrs = pane(QStringLiteral("Vrs"), 70);
    SCliente = pane(QStringLiteral("SCliente"), 0);
    SCliente->setText(imagens::nomeFornecedor());
    SCliente->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    StsMain->addWidget(RzMarqueeStatus1);
    StsMain->addWidget(Exerc);
    StsMain->addWidget(RzClockStatus2);
    StsMain->addWidget(RzClockStatus1);
    StsMain->addWidget(Vrs);
    StsMain->addWidget(SCliente, 1);
}

// Recomputes every button from two sources, the window registry and m_execucao, so it can be
// called again at any time and the result does not depend on earlier states. The registry key is
// the control's own name: with nothing registered under "SpeedButton2", that button is greyed out.
void TFrmPrincipalREVORUR::atualizarBotoes()
{
    auto registrado = [](const char* nome) { return TRegistroFormularios::buscar(QLatin1String(nome)) != nullptr; };
    btnGerar->setEnabled(registrado("btnGerar") && !m_execucao);
    btnEntidades->setEnabled(registrado("btnEntidades"));
    SpeedButton1->setEnabled(registrado("SpeedButton1"));
    SpeedButton2->setEnabled(registrado("SpeedButton2"));
    CadastroDvida1->setEnabled(registrado("CadastroDvida1"));
    MovimentaodaDvida1->setEnabled(registrado("MovimentaodaDvida1"));
    // This button only opens the popup, so one usable menu entry is enough to enable it. It reads
    // the state of both actions and must stay after the two lines that set them.
    SpeedButton3->setEnabled(CadastroDvida1->isEnabled() || MovimentaodaDvida1->isEnabled());
    BtnDivida->setEnabled(registrado("BtnDivida") && !m_execucao);
    SpeedButton4->setEnabled(registrado("SpeedButton4"));
    btnfechar->setEnabled(!m_execucao);
}

// Connected to the child's signal in conectarSinalExecucao. The flag is stored before the refresh
// because atualizarBotoes reads it; closeEvent reads it as well.
void TFrmPrincipalREVORUR::setExecucaoEmAndamento(bool emAndamento)
{
    m_execucao = emAndamento;
    atualizarBotoes();
}

// Qt sends a show event on each showing, for instance after the window was hidden, so m_mostrado
// limits FormShow to the first. Its result can be ignored here, since on failure it has already
// asked the program to end.
void TFrmPrincipalREVORUR::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmPrincipalREVORUR::closeEvent(QCloseEvent* e)
{
    // A generation run in progress is not cut short by closing the frame.
    if (m_execucao) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool TFrmPrincipalREVORUR::FormShow()
{
    // Set here as well as in showEvent, so that a direct call to FormShow before the window is
    // shown does not lead to a second run at the first show event.
    m_mostrado = true;
    // A database or KWEN.INI that cannot be opened is an error, not information.
    try {
        // The start-up check in main closes the connection again after testing it, so it has to be
        // opened anew here. The two handlers differ in where the text comes from: message() for
        // database errors, what() for the rest.
        DM->conectar();
    } catch (const quarv::db::DbError& erro) {
        quarv::ui().showMessage(quarv::MessageKind::Error, QCoreApplication::applicationName(),
                                QStringLiteral("Erro ao Conectar!!!\rErro: ") + erro.message());
        quarv::ui().terminate(1);
        return false;
    } catch (const std::exception& erro) {
        quarv::ui().showMessage(quarv::MessageKind::Error, QCoreApplication::applicationName(),
                                QStringLiteral("Erro ao Conectar!!!\rErro: ") + QString::fromUtf8(erro.what()));
        quarv::ui().terminate(1);
        return false;
    }

    // The client query is closed and opened again before MEXER is read, so the exercise shown
    // comes from this connection and not from an earlier opening. An exercise of "2024" appears as
    // "2024" in the status bar and "- 2024" in the top band.
    DM->qrCliente.close();
    DM->abrirCliente();
    const QString exercicio = DM->qrClienteMEXER();
    Exerc->setText(exercicio);
    lblExercicioTopo->setText(QStringLiteral("- ") + exercicio);
    Vrs->setText(QStringLiteral(QUARV_VERSION));
    // Runs after the client query is open and outside the try block above, so an exception here
    // leaves FormShow without the connection message and before the title is renewed.
    criarRegrasPCASP();
    // The constructor set the title before this connection existed; it is computed again now that
    // the client data is open.
    setWindowTitle(TDM::CaptionForm());
    return true;
}

// QMdiArea may have no current subwindow even though one exists, so the first in the list stands
// in. Since abrirFilhoMDI keeps at most one child, that is the right one. Returns the form inside
// the subwindow, not its frame, or null when there is none.
QWidget* TFrmPrincipalREVORUR::filhoMDIAtivo() const
{
    QMdiSubWindow* sub = mdiArea->currentSubWindow();
    if (!sub && !mdiArea->subWindowList().isEmpty())
        sub = mdiArea->subWindowList().constFirst();
    return sub ? sub->widget() : nullptr;
}

// The signal is looked up by its text at run time, so the shell needs no knowledge of the child's
// class, and a window without the signal is simply left unconnected. The text must match the
// signature exactly: a renamed signal would still compile, but the buttons would no longer be
// locked during a run.
void TFrmPrincipalREVORUR::conectarSinalExecucao(QWidget* w)
{
    // The generation window tells when a run starts and ends.
    if (w->metaObject()->indexOfSignal("execucaoEmAndamento(bool)") >= 0)
        connect(w, SIGNAL(execucaoEmAndamento(bool)), this, SLOT(setExecucaoEmAndamento(bool)));
}

// Replaces the current MDI child by the window registered under this button name. The registry is
// consulted first, so an unknown name leaves the open child alone.
void TFrmPrincipalREVORUR::abrirFilhoMDI(const QString& botao)
{
    const FormularioRegistrado* f = TRegistroFormularios::buscar(botao);
    if (!f)
        return;
    // At most one child: the one open now is closed and freed first.
    QMdiSubWindow* atual = mdiArea->currentSubWindow();
    if (!atual && !mdiArea->subWindowList().isEmpty())
        atual = mdiArea->subWindowList().constFirst();
    if (atual) {
        // A visible child is asked to close and may refuse, in which case it stays and nothing new
        // is opened. A hidden child is not asked.
        if (atual->isVisible() && !atual->close())
            return;  // the child refused to close
        // With WA_DeleteOnClose, close() only schedules the deletion for the event loop. Deleting
        // at once makes sure the old form is gone before the factory below builds the next one,
        // and Qt drops the pending request.
        delete atual;
    }

    // Painting is held back while the child is built and maximised, which avoids showing
    // half-finished states. It must be switched on again on the way out, including when the
    // factory returns null.
    setUpdatesEnabled(false);
    QWidget* w = f->criar(this);
    if (!w) {
        setUpdatesEnabled(true);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Connected before the child is shown, so that a run started during its showing is already
    // noticed.
    conectarSinalExecucao(w);
    QMdiSubWindow* sub = mdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon().isNull() ? windowIcon() : w->windowIcon());
    sub->showMaximized();
    setUpdatesEnabled(true);
}

// Builds a new window on each call, blocks until it is closed and then deletes it, so no input
// survives in the widget between two openings. A QDialog brings its own modal loop; another widget
// is made a modal window and waited for by hand.
void TFrmPrincipalREVORUR::abrirModal(const QString& botao)
{
    const FormularioRegistrado* f = TRegistroFormularios::buscar(botao);
    if (!f)
        return;
    QWidget* w = f->criar(this);
    if (!w)
        return;
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
    } else {
        // The factory receives this window as parent, and a child widget would be drawn inside it;
        // the flag turns it into a top-level window, which modality needs.
        w->setWindowFlag(Qt::Window);
        w->setWindowModality(Qt::ApplicationModal);
        // The widget has to outlive its own closing, because the loop below still asks isVisible()
        // and the deletion is done at the end of the method.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        // Ends when the window is hidden or closed.
        while (w->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    delete w;
}

// The text passed by these slots is the registry key, the same one that atualizarBotoes tests. If
// the two differ, a button could be enabled and yet do nothing when clicked.
void TFrmPrincipalREVORUR::btnGerarClick() { abrirFilhoMDI(QStringLiteral("btnGerar")); }
void TFrmPrincipalREVORUR::BtnAcaoClick() { abrirFilhoMDI(QStringLiteral("BtnDivida")); }
void TFrmPrincipalREVORUR::btnEntidadesClick() { abrirModal(QStringLiteral("btnEntidades")); }
void TFrmPrincipalREVORUR::SpeedButton1Click() { abrirModal(QStringLiteral("SpeedButton1")); }
void TFrmPrincipalREVORUR::SpeedButton2Click() { abrirModal(QStringLiteral("SpeedButton2")); }
void TFrmPrincipalREVORUR::CadastroDvida1Click() { abrirModal(QStringLiteral("CadastroDvida1")); }
void TFrmPrincipalREVORUR::MovimentaodaDvida1Click() { abrirModal(QStringLiteral("MovimentaodaDvida1")); }

void TFrmPrincipalREVORUR::BtnDividaClick()
{
    // Opens the menu at the button's lower left corner and returns at once; the choice arrives
    // later through the triggered signals of the two actions.
    PopDivida->popup(SpeedButton3->mapToGlobal(QPoint(0, SpeedButton3->height())));
}

// Creates the window at the first click and afterwards brings the same one to the front, with its
// state kept. m_colare is a QPointer, so it becomes null if the window is destroyed, and the next
// click builds a new one.
void TFrmPrincipalREVORUR::SpeedButton4Click()
{
    if (!m_colare) {
        const FormularioRegistrado* f = TRegistroFormularios::buscar(QStringLiteral("SpeedButton4"));
        if (!f)
            return;
        m_colare = f->criar(this);
        if (!m_colare)
            return;
        // Makes this window the owner, so the COLARE window is destroyed along with it. setParent
        // hides the widget and resets its flags, hence the flags passed again and the show() that
        // follows.
        if (m_colare->parentWidget() != this)
            m_colare->setParent(this, m_colare->windowFlags() | Qt::Window);
        m_colare->setWindowFlag(Qt::Window);
    }
    m_colare->show();
    m_colare->raise();
    m_colare->activateWindow();
}

// Works in two stages: with a visible child the click closes only that child and returns, and the
// question about ending the module comes only when none is visible. A child that refuses to close
// stays open, and nothing is asked.
void TFrmPrincipalREVORUR::btnfecharClick()
{
    // The slot is public and can be called without a click, so the locked state during a run is
    // checked here too.
    if (!btnfechar->isEnabled())
        return;
    QMdiSubWindow* sub = mdiArea->currentSubWindow();
    if (!sub && !mdiArea->subWindowList().isEmpty())
        sub = mdiArea->subWindowList().constFirst();
    if (sub && sub->isVisible()) {
        if (sub->close())
            delete sub;
        return;
    }
    // A yes goes through closeEvent, which still has the last word on whether the frame closes.
    if (quarv::ui().ask(QStringLiteral("Atenção"), QString::fromUtf8(kPergunta)))
        close();
}
