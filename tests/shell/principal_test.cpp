#include "app/dmsessao.h"
#include "app/inifile.h"
#include "app/tdm.h"
#include "app/pastassuite.h"
#include "programa/frmprincipalrevorur.h"
#include "app/ui/registroformularios.h"
#include "app/usuariomessageprincipal.h"
#include "gravadorui.h"
#include "substituto.h"
#include "tests/support/demodb_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A stand-in for the generation window: tells when a run starts and ends.
class JanelaComExecucao : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    // The main window receives its children as plain QWidget pointers and cannot know this class,
    // so it has to find the signal through the meta-object: the name and the bool parameter are
    // part of the contract.
    void execucaoEmAndamento(bool emAndamento);
};

// Owns the objects behind the program's globals, so each test starts with its own database, data
// module, session and executable folder.
class Principal : public ::testing::Test {
protected:
    // DM only borrows the module owned by dm. The executable folder is redirected to a temporary
    // one so that the development mode test can write its own KWEN.INI there.
    void SetUp() override
    {
        demo = std::make_unique<quarv::test::DemoDb>();
        dm = std::make_unique<TDM>();
        DM = dm.get();
        definirPastaExecutavel(pastaExe.path());
    }
    // The window goes first, while the session and DM it works with still exist. The registry is
    // cleared because its factories hold references to locals of the finished test, and DM is set
    // to null before its object is freed so that it never dangles.
    void TearDown() override
    {
        janela.reset();
        TRegistroFormularios::limpar();
        TDMSessao::destruir();
        DM = nullptr;
        dm.reset();
        definirPastaExecutavel(QString());
        TFrmUsuarioMessagePrincipal::setPeerUidLookup(nullptr);
    }

    // The returned reference is valid until janela is reset or criar is called again. The new
    // window is built before the assignment destroys the old one, so tests that loop reset janela
    // first to avoid having two alive.
    TFrmPrincipalREVORUR& criar(const QString& socket, bool desenvolvimento = false, int tempoMs = 3000)
    {
        OpcoesPrincipal o;
        o.modoDesenvolvimento = desenvolvimento;
        o.handoff = quarv::handoff::Configuracao::padrao();
        o.handoff.nomeServidor = socket;
        o.handoff.tempoLimiteMs = tempoMs;
        janela = std::make_unique<TFrmPrincipalREVORUR>(o);
        return *janela;
    }

    // A main window that got the user from the stand-in and was shown.
    TFrmPrincipalREVORUR& iniciada()
    {
        // EXPECT rather than ASSERT, because the fatal form can only be used in functions that
        // return void.
        EXPECT_TRUE(substituto.iniciar({QStringLiteral("CONTADOR")}));
        TFrmPrincipalREVORUR& w = criar(substituto.nome());
        EXPECT_TRUE(w.FormCreate()) << ui.textos().toStdString();
        w.show();
        return w;
    }

    // Declared first and so destroyed last: the services stay registered while the other members
    // shut down.
    GravadorUi ui;
    std::unique_ptr<quarv::test::DemoDb> demo;
    std::unique_ptr<TDM> dm;
    QTemporaryDir pastaExe;
    Substituto substituto;
    std::unique_ptr<TFrmPrincipalREVORUR> janela;
};

}  // namespace

TEST_F(Principal, BoaRespostaAbreJanelaDoExercicio)
{
    TFrmPrincipalREVORUR& w = iniciada();
    ASSERT_NE(DMSessao, nullptr);
    ASSERT_TRUE(DMSessao->UsuarioConectado());
    EXPECT_EQ(DMSessao->UsuarioConectado()->GetLogin(), QStringLiteral("CONTADOR"));
    // The user type is 0 for a login received by hand-off; the development mode login below gives
    // 1.
    EXPECT_EQ(DMSessao->UsuarioConectado()->GetTipoUsuarioKWEN(), 0);
    EXPECT_EQ(w.lblExercicioTopo->text(), QStringLiteral("- 2019"));
    EXPECT_EQ(w.Exerc->text(), QStringLiteral("2019"));
    EXPECT_EQ(w.Vrs->text(), QStringLiteral(QUARV_VERSION));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DRUMO GO (" QUARV_VERSION ")"));
    EXPECT_TRUE(DM->PCASP_OBJ);
    EXPECT_TRUE(ui.mensagens.empty()) << ui.textos().toStdString();
    EXPECT_FALSE(ui.encerrado);
}

