// The launcher and the signature window, offscreen: the entity list, the
// filters' message, a run with its wait window and signature module freed
// (also when the report fails), the reports not built yet, and saving the
// signatures (a refused save keeps the window and the row as they were).

#include "app/ui/frmaguardevista.h"
#include "app/ui/registroformularios.h"
#include "reports/anexos.h"
#include "reports/dmparamassgo.h"
#include "reports/ui/uanexosgo.h"
#include "reports/ui/uparamassgo.h"
#include "platform/report/ui/reportpreview.h"
#include "platform/db/dberror.h"
#include "tests/anexos/fixture_anexos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <exception>

using namespace quarv;

namespace {

class Janelas : public FixtureAnexos {
protected:
    void escolher(TfrmAnxGO& f, int linha, bool entidade = true)
    {
        f.filtroMes->setCurrentIndex(2);
        f.filtroEntidade->setCurrentIndex(entidade ? f.filtroEntidade->findText(entidade_) : -1);
        if (linha >= 0)
            f.ListView1->setCurrentItem(f.ListView1->topLevelItem(linha));
        else
            f.ListView1->setCurrentItem(nullptr);
    }
    QString campo(const char* coluna)
    {
        return banco().query(QStringLiteral("SELECT %1 FROM PARAMRELATORIO WHERE ID = 1").arg(QLatin1String(coluna)))
            .field(0)
            .asString();
    }
    // A click on a row of the report list, as the user does it.
    static void clicarLinha(TfrmAnxGO& f, int linha)
    {
        QTreeWidgetItem* item = f.ListView1->topLevelItem(linha);
        const QPoint ponto = f.ListView1->visualItemRect(item).center();
        QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Lets the window's events run until the report being prepared has
    // ended (shown, failed or cancelled).
    static bool esperar(TfrmAnxGO& f, int ms = 120000)
    {
        QElapsedTimer t;
        t.start();
        while (f.preparando() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return !f.preparando();
    }
    static void capturar(QWidget& w, const char* nome)
    {
        const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
        if (!pasta.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome)));
    }
    const QString entidade_ = entidade().toUpper();
};

}  // namespace

TEST_F(Janelas, LauncherListsElevenReportsAndTheEntitiesNotMerged)
{
    TfrmAnxGO f;
    f.show();
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 11);
    EXPECT_EQ(f.ListView1->topLevelItem(2)->text(1), QStringLiteral("Despesa a Pagar"));
    EXPECT_EQ(f.filtroMes->count(), 12);
    EXPECT_EQ(f.filtroMes->itemText(2), QStringLiteral("03 - MARÇO"));
    EXPECT_EQ(f.filtroMes->currentIndex(), -1);
    EXPECT_EQ(f.filtroEntidade->currentIndex(), -1);
    QStringList itens;
    for (int i = 0; i < f.filtroEntidade->count(); ++i)
        itens << f.filtroEntidade->itemText(i);
    EXPECT_TRUE(itens.contains(entidade_)) << itens.join(u'|').toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("0002-CÂMARA MUNICIPAL DE ÁGUAS DE JATOBÁ")));
    for (const QString& i : itens)
        EXPECT_FALSE(i.startsWith(QStringLiteral("0006-"))) << "merged entity listed";
    capturar(f, "anexos.png");
}

