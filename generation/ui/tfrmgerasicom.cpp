/*
 * Builds the generation window and runs a generation on a worker thread. The choices are gathered
 * into a ContextoExecucao, validated and saved, then a fresh generator is made and Gera_arquivos
 * is called with it. The run's reports come back through ObservadorJanela as signals that fill the
 * file list, bars and labels, with a timer for the per-line progress. fimExecucao joins the
 * thread, copies the log into ModeloLog and makes the window usable again. While m_emExecucao is
 * set, the window refuses to close, the log is read only when the run waits, and input to other
 * windows is dropped.
 */
#include "generation/ui/tfrmgerasicom.h"

#include "app/funcoes.h"
#include "app/inifile.h"
#include "app/tdm.h"
#include "app/pastassuite.h"
#include "app/traducaoerros.h"
#include "app/ui/frmaguardevista.h"
#include "app/ui/imagens.h"
#include "app/ui/molduras.h"
#include "generation/entidadesgeracao.h"
#include "generation/errogeracao.h"
#include "generation/idmgeracao.h"
#include "generation/impressaoerros.h"
#include "generation/relatorioerros.h"
#include "generation/tdmgeracaofactory.h"
#include "generation/ui/imagensestado.h"
#include "generation/ui/modelolog.h"
#include "generation/ui/observadorjanela.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The window built last. The destructor clears it only when it still points to the one being
// destroyed, so an older window going away does not erase a newer one.
TFrmGeraSicom* FrmGeraSicom = nullptr;

// ComboTipoChange finds this item by its text, while contextoEscolhido knows it by having no code
// attached.
const QString TFrmGeraSicom::kConsolidado = QStringLiteral("CONSOLIDADO (TODAS AS ENTIDADES)");

