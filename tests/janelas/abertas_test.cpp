// The windows that the main window's windows open (look-ups by F2, F3 and
// their buttons, file pickers, report previews and the module's own message
// boxes), on a screen of 1024×768, each reached the way a person reaches it:
// clicks and keys in every window on the way. Each one's frame lies within
// the screen, no caption in it is cut, and Esc closes it. Messages and
// previews are the real windows here. With QUARV_CAPTURAS set, each window's
// picture is saved there.

#include "tests/janelas/medida.h"

#include "app/uiservices.h"
#include "app/ui/uiservicesqt.h"
#include "colare/ui/frmanexaempenho.h"
#include "generation/ui/tfrmgerasicom.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace janelas_teste;

// How long a window may take to open (a report is prepared first).
constexpr int kEsperaMs = 30000;

// A window on the way: the class of the window that must be open, and what
// a person does in it to open the next one.
struct Passo {
    const char* classe;
    std::function<void(QWidget*)> fazer;
};

struct CasoAberta {
    const char* nome;
    const char* classe;  // the window measured
    // What opens the first window of the way from the main window.
    std::function<void(TFrmPrincipalREVORUR&)> abrir;
    std::vector<Passo> caminho;
};
void PrintTo(const CasoAberta& c, std::ostream* os) { *os << c.nome; }

// ---------------------------------------------------------------------------
// A person's hands

void clicar(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

template <class T = QWidget>
T* filho(QWidget* w, const char* nome)
{
    return w->findChild<T*>(QLatin1String(nome));
}

// The button whose caption (without its mnemonic) is `texto`.
QAbstractButton* botaoDeTexto(QWidget* w, const QString& texto)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(u'&') == texto)
            return b;
    return nullptr;
}

void clicarAba(QTabWidget* abas, int pagina)
{
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
}

void clicarCelula(QTableView* grade, int linha, int coluna)
{
    ASSERT_NE(grade, nullptr);
    ASSERT_GT(grade->model()->rowCount(), linha) << grade->objectName().toStdString() << " has no such row";
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
}

void clicarLinha(QTreeWidget* lista, int linha)
{
    const QRect r = lista->visualItemRect(lista->topLevelItem(linha));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
}

// The COLARE window's menu entry, as chosen from its menu.
void menuColare(QWidget* w, QAction* (*acao)(TFrmPrincipalColare&))
{
    auto* colare = qobject_cast<TFrmPrincipalColare*>(w);
    ASSERT_NE(colare, nullptr);
    acao(*colare)->trigger();
}

// The configuration window, on the page `pagina`, with the first row of
// `grade` chosen and the function key pressed in it.
void teclaNaGrade(QWidget* w, int pagina, QTableView* (TFrmConfig::*grade)() const, Qt::Key tecla)
{
    auto* f = qobject_cast<TFrmConfig*>(w);
    ASSERT_NE(f, nullptr);
    if (pagina != f->paginas()->currentIndex())
        clicarAba(f->paginas(), pagina);
    QTableView* g = (f->*grade)();
    clicarCelula(g, 0, 0);
    QTest::keyClick(g, tecla);
}

// ---------------------------------------------------------------------------
// Finding and closing windows

bool aberta(QWidget* w) { return w->isVisible() && w->window()->isVisible(); }

// The open window of class `classe`: the modal one in front, a window of its
// own, or one inside another window (a sub-window of the main window).
QWidget* procurar(const char* classe)
{
    if (QWidget* m = QApplication::activeModalWidget(); m && m->inherits(classe))
        return m;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (!t->isVisible())
            continue;
        if (t->inherits(classe))
            return t;
        for (QWidget* w : t->findChildren<QWidget*>())
            if (w->inherits(classe) && aberta(w))
                return w;
    }
    return nullptr;
}

// Closes the modal windows still open, innermost first; says which they were.
QStringList fecharModais()
{
    QStringList r;
    for (int i = 0; i < 20; ++i) {
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            break;
        QString nome = QString::fromLatin1(m->metaObject()->className());
        if (auto* caixa = qobject_cast<QMessageBox*>(m))
            nome += QStringLiteral(" \"") + caixa->text() + u'"';
        r << nome;
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
        if (m->isVisible())
            m->hide();
    }
    return r;
}

class Abertas : public ComPrincipal<CasoAberta> {
protected:
    void SetUp() override
    {
        ComPrincipal<CasoAberta>::SetUp();
        if (HasFatalFailure())
            return;
        // From here on the messages and previews are windows.
        m_janelas.setDono(m_principal.get());
        quarv::setUiServices(&m_janelas);
    }
    void TearDown() override
    {
        quarv::setUiServices(&m_ui);
        fecharModais();
        ComPrincipal<CasoAberta>::TearDown();
    }

