// Every window the main window's buttons and menus open, on a screen of
// 1024×768, the way a person opens it: its frame fits the screen (or, for a
// child of the main window, the main window's work area), no caption in it is
// cut, and Esc closes it together with its frame. With QUARV_CAPTURAS set,
// each window's picture is saved there.

#include "tests/janelas/medida.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace {

using namespace janelas_teste;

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

class Menus : public ComPrincipal<CasoJanela> {
protected:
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
