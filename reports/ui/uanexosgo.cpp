/*
 * Prepares one annex report at a time on a worker thread while the window stays responsive. A
 * click in the list reaches ListView1Click through the viewport's event filter; after checking the
 * filters it runs iniciar on the window's thread and hands a shared PreparoRelatorio to a new
 * QThread. There executar queries and lays out the pages, and the thread's finished signal comes
 * back queued to fimPreparo, which joins the thread, unlocks the inputs and then shows errors,
 * messages or the preview. A non-null m_preparo marks a run in progress, and its cancelled flag
 * decides whether anything is shown.
 */
#include "reports/ui/uanexosgo.h"

#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "app/ui/frmaguardevista.h"
#include "app/ui/registroformularios.h"
#include "app/uiservices.h"
#include "reports/anexos.h"
#include "reports/dmparamassgo.h"
#include "reports/entidadesanexos.h"
#include "reports/ui/uparamassgo.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

using namespace quarv;

TfrmAnxGO* FrmAnxGO = nullptr;

namespace {

const char* const kMeses[] = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO",   "04 - ABRIL",
                              "05 - MAIO",    "06 - JUNHO",     "07 - JULHO",   "08 - AGOSTO",
                              "09 - SETEMBRO", "10 - OUTUBRO",  "11 - NOVEMBRO", "12 - DEZEMBRO"};

// Frees the wait window and clears its global, however the run ends.
struct AguardeEmUso {
    std::unique_ptr<TfrmAguardeVista> janela;
    explicit AguardeEmUso(QWidget* pai) : janela(std::make_unique<TfrmAguardeVista>(pai))
    {
        frmAguardeVista = janela.get();
        janela->lblCaption->setText(QStringLiteral("Aguarde...\rGerando Relatório..."));
        janela->show();
        janela->pintar();
    }
    // The body runs before the members are destroyed, so the global is already null when the
    // window is freed.
    ~AguardeEmUso() { frmAguardeVista = nullptr; }
};

// The signature module of the signature window, as the global it reads.
struct AssinaturasEmUso {
    std::unique_ptr<TDMParamAssGO> dm = std::make_unique<TDMParamAssGO>();
    AssinaturasEmUso() { DMParamAssGO = dm.get(); }
    ~AssinaturasEmUso() { DMParamAssGO = nullptr; }
};

}  // namespace

// One report being prepared: its data module, the thread that runs its
// queries and lays it out, that thread's own connection, and the outcome.
struct PreparoRelatorio {
    std::unique_ptr<TDMRelatorioAnexo> relatorio;
    // The window's thread only sets its parameters, before the start; executar opens and closes it
    // on the worker.
    db::Connection conexao;
    std::atomic_bool cancelado{false};
    // Guards `consultando` (the thread holds the open connection) against a
    // cancellation from the window's thread.
    std::mutex mutex;
    bool consultando = false;
    QThread* thread = nullptr;
    // Stays null after an error or a cancellation; the window's thread reads it only after joining
    // the worker.
    std::unique_ptr<report::LayoutDocument> paginas;
    std::exception_ptr erro;

    // On the preparing thread.
    void executar()
    {
        // An exception leaving a thread's function would end the program, so every failure is kept
        // in erro for fimPreparo to rethrow.
        try {
            conexao.open();
            {
                // Raised only once the connection is open. A cancellation during open() just sets
                // the flag, and the first query of montar then throws.
                std::lock_guard<std::mutex> trava(mutex);
                consultando = true;
            }
            relatorio->montar(conexao, &cancelado);
            // The layout is done here too, so the window's thread receives finished pages and has
            // only to show them.
            auto doc = std::make_unique<report::LayoutDocument>(relatorio->concluir().layout());
            doc->previewMaximized = relatorio->previaMaximizada();
            // During the layout no query is left to notice a cancellation, so the flag is read
            // once more before the pages are handed over.
            if (!cancelado)
                paginas = std::move(doc);
        } catch (...) {
            erro = std::current_exception();
        }
        {
            // Lowered under the lock before closing: a cancellation either completes its
            // cancelOperation first or finds false and leaves the connection alone.
            std::lock_guard<std::mutex> trava(mutex);
            consultando = false;
        }
        conexao.close();
    }
    // On the window's thread: the query running stops with an error, the
    // next ones are not started.
    void cancelar()
    {
        // The flag goes first. If the worker is between two queries there is nothing to interrupt,
        // and the flag makes the next one throw.
        cancelado = true;
        std::lock_guard<std::mutex> trava(mutex);
        if (consultando)
            conexao.cancelOperation();
    }
};