namespace {

// Runs in progress over all windows of this class: raised in iniciarExecucao, lowered in
// fimExecucao and read by execucaoGlobalEmAndamento.
std::atomic<int> g_execucoes{0};

const char* const kSecao = "QUARV";

// Columns of lstArqs.
enum { ColArquivo, ColLinhas, ColData, ColTamanho, ColStatus, ColVazia };

// The rules find widgets by object name ("#painelSelecao") or by the dynamic property "class"
// (".rotulo"), so renaming an object in the building code silently drops its style.
const char* const kEstilo = R"(
QLabel#PanelTitulo {
    color: white; font-weight: bold; font-size: 15px; padding: 8px 6px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #163d66, stop:1 #2f6ea8);
}
QFrame#painelSelecao, QFrame#painelProgresso, QFrame#painelLegenda {
    background: #f6f8fb; border: 1px solid #c9d3de; border-radius: 4px;
}
QFrame#painelSelecao QLabel, QFrame#painelProgresso QLabel, QFrame#painelLegenda QLabel { background: transparent; border: none; }
QLabel.rotulo { color: #2b3a4a; font-weight: bold; }
QLabel#LabContaErros { color: #b02020; font-weight: bold; font-size: 13px; }
QLabel#LabSemGerador {
    color: #7a1010; background: #fde8e8; border: 1px solid #e3a5a5; border-radius: 4px; padding: 6px;
    font-weight: bold;
}
QLabel.tituloPainel {
    color: white; font-weight: bold; padding: 4px 6px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2a5a8a, stop:1 #4f86bb);
}
QPushButton { padding: 5px 14px; min-width: 92px; }
QTreeWidget, QTableView { alternate-background-color: #eef2f6; }
QHeaderView::section { background: #2f6ea8; color: white; font-weight: bold; padding: 4px; border: none;
                       border-right: 1px solid #5b8fc0; }
)";

// The "class" property is what the QLabel.rotulo rule matches. It is set before the label is first
// shown, because a later change would not restyle it by itself.
QLabel* rotulo(const QString& texto, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setProperty("class", QStringLiteral("rotulo"));
    return l;
}

QLabel* tituloPainel(const QString& texto, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setProperty("class", QStringLiteral("tituloPainel"));
    return l;
}

quarv::MessageKind tipoDialogo(TipoMensagem tipo) {
    switch (tipo) {
    case TipoMensagem::Informacao: return quarv::MessageKind::Info;
    case TipoMensagem::Advertencia: return quarv::MessageKind::Warning;
    case TipoMensagem::Erro: return quarv::MessageKind::Error;
    }
    // Reached only by a value outside the enum, which is shown as plain information.
    return quarv::MessageKind::Info;
}

// Shows an exception that ended a run or a step of the window as the
// application's handler would.
void mostrarExcecao(std::exception_ptr erro) {
    // Rethrowing is how the stored exception gets its type back, so that the handlers can choose
    // the text. erro must not be null. The last handler takes what is not a std::exception, so
    // nothing leaves this function from the rethrow.
    try {
        std::rethrow_exception(erro);
    } catch (const ErroGeracao& e) {
        // An output file that cannot be written, a value that is not a number:
        // the run failed, shown as an error.
        uniMENSAGEM(e.mensagem(), quarv::MessageKind::Error);
    } catch (const std::exception& e) {
        quarv::mostrarErro(quarv::traduzirExcecao(e));
    } catch (...) {
        uniMENSAGEM(QStringLiteral("Erro inesperado na geração dos arquivos!!!"), quarv::MessageKind::Error);
    }
}

// Only user input is listed. Painting, timers, resizing and queued calls are not, so the other
// windows keep drawing while eventFilter holds their input back.
bool eventoDeEntrada(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

}  // namespace

TFrmGeraSicom::TFrmGeraSicom(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmGeraSicom"));
    setWindowTitle(QStringLiteral("Geração dos Arquivos TXT"));
    setWindowIcon(imagens::glifo(imagens::Glifo::Gerar));
    setAttribute(Qt::WA_DeleteOnClose);
    // Registers the routine that prints the error list, so the generator can print without knowing
    // the user interface.
    quarv::gen::definirImpressaoRelatorioErros(&imprimirRelatorioErros);
    m_modeloLog = new ModeloLog(this);
    // The run reports through the observer's signals; the observer knows
    // nothing of the window.
    m_observador = std::make_unique<ObservadorJanela>();
    ObservadorJanela* obs = m_observador.get();
    connect(obs, &ObservadorJanela::progresso, this, &TFrmGeraSicom::mostrarProgresso);
    connect(obs, &ObservadorJanela::arquivosLimpos, this, &TFrmGeraSicom::limparArquivos);
    // The row index that adicionarArquivo returns is not needed here: arquivoNovo has already
    // given the run its number.
    connect(obs, &ObservadorJanela::arquivoAdicionado, this,
            [this](const QString& arquivo, EstadoArquivo estado) { adicionarArquivo(arquivo, estado); });
    connect(obs, &ObservadorJanela::arquivoAtualizado, this, &TFrmGeraSicom::atualizarArquivo);
    connect(obs, &ObservadorJanela::mensagemPedida, this, &TFrmGeraSicom::mostrarMensagem);
    connect(obs, &ObservadorJanela::logErrosPedido, this, &TFrmGeraSicom::mostrarLogErros);
    connect(obs, &ObservadorJanela::aguardePedido, this, &TFrmGeraSicom::mostrarAguarde);
    connect(obs, &ObservadorJanela::aguardeFechado, this, &TFrmGeraSicom::fecharAguarde);
    m_timerProgresso = new QTimer(this);
    // Up to 25 updates per second. The timer shows what a run on the worker thread has only
    // stored, the line counter above all.
    m_timerProgresso->setInterval(40);
    connect(m_timerProgresso, &QTimer::timeout, this, [this] { m_observador->aplicar(); });
    // Comes after the model and the observer: montarPaginaLog puts m_modeloLog into the grid and
    // connects to its reset signal.
    montar();
    FrmGeraSicom = this;
}

TFrmGeraSicom::~TFrmGeraSicom() {
    if (m_thread) {
        // Not reached through the window (it refuses to close during a run);
        // a forced destruction still waits for the run to stop.
        m_observador->cancelar();
        m_thread->wait();
    }
    // The waiting window has no parent, so it would outlive this one if it were not deleted here.
    fecharAguarde();
    if (FrmGeraSicom == this)
        FrmGeraSicom = nullptr;
    qApp->removeEventFilter(this);
    // The generators are children of the window and go with it.
}

bool TFrmGeraSicom::execucaoGlobalEmAndamento() { return g_execucoes.load() > 0; }

// Reaches only the window in FrmGeraSicom and only during its run. It asks for the stop and
// returns at once; the run ends later, in fimExecucao.
void TFrmGeraSicom::cancelarExecucoes() {
    if (FrmGeraSicom && FrmGeraSicom->m_emExecucao)
        FrmGeraSicom->m_observador->cancelar();
}

QString TFrmGeraSicom::arquivoIni() { return CaminhoDB(QStringLiteral("D")) + QStringLiteral("QUARVPARAMS.ini"); }

// ---------------------------------------------------------------------------
// Building the window

void TFrmGeraSicom::montar() {
    setStyleSheet(QString::fromUtf8(kEstilo));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    PanelTitulo = new QLabel(QStringLiteral("   GERAÇÃO DOS ARQUIVOS TXT"), this);
    PanelTitulo->setObjectName(QStringLiteral("PanelTitulo"));
    raiz->addWidget(PanelTitulo);

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setDocumentMode(false);
    // Both pages are built before the connections below, which need the buttons and boxes they
    // create. The pages start without a parent and addTab takes them over.
    TabSheet1 = montarPaginaGeracao();
    TabSheet2 = montarPaginaLog();
    RzPageControl1->addTab(TabSheet1, QStringLiteral("Geração de Arquivos"));
    RzPageControl1->addTab(TabSheet2, QStringLiteral("Log de Erros"));
    // The error count beside the page tabs: seen on both pages, with room for
    // "1234 Erros Encontrados." whatever the width of the legend.
    LabContaErros = new QLabel(QStringLiteral("..."), RzPageControl1);
    LabContaErros->setObjectName(QStringLiteral("LabContaErros"));
    LabContaErros->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabContaErros->setContentsMargins(0, 0, 8, 0);
    RzPageControl1->setCornerWidget(LabContaErros, Qt::TopRightCorner);
    auto* corpo = new QWidget(this);
    auto* lc = new QVBoxLayout(corpo);
    lc->setContentsMargins(8, 8, 8, 8);
    lc->addWidget(RzPageControl1);
    raiz->addWidget(corpo, 1);

    // Connected after the tabs were added, because adding the first tab changes the current page
    // and would already call the slot.
    connect(RzPageControl1, &QTabWidget::currentChanged, this, &TFrmGeraSicom::RzPageControl1Change);
    // activated is emitted for a choice by the user and not for setCurrentIndex, which is why
    // LerIniGeracao calls ComboTipoChange itself.
    connect(ComboTipo, &QComboBox::activated, this, &TFrmGeraSicom::ComboTipoChange);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmGeraSicom::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmGeraSicom::BtnCancelClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmGeraSicom::BtnSairClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmGeraSicom::btnImprimirClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmGeraSicom::SpeedButton1Click);
    resize(1000, 680);
}