TEST_F(Janelas, MissingFilterSaysSoAndRunsNothing)
{
    TfrmAnxGO f;
    f.show();
    escolher(f, 0, false);
    f.ListView1Click();
    EXPECT_EQ(m_ui.mensagens, QStringList{QStringLiteral("Selecione os filtros.")});
    EXPECT_EQ(m_ui.previas, 0);
    EXPECT_EQ(f.ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST_F(Janelas, ClickRunsTheReportAndFreesWaitWindowAndSignatures)
{
    TfrmAnxGO f;
    f.show();
    escolher(f, 0);
    f.ListView1Click();
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(m_ui.previas, 1);
    ASSERT_TRUE(m_ui.ultima);
    if (!qgetenv("QUARV_CAPTURAS").isEmpty()) {
        report::ReportPreview previa(*m_ui.ultima);
        previa.resize(1100, 800);
        previa.show();
        capturar(previa, "previa_anexo01.png");
    }
    EXPECT_EQ(f.ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(frmAguardeVista, nullptr);
    EXPECT_EQ(DMParamAssGO, nullptr);
    // Below the rows nothing is selected: nothing runs.
    escolher(f, -1);
    f.ListView1->clearSelection();
    f.ListView1Click();
    EXPECT_EQ(m_ui.previas, 1);
    EXPECT_TRUE(m_ui.mensagens.isEmpty());
}

TEST_F(Janelas, EveryRowOfTheListHasItsReport)
{
    // Every row of the list makes its report's data module; nothing outside it.
    ASSERT_EQ(relatoriosAnexos().size(), 11u);
    for (int linha = 0; linha < 11; ++linha)
        EXPECT_NE(criarRelatorioAnexo(linha), nullptr) << linha;
    EXPECT_EQ(criarRelatorioAnexo(-1), nullptr);
    EXPECT_EQ(criarRelatorioAnexo(11), nullptr);
}

TEST_F(Janelas, FailingReportShowsTheErrorAndFreesWhatTheRunCreated)
{
    executar(QStringLiteral("DROP VIEW VIEWVAPAG"));
    TfrmAnxGO f;
    f.show();
    escolher(f, 1);
    f.ListView1Click();
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(m_ui.previas, 0);
    EXPECT_FALSE(m_ui.mensagens.isEmpty());
    EXPECT_EQ(frmAguardeVista, nullptr);
    EXPECT_EQ(DMParamAssGO, nullptr);
}

// The report is prepared away from the window's thread: the click returns at
// once, the wait window with "Cancelar" shows and the launcher takes no other
// click meanwhile; the window's timers keep running; the preview comes when
// the report is ready, and the launcher takes clicks again.
TEST_F(Janelas, ReportIsPreparedWhileTheWindowKeepsWorking)
{
    TfrmAnxGO f;
    f.show();
    escolher(f, 5);
    clicarLinha(f, 5);  // report 06
    ASSERT_TRUE(f.preparando());
    EXPECT_EQ(m_ui.previas, 0);
    ASSERT_NE(f.janelaAguarde(), nullptr);
    EXPECT_EQ(frmAguardeVista, f.janelaAguarde());
    EXPECT_TRUE(f.janelaAguarde()->isVisible());
    auto* cancelar = f.janelaAguarde()->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(cancelar->isEnabled());
    EXPECT_FALSE(f.ListView1->isEnabled());
    EXPECT_FALSE(f.btnAss->isEnabled());
    capturar(*f.janelaAguarde(), "aguarde_anexo.png");
    // A second click meanwhile starts nothing.
    clicarLinha(f, 0);
    int ticks = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&ticks] { ++ticks; });
    relogio.start(1);
    ASSERT_TRUE(esperar(f));
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(m_ui.previas, 1);
    ASSERT_TRUE(m_ui.ultima);
    EXPECT_TRUE(m_ui.ultima->pages[0].text().contains(QStringLiteral("COMPARATIVO DA DESPESA")));
    EXPECT_EQ(frmAguardeVista, nullptr);
    EXPECT_EQ(f.janelaAguarde(), nullptr);
    EXPECT_TRUE(f.ListView1->isEnabled());
    EXPECT_TRUE(f.btnAss->isEnabled());
    // The launcher runs the next report as before.
    clicarLinha(f, 0);
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(m_ui.previas, 2);
}

// "Cancelar" in the wait window: no preview, no message, nothing left behind,
// and the launcher runs the next report.
TEST_F(Janelas, CancelShowsNothingAndLeavesNothingBehind)
{
    TfrmAnxGO f;
    f.show();
    escolher(f, 9);
    clicarLinha(f, 9);  // report 10
    ASSERT_TRUE(f.preparando());
    auto* cancelar = f.janelaAguarde()->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
    ASSERT_NE(cancelar, nullptr);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(m_ui.previas, 0);
    EXPECT_TRUE(m_ui.mensagens.isEmpty()) << m_ui.mensagens.join(u'|').toStdString();
    EXPECT_EQ(frmAguardeVista, nullptr);
    EXPECT_EQ(f.janelaAguarde(), nullptr);
    EXPECT_TRUE(f.ListView1->isEnabled());
    // Esc on the wait window cancels too.
    clicarLinha(f, 9);
    ASSERT_TRUE(f.preparando());
    QTest::keyClick(f.janelaAguarde(), Qt::Key_Escape);
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(m_ui.previas, 0);
    EXPECT_TRUE(m_ui.mensagens.isEmpty());
    clicarLinha(f, 9);
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(m_ui.previas, 1);
}

// What "Cancelar" relies on: a statement running on another thread's
// connection stops at once with the engine's error when cancelled.
TEST_F(Janelas, RunningQueryStopsWhenCancelled)
{
    db::Connection c(m_demo.parametros());
    c.open();
    std::atomic_bool comecou{false};
    std::exception_ptr erro;
    QThread* t = QThread::create([&] {
        try {
            comecou = true;
            c.query(QStringLiteral(
                "SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C CROSS JOIN RDB$FIELDS D"));
        } catch (...) {
            erro = std::current_exception();
        }
    });
    QElapsedTimer relogio;
    relogio.start();
    t->start();
    while (!comecou)
        QThread::msleep(5);
    // Asked again until the statement, once it runs, has stopped.
    while (!t->wait(100) && relogio.elapsed() < 60000)
        c.cancelOperation();
    ASSERT_TRUE(t->wait(60000));
    delete t;
    EXPECT_LT(relogio.elapsed(), 30000);
    ASSERT_TRUE(erro);
    EXPECT_THROW(std::rethrow_exception(erro), db::DbError);
}

// The signature window on the data module, as the launcher opens it.
class Assinaturas : public Janelas {
protected:
    void SetUp() override
    {
        Janelas::SetUp();
        m_param = std::make_unique<TDMParamAssGO>();
        DMParamAssGO = m_param.get();
    }
    void TearDown() override
    {
        m_param.reset();
        Janelas::TearDown();
    }
    std::unique_ptr<TDMParamAssGO> m_param;
};

TEST_F(Assinaturas, OkStoresTheSignaturesWithTheCpfMask)
{
    TFrmParamAssGO w;
    w.show();
    EXPECT_EQ(w.edNome[0]->text(), campo("NOME1"));
    w.edNome[1]->setText(QStringLiteral("JOANA DAS NEVES"));
    w.edCpf[2]->setText(QStringLiteral("12345678901"));
    w.ckAssinar->setChecked(false);
    capturar(w, "assinaturas.png");
    w.btnOkClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.btnCancela->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(campo("NOME2"), QStringLiteral("JOANA DAS NEVES"));
    EXPECT_EQ(campo("CPF13"), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(campo("ASSINAR577"), QStringLiteral("N"));
}

TEST_F(Assinaturas, RefusedSaveKeepsTheWindowAndTheRow)
{
    const QString antes = campo("CARGO1");
    TFrmParamAssGO w;
    w.show();
    w.edCargo[0]->setMaxLength(200);
    w.edCargo[0]->setText(QString(120, u'X'));  // longer than the column
    w.edNome[0]->setText(QStringLiteral("OUTRO NOME"));
    w.btnOkClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.btnCancela->text(), QStringLiteral("Cancela"));
    EXPECT_EQ(w.edNome[0]->text(), QStringLiteral("OUTRO NOME"));
    EXPECT_FALSE(m_ui.mensagens.isEmpty());
    EXPECT_EQ(campo("CARGO1"), antes);
    EXPECT_NE(campo("NOME1"), QStringLiteral("OUTRO NOME"));
    // Corrected, the same window saves.
    w.edCargo[0]->setText(QStringLiteral("Prefeita Municipal"));
    w.btnOkClick();
    EXPECT_EQ(campo("CARGO1"), QStringLiteral("Prefeita Municipal"));
    EXPECT_EQ(campo("NOME1"), QStringLiteral("OUTRO NOME"));
}

TEST_F(Assinaturas, WithoutRowOneOkCreatesIt)
{
    executar(QStringLiteral("DELETE FROM PARAMRELATORIO"));
    TFrmParamAssGO w;
    w.show();
    w.edNome[0]->setText(QStringLiteral("PRIMEIRO ASSINANTE"));
    w.ckAssinar->setChecked(true);
    w.btnOkClick();
    EXPECT_EQ(campo("NOME1"), QStringLiteral("PRIMEIRO ASSINANTE"));
    EXPECT_EQ(campo("ASSINAR577"), QStringLiteral("S"));
}

TEST_F(Assinaturas, EscClosesUntilSomethingIsTypedThenKeepsTheWindowAndTheText)
{
    const QString antes = campo("NOME1");
    {
        TFrmParamAssGO w;
        w.show();
        QTest::keyClick(w.edNome[0], Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    TFrmParamAssGO w;
    w.show();
    QTest::mouseClick(w.edNome[0], Qt::LeftButton);
    QTest::keyClick(w.edNome[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.edNome[0], QStringLiteral("JOANA DAS NEVES"));
    QTest::keyClick(w.edNome[0], Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.edNome[0]->text(), QStringLiteral("JOANA DAS NEVES"));
    QTest::mouseClick(w.btnCancela, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(campo("NOME1"), antes);
}

TEST_F(Assinaturas, CancelStoresNothing)
{
    const QString antes = campo("NOME1");
    TFrmParamAssGO w;
    w.show();
    w.edNome[0]->setText(QStringLiteral("NÃO GRAVAR"));
    w.btnCancelaClick();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(campo("NOME1"), antes);
}

TEST(FormatarCpf, DigitsGetPointsAndDash)
{
    EXPECT_EQ(formatarCpf(QStringLiteral("12345678901")), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(formatarCpf(QStringLiteral("123.456.789-01")), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(formatarCpf(QStringLiteral("..-")), QString());
}

// The main window's "Anexos" button opens the launcher as its MDI child.
TEST(RegistroAnexos, AnexosButtonOpensTheLauncherAsMdiChild)
{
    registrarJanelasAnexos();
    const FormularioRegistrado* f = TRegistroFormularios::buscar(QStringLiteral("BtnDivida"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->modo, ModoAbertura::MDI);
    std::unique_ptr<QWidget> w(f->criar(nullptr));
    EXPECT_NE(dynamic_cast<TfrmAnxGO*>(w.get()), nullptr);
    TRegistroFormularios::remover(QStringLiteral("BtnDivida"));
}

TEST_F(Janelas, TheWideComparisonsTheBalanceSheetAndTheExtraListPreviewMaximised)
{
    // The launcher's convention: reports 06, 07, 08 and 11 open maximised,
    // the others at the preview's own size.
    TfrmAnxGO f;
    f.show();
    for (int linha = 0; linha < 11; ++linha) {
        const QString numero = f.ListView1->topLevelItem(linha)->text(0);
        SCOPED_TRACE(numero.toStdString());
        escolher(f, linha);
        f.ListView1Click();
        ASSERT_TRUE(esperar(f));
        ASSERT_EQ(m_ui.previas, linha + 1) << m_ui.mensagens.join(u'|').toStdString();
        ASSERT_TRUE(m_ui.ultima);
        const QStringList maximizados = {QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                         QStringLiteral("11")};
        EXPECT_EQ(m_ui.ultima->previewMaximized, maximizados.contains(numero));
    }
}