TfrmAnxGO::TfrmAnxGO(QWidget* parent) : TFrmBaseQUARV(parent)
{
    FrmAnxGO = this;
    setObjectName(QStringLiteral("frmAnxGO"));
    setWindowTitle(QStringLiteral("Anexos"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
    filtroMes = new QComboBox(this);
    filtroMes->setObjectName(QStringLiteral("filtroMes"));
    for (const char* m : kMeses)
        filtroMes->addItem(QString::fromUtf8(m));
    // With no current item currentText() is empty, which ListView1Click takes as a filter not
    // chosen.
    filtroMes->setCurrentIndex(-1);
    filtroEntidade = new QComboBox(this);
    filtroEntidade->setObjectName(QStringLiteral("filtroEntidade"));
    filtroEntidade->setMinimumWidth(420);
    btnAss = new QPushButton(QStringLiteral("Assinatura"), this);
    btnAss->setObjectName(QStringLiteral("btnAss"));
    g->addWidget(filtroMes, 1, 0);
    g->addWidget(filtroEntidade, 1, 1);
    g->addWidget(btnAss, 1, 2);
    g->setColumnStretch(3, 1);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("DEMONSTRATIVO")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListView1->header()->resizeSection(0, 70);
    // A row's position in the list is the index later passed to criarRelatorioAnexo, so the rows
    // must keep this order.
    for (const RelatorioAnexo& r : relatoriosAnexos()) {
        auto* item = new QTreeWidgetItem(ListView1, {QString::fromLatin1(r.numero), QString::fromUtf8(r.legenda)});
        item->setCheckState(0, Qt::Unchecked);
    }
    ListView1->viewport()->installEventFilter(this);
    g->addWidget(ListView1, 2, 0, 1, 4);
    g->setRowStretch(2, 1);

    connect(btnAss, &QPushButton::clicked, this, &TfrmAnxGO::BtnAssClick);
}

// Blocks until the worker ends, because it uses the report and its connection to the last and a
// QThread must not be deleted while running.
TfrmAnxGO::~TfrmAnxGO()
{
    if (m_preparo) {
        // Closed while a report is being prepared: it is dropped.
        m_preparo->cancelar();
        m_preparo->thread->wait();
        delete m_preparo->thread;
        m_preparo.reset();
    }
    if (frmAguardeVista == m_aguarde)
        frmAguardeVista = nullptr;
    // Cleared only if it still points here, since a window created later would have replaced it.
    if (FrmAnxGO == this)
        FrmAnxGO = nullptr;
}

void TfrmAnxGO::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    FormShow();
}

bool TfrmAnxGO::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere in the list: on a row it selects the row first; below
    // the rows nothing is selected.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = ListView1->itemAt(m->position().toPoint());
        ListView1->setCurrentItem(item);
        if (!item)
            ListView1->clearSelection();
        ListView1Click();
        // The release stops here and never reaches the tree, so a click does not toggle the row's
        // check box; ListView1Click sets the mark.
        return true;
    }
    return TFrmBaseQUARV::eventFilter(watched, event);
}

void TfrmAnxGO::FormShow()
{
    filtroEntidade->clear();
    // The code is padded to four digits: code 1 with the name "Prefeitura" gives
    // "0001-PREFEITURA", the form iniciar expects.
    for (const EntidadeAnexo& e : entidadesDosAnexos(DM->Conexao))
        filtroEntidade->addItem(QStringLiteral("%1-%2").arg(e.codigo, 4, 10, QChar(u'0')).arg(e.nome.toUpper()));
    filtroEntidade->setCurrentIndex(-1);
}

void TfrmAnxGO::BtnAssClick()
{
    // Declared before the window, so it is destroyed after it and the module outlives its user.
    AssinaturasEmUso assinaturas;
    TFrmParamAssGO janela(this);
    FrmParamAssGO = &janela;
    janela.exec();
    FrmParamAssGO = nullptr;
}

