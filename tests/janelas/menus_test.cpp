// Every window the main window's buttons and menus open, on a screen of
// 1024×768, the way a person opens it: its frame fits the screen (or, for a
// child of the main window, the main window's work area), no caption in it is
// cut, and Esc closes it together with its frame. With QUARV_CAPTURAS set,
// each window's picture is saved there.

#include "app/inifile.h"
#include "app/tdm.h"
#include "app/pastassuite.h"
#include "app/dmsessao.h"
#include "programa/frmprincipalrevorur.h"
#include "app/ui/registroformularios.h"
#include "colare/ui/frmprincipalcolare.h"
#include "generation/ui/janelasgeracao.h"
#include "registrations/ui/frmconfig.h"
#include "registrations/ui/janelasregistros.h"
#include "reports/ui/uanexosgo.h"
#include "tests/shell/gravadorui.h"
#include "tests/support/demodb_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

const QSize kTela(1024, 768);

// How a window opens: inside the main window's work area, modal, or as a
// window of its own.
enum class Modo { Filha, Modal, Propria };

struct CasoJanela {
    const char* nome;
    const char* classe;  // class of the window that opens
    Modo modo;
    // Clicks what opens the window (a modal window is handled while open).
    std::function<void(TFrmPrincipalREVORUR&)> abrir;
};
void PrintTo(const CasoJanela& c, std::ostream* os) { *os << c.nome; }

// What a window looked like while open.
struct Vista {
    bool aberta = false;
    QSize moldura;            // the frame on screen
    QSize espaco;             // the room it had
    QStringList cortados;     // captions shown shorter than their text
    bool fechouComEsc = false;
};

void salvarCaptura(QWidget* w, const char* nome)
{
    const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(pasta));
    w->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
}

// Labels and buttons narrower than their text (a caption that does not wrap).
QStringList captionsCortados(QWidget* janela)
{
    QStringList r;
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(janela) || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            continue;
        const int largura = l->contentsRect().width() - 2 * std::max(0, l->margin());
        for (const QString& linha : l->text().split(u'\n'))
            if (l->fontMetrics().horizontalAdvance(linha) > largura + 1)
                r << l->text();
    }
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(janela) || b->text().isEmpty())
            continue;
        QString texto = b->text();
        texto.remove(u'&');
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (b->fontMetrics().horizontalAdvance(texto) + icone > b->width())
            r << b->text();
    }
    return r;
}

void apertarEsc(QWidget* janela)
{
    QWidget* foco = janela->focusWidget();
    QTest::keyClick(foco ? foco : janela, Qt::Key_Escape);
}

class Menus : public ::testing::TestWithParam<CasoJanela> {
protected:
    static void SetUpTestSuite()
    {
        registrarJanelasGeracao();
        registrarJanelasConfiguracao();
        registrarJanelasRegistros();
        registrarJanelasAnexos();
        registrarJanelasColare();
    }
    static void TearDownTestSuite() { TRegistroFormularios::limpar(); }

    void SetUp() override
    {
        m_demo = std::make_unique<quarv::test::DemoDb>();
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        definirPastaExecutavel(m_exe.path());
        // Developer mode: the user comes from KWEN.INI beside the program.
        quarv::IniFile ini(m_exe.filePath(QStringLiteral("KWEN.INI")));
        ini.writeString(QStringLiteral("LOGIN"), QStringLiteral("login"), QStringLiteral("@representante"));
        ASSERT_TRUE(ini.save());
        OpcoesPrincipal o;
        o.modoDesenvolvimento = true;
        o.handoff = quarv::handoff::Configuracao::padrao();
        o.handoff.nomeServidor = QStringLiteral("quarv-teste-ninguem");
        m_principal = std::make_unique<TFrmPrincipalREVORUR>(o);
        ASSERT_TRUE(m_principal->FormCreate()) << m_ui.textos().toStdString();
        m_principal->show();
        // Maximised on the screen, as the program shows it.
        m_principal->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        m_tamanhoPrincipal = m_principal->size();
        m_principal->atualizarBotoes();
        QApplication::setActiveWindow(m_principal.get());
    }
    void TearDown() override
    {
        m_principal.reset();
        TDMSessao::destruir();
        DM = nullptr;
        m_dm.reset();
        definirPastaExecutavel(QString());
    }