QWidget* TFrmGeraSicom::montarPaginaGeracao() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet1"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(8);

    // Choices of the run and the buttons.
    auto* selecao = new QFrame(pagina);
    selecao->setObjectName(QStringLiteral("painelSelecao"));
    auto* g = new QGridLayout(selecao);
    g->setContentsMargins(12, 10, 12, 10);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);

    ComboTipo = new QComboBox(selecao);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    // The positions carry meaning: ComboTipoChange, contextoEscolhido and the INI file work with 0
    // to 3. A new or moved item must be changed in all of them.
    ComboTipo->addItems({QStringLiteral("PPA - LDO - LOA"), QStringLiteral("BALANCETE MENSAL"),
                         QStringLiteral("FOLHA DE PAGAMENTO"), QStringLiteral("BALANÇO")});
    ComboTipo->setCurrentIndex(-1);
    ComboTipo->setMinimumWidth(180);

    ComboMes = new QComboBox(selecao);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    // Each item carries its month number, one above its index: the third item has index 2 and data
    // 3. The run takes the data, the INI file keeps the index.
    for (int mes = 1; mes <= 12; ++mes)
        ComboMes->addItem(quarv::gen::itemDoMes(mes), mes);
    ComboMes->setMaxVisibleItems(12);
    ComboMes->setCurrentIndex(-1);
    ComboMes->setEnabled(false);
    ComboMes->setMinimumWidth(140);

    comboEntidade = new QComboBox(selecao);
    comboEntidade->setObjectName(QStringLiteral("comboEntidade"));
    comboEntidade->setMinimumWidth(220);
    // The box keeps its width whatever the length of the entity names, so a long one cannot widen
    // the window.
    comboEntidade->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    EdCaminho = new QLineEdit(selecao);
    EdCaminho->setObjectName(QStringLiteral("EdCaminho"));
    EdCaminho->setPlaceholderText(QStringLiteral("Pasta onde os arquivos serão gravados"));
    SpeedButton1 = new QToolButton(selecao);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(imagensestado::iconeAcao(imagensestado::Acao::Pasta));
    SpeedButton1->setIconSize(QSize(20, 20));
    SpeedButton1->setToolTip(QStringLiteral("Selecionar a pasta"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    CKZIP = new QCheckBox(QStringLiteral("Gerar Arquivo ZIP"), selecao);
    CKZIP->setObjectName(QStringLiteral("CKZIP"));
    // Not among the choices kept in the INI file, so it starts checked in every new window.
    CKZIP->setChecked(true);

    g->addWidget(rotulo(QStringLiteral("Tipo de Arquivos"), selecao), 0, 0);
    g->addWidget(rotulo(QStringLiteral("Mês de Referência"), selecao), 0, 1);
    g->addWidget(rotulo(QStringLiteral("Entidade"), selecao), 0, 2);
    g->addWidget(ComboTipo, 1, 0);
    g->addWidget(ComboMes, 1, 1);
    g->addWidget(comboEntidade, 1, 2, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Caminho de Geração dos Arquivos"), selecao), 2, 0, 1, 3);
    auto* caminho = new QHBoxLayout;
    caminho->setSpacing(4);
    caminho->addWidget(EdCaminho, 1);
    caminho->addWidget(SpeedButton1);
    g->addLayout(caminho, 3, 0, 1, 3);
    g->addWidget(CKZIP, 3, 3);
    g->setColumnStretch(2, 1);

    BtnOk = new QPushButton(imagensestado::iconeAcao(imagensestado::Acao::Confirmar), QStringLiteral("&Confirmar"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(imagensestado::iconeAcao(imagensestado::Acao::Cancelar), QStringLiteral("Cancela&r"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnSair = new QPushButton(imagens::glifo(imagens::Glifo::Sair), QStringLiteral("Sair (Esc)"));
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    for (QPushButton* b : {BtnOk, BtnCancel, BtnSair}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(18, 18));
        b->setAutoDefault(false);
    }
    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(6);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancel);
    botoes->addWidget(BtnSair);
    botoes->addStretch(1);

    auto* topo = new QHBoxLayout;
    topo->setSpacing(10);
    topo->addWidget(selecao, 1);
    topo->addLayout(botoes);
    v->addLayout(topo);

    LabSemGerador = new QLabel(pagina);
    LabSemGerador->setObjectName(QStringLiteral("LabSemGerador"));
    LabSemGerador->setWordWrap(true);
    LabSemGerador->hide();
    v->addWidget(LabSemGerador);

    // The files of the run.
    lstArqs = new QTreeWidget(pagina);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setColumnCount(6);
    lstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Status"), QString()});
    lstArqs->setRootIsDecorated(false);
    lstArqs->setUniformRowHeights(true);
    lstArqs->setAlternatingRowColors(true);
    lstArqs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->setIconSize(QSize(16, 16));
    // The columns fit the work area at 1024×768: the file name takes the
    // room the others leave.
    const int larguras[] = {230, 80, 90, 100, 200, 0};
    for (int c = 0; c < 6; ++c)
        lstArqs->setColumnWidth(c, larguras[c]);
    // Without this the style's minimum width would apply to the empty last column, which is meant
    // to take no room.
    lstArqs->header()->setMinimumSectionSize(0);
    // A stretched column gets its width from the space left over, so the 230 set above no longer
    // decides it.
    lstArqs->header()->setSectionResizeMode(ColArquivo, QHeaderView::Stretch);
    lstArqs->headerItem()->setTextAlignment(ColLinhas, Qt::AlignCenter);
    lstArqs->headerItem()->setTextAlignment(ColData, Qt::AlignCenter);
    lstArqs->headerItem()->setTextAlignment(ColTamanho, Qt::AlignRight | Qt::AlignVCenter);
    lstArqs->headerItem()->setTextAlignment(ColStatus, Qt::AlignCenter);
    // A tree's header stretches its last column by default, which here would give the free room to
    // the empty one.
    lstArqs->header()->setStretchLastSection(false);
    v->addWidget(lstArqs, 1);

    // Legend of the state images.
    auto* legenda = new QFrame(pagina);
    legenda->setObjectName(QStringLiteral("painelLegenda"));
    auto* hl = new QHBoxLayout(legenda);
    hl->setContentsMargins(10, 4, 10, 4);
    hl->setSpacing(6);
    for (EstadoArquivo e : {EstadoArquivo::DadosIncorretos, EstadoArquivo::ComSucesso, EstadoArquivo::ComAdvertencia,
                            EstadoArquivo::SendoPreenchido, EstadoArquivo::NenhumaInformacao}) {
        auto* img = new QLabel(legenda);
        // Uses the same painter as the rows of lstArqs, so legend and list cannot differ.
        img->setPixmap(imagensestado::pixmap(e, 16));
        hl->addWidget(img);
        hl->addWidget(new QLabel(imagensestado::legenda(e), legenda));
        hl->addSpacing(8);
    }
    hl->addStretch(1);
    v->addWidget(legenda);

    // Progress.
    auto* progresso = new QFrame(pagina);
    progresso->setObjectName(QStringLiteral("painelProgresso"));
    auto* gp = new QGridLayout(progresso);
    gp->setContentsMargins(10, 6, 10, 8);
    gp->setVerticalSpacing(3);
    LabArqATU = new QLabel(QStringLiteral("Arquivo Atual"), progresso);
    LabArqATU->setObjectName(QStringLiteral("LabArqATU"));
    ProgTotal = new QProgressBar(progresso);
    ProgTotal->setObjectName(QStringLiteral("ProgTotal"));
    // The idle range is 0 to 1 because Qt shows a range of 0 to 0 as a busy animation.
    ProgTotal->setRange(0, 1);
    ProgTotal->setValue(0);
    ProgTotal->setFormat(QStringLiteral("%v de %m arquivos"));
    // The text stays hidden until progTotalIniciar has told the number of files; before that it
    // would read "0 de 1 arquivos".
    ProgTotal->setTextVisible(false);
    LabRegAtu = new QLabel(QStringLiteral("Registro Atual"), progresso);
    LabRegAtu->setObjectName(QStringLiteral("LabRegAtu"));
    ProgParcial = new QProgressBar(progresso);
    ProgParcial->setObjectName(QStringLiteral("ProgParcial"));
    ProgParcial->setRange(0, 1);
    ProgParcial->setValue(0);
    ProgParcial->setTextVisible(false);
    gp->addWidget(LabArqATU, 0, 0);
    gp->addWidget(ProgTotal, 1, 0);
    gp->addWidget(LabRegAtu, 0, 1);
    gp->addWidget(ProgParcial, 1, 1);
    gp->setColumnStretch(0, 1);
    gp->setColumnStretch(1, 1);
    gp->setHorizontalSpacing(16);
    v->addWidget(progresso);
    return pagina;
}

QWidget* TFrmGeraSicom::montarPaginaLog() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet2"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);

    auto* divisor = new QSplitter(Qt::Vertical, pagina);
    divisor->setChildrenCollapsible(false);

    auto* painelLista = new QWidget(divisor);
    auto* vl = new QVBoxLayout(painelLista);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(0);
    vl->addWidget(tituloPainel(QStringLiteral("Listagem de Erros"), painelLista));
    DBGrid1 = new QTableView(painelLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Must come before the column settings and before selectionModel() is used below: the columns
    // exist only with a model, and setModel replaces the selection model.
    DBGrid1->setModel(m_modeloLog);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // The description takes the room the other columns leave: every column,
    // "Tipo" too, is on screen at 1024×768.
    DBGrid1->setColumnWidth(ModeloLog::ColErro, 110);
    DBGrid1->setColumnWidth(ModeloLog::ColArquivo, 130);
    DBGrid1->setColumnWidth(ModeloLog::ColLinha, 60);
    DBGrid1->setColumnWidth(ModeloLog::ColTipo, 80);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ModeloLog::ColDescricao, QHeaderView::Stretch);
    vl->addWidget(DBGrid1, 1);

    auto* detalhes = new QWidget(divisor);
    auto* hd = new QHBoxLayout(detalhes);
    hd->setContentsMargins(0, 0, 0, 0);
    hd->setSpacing(8);
    // campo is a reference to the member pointer, so the helper stores the new text box in DBMemo1
    // or DBMemo2 and returns the box around it for the layout.
    auto memo = [](const QString& titulo, QPlainTextEdit*& campo, const char* nome, QWidget* pai) {
        auto* caixa = new QWidget(pai);
        auto* l = new QVBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(tituloPainel(titulo, caixa));
        campo = new QPlainTextEdit(caixa);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setReadOnly(true);
        l->addWidget(campo, 1);
        return caixa;
    };
    hd->addWidget(memo(QStringLiteral("Detalhe do Erro"), DBMemo1, "DBMemo1", detalhes), 1);
    hd->addWidget(memo(QStringLiteral("Solução"), DBMemo2, "DBMemo2", detalhes), 1);
    // A long solution wraps at the box's width instead of scrolling sideways.
    DBMemo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    DBMemo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBMemo2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    divisor->addWidget(painelLista);
    divisor->addWidget(detalhes);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    v->addWidget(divisor, 1);

    btnImprimir = new QPushButton(imagensestado::iconeAcao(imagensestado::Acao::Imprimir), QStringLiteral("&Imprimir"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setIconSize(QSize(18, 18));
    btnImprimir->setCursor(Qt::PointingHandCursor);
    btnImprimir->setAutoDefault(false);
    auto* hb = new QHBoxLayout;
    hb->addStretch(1);
    hb->addWidget(btnImprimir);
    v->addLayout(hb);

    // The detail boxes follow the current row, whether it is changed by mouse, keyboard or
    // selectRow; without a current row they get -1 and are cleared.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { mostrarRegistroLog(atual.isValid() ? atual.row() : -1); });
    // A reset drops the current row without a signal from the selection model. Selecting row 0
    // fills the boxes again, and an empty log has to clear them explicitly. The view was connected
    // to the model earlier, in setModel, so it has already handled the reset here.
    connect(m_modeloLog, &QAbstractItemModel::modelReset, this, [this] {
        if (m_modeloLog->rowCount() > 0)
            DBGrid1->selectRow(0);
        else
            mostrarRegistroLog(-1);
    });
    return pagina;
}

// ---------------------------------------------------------------------------
// Showing and the remembered choices

void TFrmGeraSicom::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window gets further show events, for instance after being hidden. Only the first one loads
    // the choices, or later ones would overwrite what the user has picked.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmGeraSicom::FormShow() {
    m_mostrada = true;
    try {
        // The entities come first because the INI file remembers a position in that list.
        preencherEntidades();
        RzPageControl1->setCurrentIndex(0);
        if (QFileInfo::exists(arquivoIni()))
            LerIniGeracao();
        const int tipo = ComboTipo->currentIndex();
        // Covers the first use, when there is no INI file and ComboTipoChange has not run: with no
        // type chosen the month stays disabled.
        ComboMes->setEnabled(tipo == 1 || tipo == 2);
        m_exercicio = exercicio();
        // Called without a dialog: on opening, a missing generator is told by the label alone.
        novoGerador(false);
    } catch (...) {
        mostrarExcecao(std::current_exception());
    }
}

void TFrmGeraSicom::preencherEntidades() {
    comboEntidade->clear();
    TodasEntidades.clear();
    // Without the data module both lists stay empty, so no entity can be chosen.
    if (!DM)
        return;
    for (const quarv::gen::EntidadeGeracao& e : quarv::gen::entidadesDaGeracao(DM->Conexao)) {
        // The code is padded to four digits and also attached as the item's data: code 7 named
        // "Câmara" is shown as "0007-CÂMARA" and read back as 7.
        comboEntidade->addItem(QStringLiteral("%1-%2").arg(e.codigo, 4, 10, QLatin1Char('0')).arg(e.nome.toUpper()),
                               e.codigo);
        TodasEntidades.push_back(e.codigo);
    }
    comboEntidade->setCurrentIndex(-1);
}

void TFrmGeraSicom::LerIniGeracao() {
    const quarv::IniFile ini(arquivoIni());
    const QString secao = QString::fromLatin1(kSecao);
    const int tipo = ini.readInteger(secao, QStringLiteral("TipoUltimaGeracao"), 1);
    // A missing entry counts as 1, the monthly type. An index outside the box, from an edited file
    // for instance, selects nothing.
    ComboTipo->setCurrentIndex(tipo >= 0 && tipo < ComboTipo->count() ? tipo : -1);
    // Has to run between the type and the other two choices: it clears the month, and it adds or
    // removes the consolidated item. With type 3 and five entities, a saved entity index of 5 is
    // valid only once that item has been added.
    ComboTipoChange();
    const int mes = ini.readInteger(secao, QStringLiteral("UltimoMesGerado"), 0);
    ComboMes->setCurrentIndex(mes >= 0 && mes < ComboMes->count() ? mes : -1);
    const int entidade = ini.readInteger(secao, QStringLiteral("UltimaEntidadeGerada"), 0);
    comboEntidade->setCurrentIndex(entidade >= 0 && entidade < comboEntidade->count() ? entidade : -1);
    EdCaminho->setText(ini.readString(secao, QStringLiteral("Caminho")));
}

void TFrmGeraSicom::GravaIniGeracao() {
    quarv::IniFile ini(arquivoIni());
    const QString secao = QString::fromLatin1(kSecao);
    // What is stored are positions in the boxes, and -1 for no choice, which LerIniGeracao turns
    // back into no selection.
    ini.writeInteger(secao, QStringLiteral("TipoUltimaGeracao"), ComboTipo->currentIndex());
    ini.writeInteger(secao, QStringLiteral("UltimoMesGerado"), ComboMes->currentIndex());
    ini.writeInteger(secao, QStringLiteral("UltimaEntidadeGerada"), comboEntidade->currentIndex());
    // A refused path is reported and the remaining choices are still saved. Neither this nor a
    // failed save stops the run that follows.
    if (!ini.writeString(secao, QStringLiteral("Caminho"), EdCaminho->text()))
        uniMENSAGEM(ini.refusedMessage(QStringLiteral("Caminho"), EdCaminho->text()), quarv::MessageKind::Warning);
    if (!ini.save())
        uniMENSAGEM(QStringLiteral("Não foi possível gravar as opções da geração em \"%1\"!!!")
                        .arg(QDir::toNativeSeparators(arquivoIni())),
                    quarv::MessageKind::Warning);
}

// Gives 0 without a data module or when the field is not a number. The factory has no generator
// for 0, so this ends in the message of novoGerador and not in a run.
int TFrmGeraSicom::exercicio() {
    if (!DM)
        return 0;
    if (!DM->qrCliente.isActive())
        DM->abrirCliente();
    return DM->qrClienteMEXER().trimmed().toInt();
}

bool TFrmGeraSicom::novoGerador(bool avisar) {
    // The previous generator is released here (no run is in progress): each
    // run starts with an empty log, and old logs and datasets do not pile up.
    IDmGeracao* anterior = _DmGeracao;
    // The member is emptied before the delete so that it never points to a destroyed generator,
    // and the grid drops its copy of the old log.
    _DmGeracao = nullptr;
    m_modeloLog->limpar();
    delete anterior;
    _DmGeracao = TDmGeracaoFactory::GetInstanciaDmGeracao(m_exercicio, this);
    if (!_DmGeracao) {
        const QString texto =
            QStringLiteral("Não há geração dos arquivos do SICOM para o exercício %1 nesta versão.").arg(m_exercicio);
        LabSemGerador->setText(texto);
        LabSemGerador->show();
        // Without a generator neither a run nor the printed list is possible. The label keeps the
        // reason on screen; the dialog comes only when the user has asked for a run.
        BtnOk->setEnabled(false);
        btnImprimir->setEnabled(false);
        if (avisar)
            uniMENSAGEM(texto, quarv::MessageKind::Warning);
        return false;
    }
    LabSemGerador->hide();
    btnImprimir->setEnabled(true);
    // Attached before the run starts, so that its first reports already reach the window.
    _DmGeracao->setObserver(m_observador.get());
    vincularLog();
    return true;
}

// The copy walks through the log's records, so it may be called only while the run is not writing:
// before it, during a message it waits for, or after the thread has ended.
void TFrmGeraSicom::vincularLog() {
    if (_DmGeracao)
        m_modeloLog->carregar(_DmGeracao->GetDataSourceLog());
    else
        m_modeloLog->limpar();
}

void TFrmGeraSicom::mostrarRegistroLog(int linha) {
    // -1 stands for no current row. The upper limit is checked too, since registro() throws for an
    // index outside the vector.
    if (linha < 0 || linha >= m_modeloLog->rowCount()) {
        DBMemo1->clear();
        DBMemo2->clear();
        return;
    }
    const ModeloLog::Registro& r = m_modeloLog->registro(linha);
    DBMemo1->setPlainText(r.problema);
    DBMemo2->setPlainText(r.solucao);
}

// ---------------------------------------------------------------------------
// Choices

void TFrmGeraSicom::ComboTipoChange() {
    const int tipo = ComboTipo->currentIndex();
    const int consolidado = comboEntidade->findText(kConsolidado);
    // The consolidated item exists only for type 3, and the search keeps a second choice of that
    // type from adding it twice. It is added without data, which is how contextoEscolhido tells it
    // from a real entity.
    if (tipo == 3) {
        if (consolidado < 0)
            comboEntidade->addItem(kConsolidado);
    } else if (consolidado >= 0) {
        comboEntidade->removeItem(consolidado);
    }
    ComboMes->setEnabled(tipo == 1 || tipo == 2);
    // A change of type always asks for the month again, so one picked for another type is not
    // carried over unnoticed.
    ComboMes->setCurrentIndex(-1);
}

void TFrmGeraSicom::SpeedButton1Click() {
    const QString pasta =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta de geração dos arquivos"),
                                          EdCaminho->text(), QFileDialog::ShowDirsOnly);
    // An empty result means the dialog was cancelled; the path already typed stays.
    if (pasta.isEmpty())
        return;
    QString texto = QDir::toNativeSeparators(pasta);
    // A drive root already ends with the separator and gets no second one, while a folder such as
    // D:\\txt becomes D:\\txt\\.
    if (!texto.endsWith(QDir::separator()))
        texto += QDir::separator();
    EdCaminho->setText(texto);
}

// foco may be null, as controleDo gives for a problem without a control; the focus then stays
// where it is. The result is false in every case, so a check can return it directly.
bool TFrmGeraSicom::falha(const QString& mensagem, QWidget* foco) {
    uniShowMessage(mensagem);
    if (foco)
        foco->setFocus();
    return false;
}

// ---------------------------------------------------------------------------
// A run

void TFrmGeraSicom::BtnOkClick() {
    // The state is tested here as well as on the button, because a direct call of the slot does
    // not pass through the disabled button.
    if (m_emExecucao || !BtnOk->isEnabled())
        return;
    // Must come before contextoEscolhido, whose mapping treats every index other than 0, 1 and 2
    // as the balance run, -1 included.
    if (ComboTipo->currentIndex() < 0) {
        falha(QStringLiteral("Informe o \"Tipo de Geração\"!!!"), ComboTipo);
        return;
    }
    const quarv::gen::ContextoExecucao contexto = contextoEscolhido();
    TipoArq = contexto.tipo;
    // One problem is reported at a time, with the focus on its control. Nothing has been saved or
    // replaced at this point, so a refused choice leaves the previous generator and its log in
    // place.
    if (const auto problema = quarv::gen::validar(contexto); problema != quarv::gen::ProblemaContexto::Nenhum) {
        falha(quarv::gen::mensagemDoProblema(problema, contexto), controleDo(problema));
        return;
    }
    Entidade = contexto.entidades;
    PathTxt = contexto.pasta;
    // Only choices that passed the validation are remembered.
    GravaIniGeracao();

    try {
        // Read again for every run, since the exercise may have changed while the window was open.
        m_exercicio = exercicio();
    } catch (...) {
        mostrarExcecao(std::current_exception());
        return;
    }
    // Replaces the generator even when the exercise is the same. This is possible because no run
    // is in progress, as checked at the top.
    if (!novoGerador(true))
        return;  // no generator for the exercise: nothing runs
    iniciarExecucao(contexto);
}

quarv::gen::ContextoExecucao TFrmGeraSicom::contextoEscolhido() const {
    using quarv::gen::TipoExecucao;
    quarv::gen::ContextoExecucao c;
    const int tipo = ComboTipo->currentIndex();
    c.tipo = tipo == 0   ? TipoExecucao::Loa
             : tipo == 1 ? TipoExecucao::Mensal
             : tipo == 2 ? TipoExecucao::Folha
                         : TipoExecucao::Balanco;
    c.origem = quarv::gen::OrigemExecucao::Janela;
    // The planning-law run takes no month, whatever the box shows.
    if (c.tipo != TipoExecucao::Loa && ComboMes->currentIndex() >= 0)
        c.mes = ComboMes->currentData().toInt();
    if (comboEntidade->currentIndex() >= 0) {
        // Entity items carry their code as data and the consolidated item carries none. Code 7
        // gives the list {7}; the consolidated item gives all of TodasEntidades.
        const QVariant codigo = comboEntidade->currentData();
        if (codigo.isValid()) {
            c.entidades = {codigo.toInt()};
        } else {  // the consolidated item: every listed entity
            c.consolidado = true;
            c.entidades = TodasEntidades;
        }
    }
    const QString caminho = EdCaminho->text();
    // A path of blanks only leaves the folder empty for validar to judge. Otherwise the text is
    // taken as typed: the trimming serves the test alone.
    if (!caminho.trimmed().isEmpty()) {
        c.pasta = caminho;
        // Both separators are accepted at the end, since Qt uses "/" and Windows shows "\\"; the
        // native one is added only when neither is there.
        if (!c.pasta.endsWith(QLatin1Char('/')) && !c.pasta.endsWith(QDir::separator()))
            c.pasta += QDir::separator();
    }
    c.zipar = CKZIP->isChecked();
    c.desenvolvimento = quarv::gen::modoDesenvolvimento(QCoreApplication::arguments());
    return c;
}

QWidget* TFrmGeraSicom::controleDo(quarv::gen::ProblemaContexto problema) const {
    using quarv::gen::ProblemaContexto;
    switch (problema) {
    case ProblemaContexto::SemMes:
    case ProblemaContexto::MesInvalido: return ComboMes;
    case ProblemaContexto::SemEntidade:
    case ProblemaContexto::EntidadeInvalida:
    case ProblemaContexto::ConsolidadoForaDoBalanco: return comboEntidade;
    case ProblemaContexto::SemPasta:
    case ProblemaContexto::PastaInexistente:
    case ProblemaContexto::PastaSemGravacao: return EdCaminho;
    case ProblemaContexto::Nenhum: break;
    }
    // Nenhum and values outside the enum have no control to focus.
    return nullptr;
}

void TFrmGeraSicom::habilitarSelecao(bool sim) {
    for (QWidget* w : std::initializer_list<QWidget*>{BtnOk, BtnSair, ComboTipo, ComboMes, comboEntidade, EdCaminho,
                                                      SpeedButton1, CKZIP, btnImprimir})
        w->setEnabled(sim);
    // The reverse of the others: Cancel works during a run, everything else outside it.
    BtnCancel->setEnabled(!sim);
}

void TFrmGeraSicom::iniciarExecucao(const quarv::gen::ContextoExecucao& contexto) {
    // Set first, because the slots, the close check and the event filter all decide by it from
    // here on.
    m_emExecucao = true;
    ++g_execucoes;
    emit execucaoEmAndamento(true);
    habilitarSelecao(false);
    // Nothing of the previous run stays on screen: a run refused by its
    // checks must not show the last run's files, states or bars.
    m_observador->reiniciar(_DmGeracao);
    lstArqs->clear();
    LabContaErros->setText(QStringLiteral("..."));
    LabArqATU->setText(QStringLiteral("Arquivo Atual"));
    LabRegAtu->setText(QStringLiteral("Registro Atual"));
    ProgTotal->setRange(0, 1);
    ProgTotal->setValue(0);
    ProgParcial->setRange(0, 1);
    ProgParcial->setValue(0);
    ProgTotal->setTextVisible(false);
    ProgParcial->setTextVisible(false);
    // An error left from an earlier run would make fimExecucao report this one as failed.
    m_erroExecucao = nullptr;
    // Installed on the application, not on the window, since the input to be held back belongs to
    // other windows.
    qApp->installEventFilter(this);

    IDmGeracao* gerador = _DmGeracao;
    // contexto is captured by value: the caller's object is gone as soon as BtnOkClick returns,
    // while the thread goes on using its copy.
    m_thread = QThread::create([this, gerador, contexto] {
        try {
            gerador->Gera_arquivos(contexto);
        } catch (...) {
            // An exception that left the thread function would end the program. It is kept here
            // and shown by fimExecucao on the window's thread.
            m_erroExecucao = std::current_exception();
        }
    });
    m_thread->setObjectName(QStringLiteral("geracao-sicom"));
    // Connected before the start, so that even a very short run is noticed. The queued call lands
    // on the window's thread behind the list changes the run queued earlier, so all rows exist
    // when fimExecucao works on them.
    connect(m_thread, &QThread::finished, this, &TFrmGeraSicom::fimExecucao, Qt::QueuedConnection);
    m_timerProgresso->start();
    m_thread->start();
}

void TFrmGeraSicom::fimExecucao() {
    if (!m_thread)
        return;
    // finished is emitted while the thread is still winding down, and a QThread must not be
    // deleted before it has ended. After the wait, m_erroExecucao and the log can be read without
    // a lock.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_timerProgresso->stop();
    // One last pass for values stored after the timer's final tick; without it the bars could stop
    // short of the end.
    m_observador->aplicar();
    fecharAguarde();
    qApp->removeEventFilter(this);
    // Only a failure leaves a file "being written" that must be shown as
    // interrupted. A cancellation stops the run silently: the file it was
    // writing keeps its row as it was.
    if (m_erroExecucao)
        marcarInterrompidos();

    // The thread has ended, so the complete log can be copied. The reset this causes also fills
    // the detail boxes.
    vincularLog();
    if (_DmGeracao && _DmGeracao->GetQuantidadeErros() > 0)
        RzPageControl1->setCurrentIndex(1);
    if (lstArqs->topLevelItemCount() > 0)
        lstArqs->scrollToItem(lstArqs->topLevelItem(0));
    habilitarSelecao(true);
    // habilitarSelecao has just enabled the button whatever the generator is, so its state is set
    // again here.
    BtnOk->setEnabled(_DmGeracao != nullptr);
    if (m_modeloLog->rowCount() > 0)
        DBGrid1->selectRow(0);

    // The run counts as over before an error is shown, so the window can already be closed or used
    // once the dialog is there.
    m_emExecucao = false;
    --g_execucoes;
    emit execucaoEmAndamento(false);

    if (m_erroExecucao) {
        // Moved to a local first: the dialog runs its own event loop, and the member must be empty
        // by then for a new run.
        std::exception_ptr erro = m_erroExecucao;
        m_erroExecucao = nullptr;
        mostrarExcecao(erro);
    }
}

void TFrmGeraSicom::BtnCancelClick() {
    if (!BtnCancel->isEnabled())
        return;
    // May deliver a pending fimExecucao, so m_emExecucao is tested only afterwards.
    QCoreApplication::processEvents();
    // Goes through the observer, which repeats the request if the run has not properly started
    // yet. The thread is not stopped here: the generator ends by itself and fimExecucao follows.
    if (m_emExecucao)
        m_observador->cancelar();
    else if (_DmGeracao)
        _DmGeracao->Cancelar();
    uniShowMessage(QStringLiteral("Operação Cancelada pelo Usuário!!!"));
}

void TFrmGeraSicom::btnImprimirClick() {
    // The printed list reads the generator's log directly and not the grid's copy, so it has to
    // wait for the end of a run.
    if (m_emExecucao)
        return;
    if (!_DmGeracao) {
        uniMENSAGEM(LabSemGerador->text(), quarv::MessageKind::Warning);
        return;
    }
    try {
        _DmGeracao->PrintRelatorioErros(comboEntidade->currentText(), ComboMes->currentText());
    } catch (...) {
        mostrarExcecao(std::current_exception());
    }
}

void TFrmGeraSicom::RzPageControl1Change() {
    // During a run the selection is left alone; fimExecucao selects the first row itself.
    if (m_modeloLog->rowCount() > 0 && !m_emExecucao)
        DBGrid1->selectRow(0);
}

void TFrmGeraSicom::BtnSairClick() {
    // The sub-window goes with it: no empty frame is left in the main window.
    if (!m_emExecucao)
        quarv::janelas::fecharComMoldura(this);
}

void TFrmGeraSicom::closeEvent(QCloseEvent* e) {
    // The generator must outlive its run: the window stays open until it ends.
    if (m_emExecucao) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// Esc means Cancel during a run and Exit otherwise. click() respects a disabled button, and the
// key is used up in both cases.
void TFrmGeraSicom::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (m_emExecucao)
            BtnCancel->click();
        else if (BtnSair->isEnabled())
            BtnSair->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Walks up the parents from the object itself, so dialogs created with this window as parent count
// as part of it. A null object belongs to nothing.
bool TFrmGeraSicom::pertenceAJanela(QObject* alvo) const {
    for (QObject* o = alvo; o; o = o->parent()) {
        if (o == this)
            return true;
    }
    return false;
}

// Installed only for the length of a run. Returning true drops the event. Events for objects that
// are not widgets pass, and with a modal dialog open everything passes, as Qt then blocks the
// other windows itself.
bool TFrmGeraSicom::eventFilter(QObject* watched, QEvent* event) {
    // During a run only this window (and the dialogs it opens) takes input:
    // no other window may start work on the connection the run is using.
    if (m_emExecucao && eventoDeEntrada(event->type()) && watched->isWidgetType() &&
        !QApplication::activeModalWidget() && !pertenceAJanela(watched))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// What the run shows

int TFrmGeraSicom::adicionarArquivo(const QString& arquivo, EstadoArquivo estado) {
    auto* item = new QTreeWidgetItem(lstArqs);
    item->setText(ColArquivo, arquivo);
    item->setIcon(ColArquivo, imagensestado::icone(estado));
    // The state is kept beside its icon as a number, because marcarInterrompidos has to find the
    // unfinished rows later and an icon cannot be asked for its state.
    item->setData(ColArquivo, Qt::UserRole, int(estado));
    item->setTextAlignment(ColLinhas, Qt::AlignCenter);
    item->setTextAlignment(ColData, Qt::AlignCenter);
    item->setTextAlignment(ColTamanho, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(ColStatus, Qt::AlignCenter);
    lstArqs->scrollToItem(item);
    return lstArqs->indexOfTopLevelItem(item);
}

void TFrmGeraSicom::atualizarArquivo(int linha, const LinhaArquivo& dados) {
    QTreeWidgetItem* item = lstArqs->topLevelItem(linha);
    // A row number without a row is ignored, for instance after the list was cleared.
    if (!item)
        return;
    // An empty name keeps the one the row already has, while the other columns are overwritten
    // even with empty text.
    if (!dados.arquivo.isEmpty())
        item->setText(ColArquivo, dados.arquivo);
    item->setText(ColLinhas, dados.linhas);
    item->setText(ColData, dados.data);
    item->setText(ColTamanho, dados.tamanho);
    item->setText(ColStatus, dados.status);
    item->setIcon(ColArquivo, imagensestado::icone(dados.estado));
    item->setData(ColArquivo, Qt::UserRole, int(dados.estado));
    // The two colours match those of the type column in the log grid; other states leave the text
    // colour as it is.
    if (dados.estado == EstadoArquivo::DadosIncorretos)
        item->setForeground(ColStatus, QColor(0xb0, 0x20, 0x20));
    else if (dados.estado == EstadoArquivo::ComAdvertencia)
        item->setForeground(ColStatus, QColor(0xa0, 0x6a, 0x00));
}

void TFrmGeraSicom::limparArquivos() { lstArqs->clear(); }

void TFrmGeraSicom::mostrarProgresso(const ProgressoGeracao& p) {
    if (p.barras) {
        // The maximum goes first, because a progress bar ignores a value above its range: going
        // from 0 of 1 to 5 of 12, the 5 would be lost in the opposite order.
        ProgTotal->setMaximum(p.totalMaximo);
        ProgTotal->setValue(p.totalValor);
        ProgTotal->setTextVisible(p.totalTexto);
    }
    // Checked at every update, as the line counter changes without setting a flag. Equal values
    // are skipped to spare repainting, and a maximum of 0 gives the range 0 to 0, Qt's busy bar.
    if (ProgParcial->maximum() != p.parcialMaximo)
        ProgParcial->setRange(0, p.parcialMaximo);
    if (ProgParcial->value() != p.parcialValor)
        ProgParcial->setValue(p.parcialValor);
    ProgParcial->setTextVisible(p.parcialTexto);
    if (LabRegAtu->text() != p.registro)
        LabRegAtu->setText(p.registro);
    if (p.textos) {
        if (LabArqATU->text() != p.arquivoAtual)
            LabArqATU->setText(p.arquivoAtual);
        // A null text means the run has not reported a count yet, so the "..." stays. The repaint
        // shows a new count at once instead of at the next pass of the event loop.
        if (!p.contaErros.isNull() && LabContaErros->text() != p.contaErros) {
            LabContaErros->setText(p.contaErros);
            LabContaErros->repaint();
        }
    }
}

void TFrmGeraSicom::marcarInterrompidos() {
    // A file still "being written" when a run has failed was left unfinished
    // by the failure: it is not shown as in progress.
    for (int i = 0; i < lstArqs->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstArqs->topLevelItem(i);
        if (item->data(ColArquivo, Qt::UserRole).toInt() != int(EstadoArquivo::SendoPreenchido))
            continue;
        // The name is left unset so that atualizarArquivo keeps the one in the row; lines, date
        // and size become blank.
        LinhaArquivo linha;
        linha.status = QStringLiteral("INTERROMPIDO!");
        linha.estado = EstadoArquivo::DadosIncorretos;
        atualizarArquivo(i, linha);
    }
}

void TFrmGeraSicom::mostrarMensagem(TipoMensagem tipo, const QString& texto) {
    // The run waits for this message, so its log can be read now.
    if (m_emExecucao)
        vincularLog();
    uniMENSAGEM(texto, tipoDialogo(tipo));
}

void TFrmGeraSicom::mostrarLogErros() { RzPageControl1->setCurrentIndex(1); }

void TFrmGeraSicom::mostrarAguarde(const QString& texto) {
    // Closes a waiting window that is still open, so there is at most one and the pointer to it is
    // not lost.
    fecharAguarde();
    // Created without a parent, so deleting it is up to fecharAguarde, which the end of the run
    // and the destructor also call.
    m_aguarde = new TfrmAguardeVista(nullptr);
    frmAguardeVista = m_aguarde;
    m_aguarde->lblCaption->setText(texto);
    m_aguarde->show();
    m_aguarde->pintar();
}

void TFrmGeraSicom::fecharAguarde() {
    if (!m_aguarde)
        return;
    // The global pointer is cleared only when it refers to this window's own waiting window; one
    // opened elsewhere keeps it.
    if (frmAguardeVista == m_aguarde)
        frmAguardeVista = nullptr;
    delete m_aguarde;
    m_aguarde = nullptr;
}
