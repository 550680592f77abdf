// The COLARE main window: its menu in and out of developer mode, the send
// window in the content panel, the representation view, the web pages, and
// its place under the main window's "COLARE" button.

#include "ambientejanelas.h"

#include "app/handoffregistros.h"
#include "programa/frmprincipalrevorur.h"
#include "app/ui/registroformularios.h"
#include "colare/ui/frmenviocolare.h"
#include "colare/ui/frmprincipalcolare.h"
#include "colare/ui/frmverrepresentacoescolare.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBox>
#include <QTest>
#include <QToolButton>

using namespace quarv;
using namespace quarv::test;

namespace {

class PrincipalColare : public JanelasColareTeste {
protected:
    // Flattens a menu into one list, in menu order, with "-" for a separator, so a single
    // comparison checks texts, order and grouping. Hidden actions are skipped: a hidden entry and
    // a missing one look the same to the tests.
    static QStringList entradas(QMenu* m)
    {
        QStringList r;
        for (QAction* a : m->actions())
            if (a->isVisible())
                r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
};

TEST_F(PrincipalColare, MenusNaOrdemEONovoCertificadoSoComDesignEmMinusculas)
{
    struct Caso {
        QStringList argumentos;
        bool novo;
    };
    // Only the exact lower-case "design" brings the extra certificate entry. "Design" and "DESIGN"
    // are here to pin the case-sensitive match, unlike the representations request below, which
    // accepts "Design" too.
    const Caso casos[] = {{{"quarv"}, false}, {{"quarv", "design"}, true}, {{"quarv", "Design"}, false},
                          {{"quarv", "DESIGN"}, false}};
    for (const Caso& c : casos) {
        TFrmPrincipalColare w(nullptr, c.argumentos);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Transmissor Colare"));
        QStringList topo;
        for (QAction* a : w.menuBar()->actions())
            topo << a->text();
        EXPECT_EQ(topo, (QStringList{"Anexar documentos", "Configurações", "Utilitários", "Ver Representações"}));
        EXPECT_EQ(entradas(w.mnuAnexar), QStringList{"Empenhos"});
        // The expected list grows in menu order: with "design" it has five entries, the new one
        // second and before the separator; otherwise four.
        QStringList config{"Certificado Digital"};
        if (c.novo)
            config << QStringLiteral("Certificado Digial Novo");
        config << QStringLiteral("-") << QStringLiteral("Correlacionar unidades de medida")
               << QStringLiteral("Tipos de documento");
        EXPECT_EQ(entradas(w.mnuConfiguracoes), config) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(entradas(w.mnuUtilitarios), (QStringList{"COLARE Envios", "Documentação COLARE", "-",
                                                            "Download Assinador TCM", "Download Assinador SERPRO"}));
        EXPECT_EQ(w.RzGroupBar1->itemText(0), QStringLiteral("Transmissão"));
        EXPECT_EQ(w.btnTransmitir->text(), QStringLiteral("Transmitir"));
    }
}

TEST_F(PrincipalColare, TransmitirAbreUmaJanelaDeEnvioNoPainel)
{
    TFrmPrincipalColare w(nullptr, {QStringLiteral("quarv")});
    w.show();
    w.btnTransmitir->click();
    // A QPointer turns null if the window is destroyed, so the later comparisons cannot pass on a
    // dangling address.
    QPointer<TFrmEnvioColare> envio = w.janelaEnvio();
    ASSERT_TRUE(envio);
    EXPECT_EQ(envio->parentWidget(), w.pnContent);
    EXPECT_TRUE(esperar([&] { return envio->lista().isActive(); }));
    // A second click must reuse the page. The pointer check alone would miss an extra window left
    // in the panel, so the children are counted as well.
    w.btnTransmitir->click();
    EXPECT_EQ(w.janelaEnvio(), envio.data());
    EXPECT_EQ(w.pnContent->findChildren<TFrmEnvioColare*>().size(), 1);
    capturar(&w, QStringLiteral("principal_colare"));
}

TEST_F(PrincipalColare, OAmbienteDeTesteApareceNoTituloEEscFechaAJanelaComOEnvioDentro)
{
    TFrmPrincipalColare w(nullptr, {QStringLiteral("quarv"), QStringLiteral("design")});
    w.show();
    w.btnTransmitir->click();
    QPointer<TFrmEnvioColare> envio = w.janelaEnvio();
    ASSERT_TRUE(envio);
    EXPECT_TRUE(esperar([&] { return envio->lista().isActive(); }));
    // Embedded, the send window's caption is not seen: the window's is.
    ASSERT_TRUE(envio->chkAmbienteTeste->isChecked());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Transmissor Colare - AMBIENTE DE TESTE"));
    // Unticking is tried only when the box can be reached by the user; otherwise this part is
    // skipped and the test goes on to Esc.
    if (envio->chkAmbienteTeste->isVisibleTo(&w) && envio->chkAmbienteTeste->isEnabled()) {
        // The click goes near the lower left corner, since a check box ignores clicks beyond its
        // mark and label. With a height of 20 the point is (6, 13).
        QTest::mouseClick(envio->chkAmbienteTeste, Qt::LeftButton, {},
                          envio->chkAmbienteTeste->rect().bottomLeft() + QPoint(6, -6));
        EXPECT_FALSE(envio->chkAmbienteTeste->isChecked());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Transmissor Colare"));
    }
    // Esc in the send window closes the COLARE window, not the page inside it.
    QWidget* foco = envio->focusWidget() ? envio->focusWidget() : envio.data();
    // The key goes to the child holding the focus inside the send window, or to the send window
    // itself when there is none.
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(envio);
    // isHidden() tells whether the page itself was hidden. isVisible() would not do here: it is
    // false for any child of a closed window.
    EXPECT_FALSE(envio->isHidden());
    EXPECT_EQ(w.janelaEnvio(), envio.data());
}

TEST_F(PrincipalColare, ForaDoModoDeTesteOTituloEOProprio)
{
    TFrmPrincipalColare w(nullptr, {QStringLiteral("quarv")});
    w.show();
    w.btnTransmitir->click();
    ASSERT_TRUE(w.janelaEnvio());
    EXPECT_FALSE(w.janelaEnvio()->chkAmbienteTeste->isChecked());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Transmissor Colare"));
}

TEST_F(PrincipalColare, VerRepresentacoesPedeOAmbienteDeTesteComDesignEmQualquerCaixa)
{
    // An empty answer shows nothing and raises nothing.
    servidor().responder = [](const PedidoRecebido&) { return RespostaRoteiro{200, "OK", ""}; };
    struct Caso {
        const char* argumento;
        const char* caminho;
    };
    for (const Caso& c : {Caso{"", "/passaporte/api/auth/representacoes"},
                          Caso{"Design", "/teste/passaporte/api/auth/representacoes"},
                          Caso{"design", "/teste/passaporte/api/auth/representacoes"}}) {
        QStringList args{QStringLiteral("quarv")};
        // An empty argument adds nothing to the list, so the first case runs with "quarv" alone.
        if (*c.argumento)
            args << QString::fromLatin1(c.argumento);
        TFrmPrincipalColare w(nullptr, args);
        // The recorded paths pile up over the cases. Cutting at this count leaves just what the
        // trigger asked for, and comparing with a one-item list also proves there was a single
        // request.
        const int antes = int(caminhosPedidos().size());
        m_gravador.mensagens.clear();
        w.actVerRepresentacoes->trigger();
        const QStringList feitos = caminhosPedidos().mid(antes);
        EXPECT_EQ(feitos, QStringList{QString::fromLatin1(c.caminho)}) << c.argumento;
        EXPECT_TRUE(m_gravador.mensagens.empty()) << c.argumento;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(PrincipalColare, VerRepresentacoesMostraARespostaDoPassaporte)
{
    TFrmPrincipalColare w(nullptr, {QStringLiteral("quarv")});
    QString nome;
    int linhas = -1;
    // The handler is set before the trigger because the dialog is modal. If the expected dialog
    // never comes, nome stays empty and linhas stays -1, and both checks fail.
    quandoAbrirModal([&](QWidget* m) {
        if (auto* v = qobject_cast<TFrmVerRepresentacoesColare*>(m)) {
            nome = v->lblNomeUsuario->text();
            // Not a line count: 1 means the memo has text, 0 that it is empty.
            linhas = v->mmJSON->toPlainText().isEmpty() ? 0 : 1;
            capturar(v, QStringLiteral("ver_representacoes"));
        }
        // Outside the type check, so that a modal of another kind is closed too and does not hold
        // up the test.
        m->close();
    });
    w.actVerRepresentacoes->trigger();
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_EQ(linhas, 1);
}

TEST_F(PrincipalColare, PaginasDoTribunalNoNavegadorComOEnderecoDasConfiguracoes)
{
    QList<QUrl> abertas;
    // abridorUrl() gives access to the shared opener itself, so the old one is kept for the end.
    // The replacement refers to the local list and must not outlast this test; the checks in
    // between are EXPECTs, which do not leave early.
    const auto anterior = TFrmPrincipalColare::abridorUrl();
    TFrmPrincipalColare::abridorUrl() = [&abertas](const QUrl& u) {
        abertas << u;
        return true;
    };
    qputenv("QUARV_COLARE_URL_DOCUMENTACAO", "https://documentacao.exemplo/colare");
    qputenv("QUARV_COLARE_URL_ASSINADOR_SERPRO", "https://assinador.exemplo/");
    // Unset on purpose, so that this page has no address from the environment.
    qunsetenv("QUARV_COLARE_URL_COLARE_ENVIOS");
    TFrmPrincipalColare w(nullptr, {QStringLiteral("quarv")});
    w.actDocumentacao->trigger();
    w.actAssinadorSerpro->trigger();
    EXPECT_EQ(abertas, (QList<QUrl>{QUrl(QStringLiteral("https://documentacao.exemplo/colare")),
                                    QUrl(QStringLiteral("https://assinador.exemplo/"))}));
    // A page without an address says which setting to fill.
    w.actColareEnvios->trigger();
    // Still two: the opener was not called for the page without an address.
    EXPECT_EQ(abertas.size(), 2);
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("URL_COLARE_ENVIOS da seção [COLARE] do KWEN.INI")));
    qunsetenv("QUARV_COLARE_URL_DOCUMENTACAO");
    qunsetenv("QUARV_COLARE_URL_ASSINADOR_SERPRO");
    TFrmPrincipalColare::abridorUrl() = anterior;
}

TEST_F(PrincipalColare, BotaoColareHabilitadoAbreUmaJanelaUmaVez)
{
    // Starts from an empty registry, so the entry found under SpeedButton4 comes from the
    // registration on the next line.
    TRegistroFormularios::limpar();
    registrarJanelasColare();
    const FormularioRegistrado* f = TRegistroFormularios::buscar(QStringLiteral("SpeedButton4"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->modo, ModoAbertura::Unico);
    {
        // The inner block destroys the main window before the registry is cleared.
        OpcoesPrincipal o;
        o.handoff = handoff::Configuracao::padrao();
        TFrmPrincipalREVORUR principal(o);
        principal.atualizarBotoes();
        EXPECT_TRUE(principal.SpeedButton4->isEnabled());
        principal.SpeedButton4->click();
        QPointer<QWidget> colare = principal.FrmPrincipalColare();
        ASSERT_TRUE(colare);
        EXPECT_NE(qobject_cast<TFrmPrincipalColare*>(colare.data()), nullptr);
        EXPECT_TRUE(colare->isVisible());
        colare->close();
        principal.SpeedButton4->click();
        // Closing must keep the window for the next click. Had it been deleted, both sides could
        // be null and still match; the count of one child rules that out.
        EXPECT_EQ(principal.FrmPrincipalColare(), colare.data());
        EXPECT_EQ(principal.findChildren<TFrmPrincipalColare*>().size(), 1);
    }
    TRegistroFormularios::limpar();
}

}  // namespace