    // Opens the case's window, looks at it and presses Esc in it.
    Vista examinar(const CasoJanela& c)
    {
        Vista v;
        TFrmPrincipalREVORUR& p = *m_principal;
        auto olhar = [&](QWidget* janela, QWidget* moldura, QSize espaco) {
            v.aberta = true;
            v.moldura = moldura->frameGeometry().size();
            v.espaco = espaco;
            v.cortados = captionsCortados(janela);
            salvarCaptura(c.modo == Modo::Filha ? static_cast<QWidget*>(&p) : moldura, c.nome);
        };
        if (c.modo == Modo::Modal) {
            QTimer::singleShot(0, [&] {
                QWidget* janela = QApplication::activeModalWidget();
                if (!janela || !janela->inherits(c.classe))
                    return;
                olhar(janela, janela, kTela);
                QPointer<QWidget> guarda(janela);
                apertarEsc(janela);
                v.fechouComEsc = !guarda || !guarda->isVisible();
                if (guarda && guarda->isVisible())
                    guarda->close();
            });
            c.abrir(p);
            return v;
        }
        c.abrir(p);
        if (c.modo == Modo::Filha) {
            const auto subs = p.mdiArea->subWindowList();
            if (subs.size() != 1 || !subs[0]->widget() || !subs[0]->widget()->inherits(c.classe))
                return v;
            QMdiSubWindow* sub = subs[0];
            olhar(sub->widget(), sub, p.mdiArea->viewport()->size());
            apertarEsc(sub->widget());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            v.fechouComEsc = p.mdiArea->subWindowList().isEmpty();
            return v;
        }
        QWidget* janela = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(c.classe))
                janela = w;
        if (!janela)
            return v;
        olhar(janela, janela, kTela);
        apertarEsc(janela);
        v.fechouComEsc = !janela->isVisible();
        return v;
    }

    GravadorUi m_ui;
    std::unique_ptr<quarv::test::DemoDb> m_demo;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_exe;
    std::unique_ptr<TFrmPrincipalREVORUR> m_principal;
    QSize m_tamanhoPrincipal;
};

TEST_P(Menus, TheWindowFitsTheScreenShowsEveryCaptionAndEscClosesItWithItsFrame)
{
    const CasoJanela& c = GetParam();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kTela);
    const Vista v = examinar(c);
    ASSERT_TRUE(v.aberta) << c.classe << " did not open; " << m_ui.textos().toStdString();
    EXPECT_LE(v.moldura.width(), v.espaco.width());
    EXPECT_LE(v.moldura.height(), v.espaco.height());
    EXPECT_TRUE(v.cortados.isEmpty()) << v.cortados.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(v.fechouComEsc);
    // The main window is the same size: nothing pushed it beyond the screen.
    EXPECT_EQ(m_principal->size(), m_tamanhoPrincipal);
}

// The COLARE window, open; its menu entry then runs.
void peloColare(TFrmPrincipalREVORUR& p, QAction* (*acao)(TFrmPrincipalColare&))
{
    p.SpeedButton4->click();
    ASSERT_NE(FrmPrincipalColare, nullptr);
    acao(*FrmPrincipalColare)->trigger();
    FrmPrincipalColare->close();
}

INSTANTIATE_TEST_SUITE_P(
    Principal, Menus,
    ::testing::Values(
        CasoJanela{"gerar_txt", "TFrmGeraSicom", Modo::Filha, [](TFrmPrincipalREVORUR& p) { p.btnGerar->click(); }},
        CasoJanela{"configuracoes", "TFrmConfig", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) { p.btnEntidades->click(); }},
        CasoJanela{"acerto_seq_contabil", "TFrmNumContabil", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) { p.SpeedButton1->click(); }},
        CasoJanela{"complemento_lrf", "TFrmDCL", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) { p.SpeedButton2->click(); }},
        CasoJanela{"cadastro_divida", "TFrmDIC", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) { p.CadastroDvida1->trigger(); }},
        CasoJanela{"movimentacao_divida", "TFrmDicDetalhe", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) { p.MovimentaodaDvida1->trigger(); }},
        CasoJanela{"anexos", "TfrmAnxGO", Modo::Filha, [](TFrmPrincipalREVORUR& p) { p.BtnDivida->click(); }},
        CasoJanela{"anexos_assinatura", "TFrmParamAssGO", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) {
                       p.BtnDivida->click();
                       if (auto* anexos = p.findChild<QWidget*>(QStringLiteral("frmAnxGO")))
                           if (auto* b = anexos->findChild<QPushButton*>(QStringLiteral("btnAss")))
                               b->click();
                   }},
        CasoJanela{"colare", "TFrmPrincipalColare", Modo::Propria,
                   [](TFrmPrincipalREVORUR& p) { p.SpeedButton4->click(); }},
        CasoJanela{"colare_empenhos", "TFrmAnexaEmpenho", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) {
                       peloColare(p, [](TFrmPrincipalColare& c) { return c.actEmpenhos; });
                   }},
        CasoJanela{"colare_certificado", "TFrmCertificadoDigital", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) {
                       peloColare(p, [](TFrmPrincipalColare& c) { return c.actCertificadoDigital; });
                   }},
        CasoJanela{"colare_unidades_medida", "TFrmCorrelacionaUniMedida", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) {
                       peloColare(p, [](TFrmPrincipalColare& c) { return c.actUnidadesMedida; });
                   }},
        CasoJanela{"colare_tipos_documento", "TFrmTiposDocumento", Modo::Modal,
                   [](TFrmPrincipalREVORUR& p) {
                       peloColare(p, [](TFrmPrincipalColare& c) { return c.actTiposDocumento; });
                   }}),
    [](const ::testing::TestParamInfo<CasoJanela>& i) { return std::string(i.param.nome); });

}  // namespace