    // Goes the case's way, looks at the window it ends in and presses Esc
    // in it; the windows on the way are closed afterwards.
    Vista examinar(const CasoAberta& c)
    {
        m_vista = Vista{};
        m_fim = false;
        m_sobras.clear();
        m_parou.clear();
        seguir(c, 0);
        c.abrir(*m_principal);
        QElapsedTimer relogio;
        relogio.start();
        while (!m_fim && relogio.elapsed() < kEsperaMs + 5000)
            QTest::qWait(20);
        m_sobras << fecharModais();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != m_principal.get() && t->isVisible() && !t->inherits("QMenu"))
                t->close();
        m_principal->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_vista;
    }

    // Waits for the window of step `i` (the measured one after the last step).
    void seguir(const CasoAberta& c, std::size_t i)
    {
        const char* classe = i < c.caminho.size() ? c.caminho[i].classe : c.classe;
        auto* espera = new QTimer;
        espera->setInterval(20);
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        QObject::connect(espera, &QTimer::timeout, espera, [this, &c, i, classe, espera, relogio] {
            QWidget* w = procurar(classe);
            if (!w && relogio->elapsed() < kEsperaMs)
                return;
            espera->stop();
            espera->deleteLater();
            if (!w) {
                m_parou = QString::fromLatin1(classe);
                m_fim = true;
                m_sobras << fecharModais();
                return;
            }
            if (i == c.caminho.size()) {
                olhar(c, w);
                return;
            }
            seguir(c, i + 1);
            QPointer<QWidget> guarda(w);
            c.caminho[i].fazer(w);  // a modal window it opens is handled inside
            // The way ended inside: this window goes too, as a person closes it.
            if (m_fim && guarda && guarda->isVisible() && QApplication::activeModalWidget() == guarda) {
                if (auto* d = qobject_cast<QDialog*>(guarda.data()))
                    d->reject();
                else
                    guarda->close();
            }
        });
        espera->start();
    }

    void olhar(const CasoAberta& c, QWidget* janela)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        QWidget* moldura = sub ? static_cast<QWidget*>(sub) : janela->window();
        m_vista.aberta = true;
        m_vista.moldura = moldura->frameGeometry().size();
        m_vista.quadro = sub ? QRect() : moldura->frameGeometry();
        m_vista.espaco = sub ? m_principal->mdiArea->viewport()->size() : kTela;
        m_vista.cortados = captionsCortados(janela);
        salvarCaptura(sub ? static_cast<QWidget*>(m_principal.get()) : moldura, c.nome);
        QPointer<QWidget> guarda(janela);
        apertarEsc(janela);
        m_vista.fechouComEsc = !guarda || !aberta(guarda);
        if (guarda && aberta(guarda)) {
            if (auto* d = qobject_cast<QDialog*>(guarda.data()))
                d->reject();
            else
                guarda->close();
        }
        m_fim = true;
    }

    TUiServicesQt m_janelas;
    Vista m_vista;
    bool m_fim = false;
    QString m_parou;       // the window the way stopped at, waiting
    QStringList m_sobras;  // windows found open when the way was over
};

TEST_P(Abertas, TheWindowLiesWithinTheScreenShowsEveryCaptionAndEscClosesIt)
{
    const CasoAberta& c = GetParam();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kTela);
    const Vista v = examinar(c);
    ASSERT_TRUE(v.aberta) << c.classe << " did not open; the way stopped waiting for " << m_parou.toStdString()
                          << "; open then: " << m_sobras.join(QStringLiteral(", ")).toStdString()
                          << "; messages: " << m_ui.textos().toStdString();
    EXPECT_LE(v.moldura.width(), v.espaco.width());
    EXPECT_LE(v.moldura.height(), v.espaco.height());
    if (v.quadro.isValid()) {
        EXPECT_TRUE(QRect(QPoint(0, 0), kTela).contains(v.quadro))
            << "frame at " << v.quadro.x() << "," << v.quadro.y() << " " << v.quadro.width() << "x"
            << v.quadro.height();
    }
    EXPECT_TRUE(v.cortados.isEmpty()) << v.cortados.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(v.fechouComEsc);
    EXPECT_TRUE(m_sobras.isEmpty()) << m_sobras.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(m_principal->size(), m_tamanhoPrincipal);
}

// The search buttons of a registration window.
Passo pesquisaDoCadastro(const char* janela, const char* botao)
{
    return {janela, [botao](QWidget* w) { clicar(filho(w, botao)); }};
}

void abrirConfiguracoes(TFrmPrincipalREVORUR& p) { clicar(p.btnEntidades); }
void abrirComplemento(TFrmPrincipalREVORUR& p) { clicar(p.SpeedButton2); }
void abrirCadastroDivida(TFrmPrincipalREVORUR& p) { p.CadastroDvida1->trigger(); }
void abrirMovimentacaoDivida(TFrmPrincipalREVORUR& p) { p.MovimentaodaDvida1->trigger(); }
void abrirAnexos(TFrmPrincipalREVORUR& p) { clicar(p.BtnDivida); }
void abrirGerar(TFrmPrincipalREVORUR& p) { clicar(p.btnGerar); }
// The COLARE button is on the side bar's page "COLARE": that page first.
void abrirColare(TFrmPrincipalREVORUR& p)
{
    clicar(botaoDeTexto(&p, QStringLiteral("COLARE")));
    clicar(p.SpeedButton4);
}