void TfrmAnxGO::ListView1Click()
{
    const QString entidade = filtroEntidade->currentText();
    const QString mes = filtroMes->currentText();
    if (entidade.isEmpty() || mes.isEmpty()) {
        ui().showMessage(MessageKind::Info, QStringLiteral("Informação"), QStringLiteral("Selecione os filtros."));
        return;
    }
    QTreeWidgetItem* item = ListView1->currentItem();
    // An item can be current without being selected; that counts as no row and gives position -1.
    if (item && !item->isSelected())
        item = nullptr;
    const int posicao = item ? ListView1->indexOfTopLevelItem(item) : -1;
    if (m_preparo)
        return;  // one report at a time
    // The mark records that the report was asked for; it stays if the run fails or is cancelled.
    if (item)
        item->setCheckState(0, Qt::Checked);
    std::unique_ptr<TDMRelatorioAnexo> rel = criarRelatorioAnexo(posicao);
    if (!rel) {
        // No row chosen: the wait window shows and goes, nothing runs.
        AguardeEmUso aguarde(this);
        return;
    }
    // Shared between m_preparo and the thread's function, so it lives until both have let go of
    // it.
    auto preparo = std::make_shared<PreparoRelatorio>();
    try {
        // These steps use the application's own connection, so they run here, before the thread
        // exists. A failure returns with nothing locked and no wait window to remove.
        DM->conectar();
        rel->iniciar(entidade, mes);
        preparo->conexao.setParams(DM->Conexao.params());
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
        return;
    }
    preparo->relatorio = std::move(rel);

    m_aguarde = new TfrmAguardeVista(this);
    frmAguardeVista = m_aguarde;
    m_aguarde->lblCaption->setText(QStringLiteral("Aguarde...\rGerando Relatório..."));
    // The extra 34 pixels make a strip for the button: a height of 100 becomes 134, and the button
    // spans 102 to 128. The image is stretched to cover the strip.
    m_aguarde->setFixedSize(m_aguarde->width(), m_aguarde->height() + 34);
    m_aguarde->Img->setScaledContents(true);
    m_aguarde->Img->setGeometry(m_aguarde->rect());
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), m_aguarde);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setGeometry(m_aguarde->width() - 110, m_aguarde->height() - 32, 100, 26);
    connect(cancelar, &QPushButton::clicked, this, &TfrmAnxGO::cancelarRelatorio);
    // Esc on the wait window cancels as well.
    connect(m_aguarde, &QDialog::rejected, this, &TfrmAnxGO::cancelarRelatorio);
    m_aguarde->show();
    travar(true);

    m_preparo = preparo;
    preparo->thread = QThread::create([preparo] { preparo->executar(); });
    preparo->thread->setObjectName(QStringLiteral("preparo-relatorio"));
    // The signal is emitted on the worker; the queued connection makes fimPreparo run on the
    // window's thread, where widgets may be touched.
    connect(preparo->thread, &QThread::finished, this, &TfrmAnxGO::fimPreparo, Qt::QueuedConnection);
    preparo->thread->start();
}

// Only asks the worker to stop. The wait window and the locked inputs stay until fimPreparo runs,
// and repeated requests are ignored.
void TfrmAnxGO::cancelarRelatorio()
{
    if (!m_preparo || m_preparo->cancelado)
        return;
    m_preparo->cancelar();
    if (m_aguarde) {
        m_aguarde->lblCaption->setText(QStringLiteral("Cancelando..."));
        if (auto* b = m_aguarde->findChild<QPushButton*>(QStringLiteral("btnCancelar")))
            b->setEnabled(false);
    }
}

void TfrmAnxGO::travar(bool travado)
{
    filtroMes->setEnabled(!travado);
    filtroEntidade->setEnabled(!travado);
    btnAss->setEnabled(!travado);
    ListView1->setEnabled(!travado);
}

void TfrmAnxGO::fimPreparo()
{
    if (!m_preparo)
        return;
    // Taken out of m_preparo first, so preparando() is already false while the messages and the
    // preview are open.
    const std::shared_ptr<PreparoRelatorio> p = std::move(m_preparo);
    m_preparo.reset();
    // finished is emitted slightly before the thread has really ended, so it is joined before
    // being deleted. After that the results need no lock.
    p->thread->wait();
    delete p->thread;
    p->thread = nullptr;
    if (frmAguardeVista == m_aguarde)
        frmAguardeVista = nullptr;
    delete m_aguarde;
    m_aguarde = nullptr;
    travar(false);

    // Checked before erro, because an interrupted query usually ends in a database error that the
    // user who cancelled should not see.
    if (!p->cancelado) {
        if (p->erro) {
            try {
                // Rethrown to recover its type. RelatorioCancelado derives from std::exception, so
                // its handler has to come first.
                std::rethrow_exception(p->erro);
            } catch (const RelatorioCancelado&) {
            } catch (const std::exception& e) {
                mostrarErro(traduzirExcecao(e));
            } catch (...) {
            }
        } else if (p->paginas) {
            TDMRelatorioAnexo& rel = *p->relatorio;
            for (const QString& aviso : rel.avisos())
                ui().showMessage(MessageKind::Info, rel.titulo(), aviso);
            if (rel.linhas().rowCount() == 0)
                ui().showMessage(MessageKind::Info, rel.titulo().trimmed(), QString::fromUtf8(kMensagemSemDados));
            ui().previewReport(*p->paginas);
        }
    }
    // Emitted last and for every outcome, after the inputs are unlocked.
    emit relatorioEncerrado();
}

// Registering creates no window; the function given builds one, with the owner as parent, when it
// is called.
void registrarJanelasAnexos()
{
    TRegistroFormularios::registrar(QStringLiteral("BtnDivida"), ModoAbertura::MDI,
                                    [](QWidget* dono) -> QWidget* { return new TfrmAnxGO(dono); });
}