TEST_F(Principal, RecusasTerminamComSuaMensagem)
{
    struct Caso {
        const char* nome;
        QStringList argumentos;  // empty: no main module running
        bool outroUsuario;
        int tempoMs;
        QString mensagem;
    };
    // Each way of failing has its expected wording. A login of spaces counts as nobody logged in,
    // and another user's main module gets the same text as a wrong key. When no main module
    // answers, the text of the exception follows a heading and a line break.
    const Caso casos[] = {
        {"usuário não logado", {QStringLiteral("--recusar"), QStringLiteral("CONTADOR")}, false, 3000,
         QStringLiteral("Entre com o Usuário e Senha no Módulo Principal.")},
        {"chave devolvida errada", {QStringLiteral("--eco-errado"), QStringLiteral("CONTADOR")}, false, 3000,
         QStringLiteral("Este Módulo só poderá ser aberto pelo Módulo Principal.")},
        {"módulo principal de outro usuário", {QStringLiteral("CONTADOR")}, true, 3000,
         QStringLiteral("Este Módulo só poderá ser aberto pelo Módulo Principal.")},
        {"módulo principal ausente", {}, false, 3000,
         QStringLiteral("Erro ao verificar o usuário logado:\r\nEste Módulo só pode ser aberto pelo Módulo Principal.")},
        {"sem resposta", {QStringLiteral("--sem-resposta"), QStringLiteral("CONTADOR")}, false, 400,
         QStringLiteral("Não foi possível verificar o usuário logado, o módulo será encerrado.")},
        {"login de espaços", {QStringLiteral("   ")}, false, 3000,
         QStringLiteral("Entre com o Usuário e Senha no Módulo Principal.")},
        {"usuário sem cadastro", {QStringLiteral("NINGUEM")}, false, 3000,
         QStringLiteral("Não foi possível carregar os dados do usuário \"NINGUEM\", o módulo será encerrado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The recorder is shared by all cases, so it is emptied for the count of one message to
        // hold.
        ui.mensagens.clear();
        ui.encerrado = false;
        Substituto s;
        if (!c.argumentos.isEmpty()) {
            ASSERT_TRUE(s.iniciar(c.argumentos));
        }
        if (c.outroUsuario)
            TFrmUsuarioMessagePrincipal::setPeerUidLookup([](qintptr) { return long(getuid()) + 1; });
        TFrmPrincipalREVORUR& w = criar(s.nome(), false, c.tempoMs);
        EXPECT_FALSE(w.FormCreate());
        // Put back at once, so that the next case goes through the real user check.
        TFrmUsuarioMessagePrincipal::setPeerUidLookup(nullptr);
        EXPECT_TRUE(ui.encerrado);
        ASSERT_EQ(ui.mensagens.size(), 1u) << ui.textos().toStdString();
        EXPECT_EQ(ui.mensagens[0].kind, quarv::MessageKind::Error);
        EXPECT_EQ(ui.mensagens[0].text, c.mensagem);
        janela.reset();
    }
}

TEST_F(Principal, ModoDesenvolvimentoLeLoginDoKwenIni)
{
    // Three conditions hold together: the word is a real argument, it is in lowercase, and the
    // second parameter is true. The last call fails because the first list entry is the program
    // name, not an argument.
    EXPECT_TRUE(OpcoesPrincipal::modoDesenvolvimentoPedido({QStringLiteral("quarv"), QStringLiteral("design")}, true));
    EXPECT_FALSE(OpcoesPrincipal::modoDesenvolvimentoPedido({QStringLiteral("quarv"), QStringLiteral("Design")}, true));
    EXPECT_FALSE(OpcoesPrincipal::modoDesenvolvimentoPedido({QStringLiteral("quarv"), QStringLiteral("design")}, false));
    EXPECT_FALSE(OpcoesPrincipal::modoDesenvolvimentoPedido({QStringLiteral("design")}, true));

    struct Caso {
        const char* nome;
        QString login;  // null: no key
        bool aceito;
    };
    // Only a login starting with @ is accepted, and it is turned into uppercase. The other three
    // cases end with the same message, whether the key is wrong, blank or absent.
    const Caso casos[] = {
        {"representante em minúsculas", QStringLiteral("@representante"), true},
        {"login sem arroba", QStringLiteral("CONTADOR"), false},
        {"só espaços", QStringLiteral("   "), false},
        {"sem a chave", QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui.mensagens.clear();
        ui.encerrado = false;
        // Drops the session of the case before, so that a user accepted there cannot make this one
        // look connected.
        TDMSessao::destruir();
        quarv::IniFile ini(pastaExe.filePath(QStringLiteral("KWEN.INI")));
        // The file stays in the same folder from case to case; without this the case with no key
        // would find an earlier login.
        ini.eraseSection(QStringLiteral("LOGIN"));
        // A null login writes no key at all, unlike a blank one, which is written as it is.
        if (!c.login.isNull())
            ini.writeString(QStringLiteral("LOGIN"), QStringLiteral("login"), c.login);
        ASSERT_TRUE(ini.save());

        // Nobody listens on this name, so the accepted case also shows that development mode does
        // without the hand-off.
        TFrmPrincipalREVORUR& w = criar(QStringLiteral("quarv-teste-ninguem"), true);
        EXPECT_EQ(w.FormCreate(), c.aceito) << ui.textos().toStdString();
        if (c.aceito) {
            ASSERT_TRUE(DMSessao && DMSessao->UsuarioConectado());
            EXPECT_EQ(DMSessao->UsuarioConectado()->GetTipoUsuarioKWEN(), 1);
            EXPECT_EQ(DMSessao->UsuarioConectado()->GetLogin(), QStringLiteral("@REPRESENTANTE"));
            EXPECT_TRUE(ui.mensagens.empty());
        } else {
            ASSERT_EQ(ui.mensagens.size(), 1u);
            EXPECT_EQ(ui.mensagens[0].text,
                      QStringLiteral("Usuário @ não encontrado no KWEN.INI, verifique na sessão Login do arquivo."));
            EXPECT_TRUE(ui.encerrado);
        }
        janela.reset();
    }
}

TEST_F(Principal, BaseQueNaoAbreTerminaAoMostrar)
{
    ASSERT_TRUE(substituto.iniciar({QStringLiteral("CONTADOR")}));
    TFrmPrincipalREVORUR& w = criar(substituto.nome());
    ASSERT_TRUE(w.FormCreate());
    // With the connection closed, showing the window has to open the database again and so meets
    // the year written below.
    DM->Conexao.close();
    // KWEN.INI now names an exercise whose database does not exist.
    quarv::IniFile ini(demo->caminhos().arquivoIni);
    ini.writeString(QStringLiteral("KWEN"), QStringLiteral("Ano"), QStringLiteral("2031"));
    ASSERT_TRUE(ini.save());
    w.show();
    EXPECT_TRUE(ui.encerrado);
    ASSERT_EQ(ui.mensagens.size(), 1u);
    // The heading ends in a lone carriage return, without a line feed, and the comparison depends
    // on it.
    EXPECT_TRUE(ui.mensagens[0].text.startsWith(QStringLiteral("Erro ao Conectar!!!\rErro: ")))
        << ui.mensagens[0].text.toStdString();
    // The database file is named before the engine's reason, under the error icon.
    EXPECT_TRUE(ui.mensagens[0].text.contains(QString::fromUtf8("Não foi possível abrir a base de dados \"")))
        << ui.mensagens[0].text.toStdString();
    EXPECT_TRUE(ui.mensagens[0].text.contains(QStringLiteral("KWEN2031.FDB\".\n\nMotivo: ")))
        << ui.mensagens[0].text.toStdString();
    EXPECT_EQ(ui.mensagens[0].kind, quarv::MessageKind::Error);
    // The exercise label is filled only after a successful connection.
    EXPECT_TRUE(w.lblExercicioTopo->text().isEmpty());
}

TEST_F(Principal, JanelasFilhasESair)
{
    // Factories are keyed by button name and must be registered before the button states are
    // updated. A button without one stays visible but disabled, as SpeedButton1 and SpeedButton3
    // show below.
    TRegistroFormularios::registrar(QStringLiteral("btnGerar"), ModoAbertura::MDI, [](QWidget*) -> QWidget* {
        auto* w = new JanelaComExecucao;
        w->setObjectName(QStringLiteral("gera"));
        return w;
    });
    TRegistroFormularios::registrar(QStringLiteral("BtnDivida"), ModoAbertura::MDI, [](QWidget*) -> QWidget* {
        auto* w = new QLabel(QStringLiteral("Anexos"));
        w->setObjectName(QStringLiteral("anexos"));
        return w;
    });
    int colares = 0;
    // Counts its calls through a reference, which is how the test tells a window shown again from
    // one created again.
    TRegistroFormularios::registrar(QStringLiteral("SpeedButton4"), ModoAbertura::Unico, [&colares](QWidget* dono) {
        ++colares;
        auto* w = new QWidget(dono, Qt::Window);
        w->setWindowTitle(QStringLiteral("Transmissor Colare"));
        return w;
    });
    QPointer<QDialog> modal;
    TRegistroFormularios::registrar(QStringLiteral("btnEntidades"), ModoAbertura::Modal, [&modal](QWidget* dono) {
        modal = new QDialog(dono);
        // Queued while the dialog is being created, so it fires once the dialog's modal loop runs
        // and lets the click return.
        QTimer::singleShot(0, modal.data(), &QDialog::accept);
        return modal.data();
    });

    TFrmPrincipalREVORUR& w = iniciada();
    w.atualizarBotoes();
    // Windows not built yet: visible, disabled.
    EXPECT_TRUE(w.SpeedButton1->isVisibleTo(&w));
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.SpeedButton3->isEnabled());
    EXPECT_TRUE(w.btnGerar->isEnabled());

    // At most one child: each opening closes and frees the other one.
    w.btnGerar->click();
    QPointer<QWidget> gera = w.filhoMDIAtivo();
    ASSERT_TRUE(gera);
    EXPECT_EQ(gera->objectName(), QStringLiteral("gera"));
    w.BtnDivida->click();
    QApplication::processEvents();
    EXPECT_TRUE(gera.isNull());
    QPointer<QWidget> anexos = w.filhoMDIAtivo();
    ASSERT_TRUE(anexos);
    EXPECT_EQ(anexos->objectName(), QStringLiteral("anexos"));
    // Counting the subwindows as well shows that no empty frame is left behind by the child that
    // was replaced.
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(w.mdiArea->subWindowList().constFirst()->isMaximized());
    w.btnGerar->click();
    QApplication::processEvents();
    EXPECT_TRUE(anexos.isNull());
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);

    // While a run lasts "Gerar TXT", "Anexos" and "Sair" do nothing.
    auto* execucao = qobject_cast<JanelaComExecucao*>(w.filhoMDIAtivo());
    ASSERT_NE(execucao, nullptr);
    emit execucao->execucaoEmAndamento(true);
    EXPECT_FALSE(w.btnGerar->isEnabled());
    EXPECT_FALSE(w.BtnDivida->isEnabled());
    EXPECT_FALSE(w.btnfechar->isEnabled());
    // Called directly because click() does nothing on a disabled button; the handler itself must
    // refuse to close during a run.
    w.btnfecharClick();
    EXPECT_EQ(w.filhoMDIAtivo(), execucao);
    emit execucao->execucaoEmAndamento(false);
    EXPECT_TRUE(w.btnGerar->isEnabled());
    EXPECT_TRUE(w.btnfechar->isEnabled());

    // "Sair" with a child closes it without asking; the next one asks.
    gera = w.filhoMDIAtivo();
    w.btnfechar->click();
    QApplication::processEvents();
    EXPECT_TRUE(gera.isNull());
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(ui.perguntas.isEmpty());
    // The recorder answers no, so the window must still be visible after the question.
    ui.resposta = false;
    w.btnfechar->click();
    ASSERT_EQ(ui.perguntas.size(), 1);
    // The recorder joins caption and text with a colon, so "Atenção" is the caption of the
    // question.
    EXPECT_EQ(ui.perguntas[0], QStringLiteral("Atenção: Deseja realmente finalizar o Módulo TCM-GO?"));
    EXPECT_TRUE(w.isVisible());

    // COLARE: created once, shown on each click.
    w.SpeedButton4->click();
    QPointer<QWidget> colare = w.FrmPrincipalColare();
    ASSERT_TRUE(colare);
    EXPECT_TRUE(colare->isVisible());
    w.SpeedButton4->click();
    // The same address after a second click: the window is shown again, not replaced.
    EXPECT_EQ(w.FrmPrincipalColare(), colare.data());
    // Closing only hides this window, so the pointer stays valid and the next click can show it
    // again.
    colare->close();
    EXPECT_FALSE(colare->isVisible());
    w.SpeedButton4->click();
    EXPECT_TRUE(colare->isVisible());
    // Three clicks on the button, one call to the factory.
    EXPECT_EQ(colares, 1);

    // A modal window is freed after it closes.
    w.btnEntidades->click();
    // The click returns only after the dialog has been accepted, so it can be checked here without
    // running events first.
    EXPECT_TRUE(modal.isNull());

    // No child is open by now, so this click asks again, and the answer yes closes the window.
    ui.resposta = true;
    w.btnfechar->click();
    EXPECT_FALSE(w.isVisible());
}

#include "principal_test.moc"