INSTANTIATE_TEST_SUITE_P(
    Abertas, Abertas,
    ::testing::Values(
        CasoAberta{"configuracoes_f3_tipo_unidade", "TFrmPesqTipos", abrirConfiguracoes,
                   {{"TFrmConfig",
                     [](QWidget* w) {
                         auto* f = qobject_cast<TFrmConfig*>(w);
                         ASSERT_NE(f, nullptr);
                         clicarCelula(f->grdUg(), 0, 0);
                         teclaNaGrade(w, 0, &TFrmConfig::grdUniExec, Qt::Key_F3);
                     }}}},
        CasoAberta{"configuracoes_f2_deducao", "TFrmLocRecFundeb", abrirConfiguracoes,
                   {{"TFrmConfig", [](QWidget* w) { teclaNaGrade(w, 1, &TFrmConfig::grdDed, Qt::Key_F2); }}}},
        CasoAberta{"configuracoes_f2_tipo_extra", "TFrmPesqTipos", abrirConfiguracoes,
                   {{"TFrmConfig", [](QWidget* w) { teclaNaGrade(w, 2, &TFrmConfig::grdExtra, Qt::Key_F2); }}}},
        CasoAberta{"complemento_lrf_pesquisa_entidade", "TFrmPesquisaTodos", abrirComplemento,
                   {pesquisaDoCadastro("TFrmDCL", "btnPesqEntidade")}},
        CasoAberta{"complemento_lrf_pesquisa_unidade", "TFrmPesquisaTodos", abrirComplemento,
                   {pesquisaDoCadastro("TFrmDCL", "btnPesqUnidade")}},
        CasoAberta{"cadastro_divida_pesquisa_entidade", "TFrmPesquisaTodos", abrirCadastroDivida,
                   {pesquisaDoCadastro("TFrmDIC", "btnPesqEntidade")}},
        CasoAberta{"cadastro_divida_pesquisa_unidade", "TFrmPesquisaTodos", abrirCadastroDivida,
                   {pesquisaDoCadastro("TFrmDIC", "btnPesqUnidade")}},
        CasoAberta{"cadastro_divida_pesquisa_credor", "TFrmPesqFornecedor", abrirCadastroDivida,
                   {pesquisaDoCadastro("TFrmDIC", "btnPesqCredor")}},
        CasoAberta{"movimentacao_divida_pesquisa_divida", "TFrmPesquisaTodos", abrirMovimentacaoDivida,
                   {pesquisaDoCadastro("TFrmDicDetalhe", "btnPesqDivida")}},
        CasoAberta{"anexos_sem_filtros", "QMessageBox", abrirAnexos,
                   {{"TfrmAnxGO",
                     [](QWidget* w) {
                         auto* a = qobject_cast<TfrmAnxGO*>(w);
                         ASSERT_NE(a, nullptr);
                         clicarLinha(a->ListView1, 0);
                     }}}},
        CasoAberta{"gerar_txt_pasta", "QFileDialog", abrirGerar,
                   {{"TFrmGeraSicom",
                     [](QWidget* w) { clicar(qobject_cast<TFrmGeraSicom*>(w)->SpeedButton1); }}}},
        CasoAberta{"gerar_txt_imprimir_erros", "quarv::report::ReportPreview", abrirGerar,
                   {{"TFrmGeraSicom",
                     [](QWidget* w) {
                         auto* g = qobject_cast<TFrmGeraSicom*>(w);
                         ASSERT_NE(g, nullptr);
                         clicarAba(g->RzPageControl1, 1);
                         clicar(g->btnImprimir);
                     }}}},
        CasoAberta{"colare_empenhos_localizar", "TFrmLocalizaEmpenho", abrirColare,
                   {{"TFrmPrincipalColare",
                     [](QWidget* w) { menuColare(w, [](TFrmPrincipalColare& c) { return c.actEmpenhos; }); }},
                    {"TFrmAnexaEmpenho",
                     [](QWidget* w) { clicar(qobject_cast<TFrmAnexaEmpenho*>(w)->btnPesquisa); }}}},
        CasoAberta{"colare_certificado_arquivo", "QFileDialog", abrirColare,
                   {{"TFrmPrincipalColare",
                     [](QWidget* w) {
                         menuColare(w, [](TFrmPrincipalColare& c) { return c.actCertificadoDigital; });
                     }},
                    {"TFrmCertificadoDigital",
                     [](QWidget* w) {
                         QAbstractButton* arquivo = nullptr;
                         for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                             if (!arquivo && b->isVisible() && b->objectName().endsWith(QLatin1String("Procurar")))
                                 arquivo = b;
                         clicar(arquivo);
                     }}}},
        CasoAberta{"sair_pergunta", "QMessageBox", [](TFrmPrincipalREVORUR& p) { clicar(p.btnfechar); }, {}}),
    [](const ::testing::TestParamInfo<CasoAberta>& i) { return std::string(i.param.nome); });

}  // namespace
