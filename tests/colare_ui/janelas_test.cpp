// The COLARE windows: representation selection and view, certificate window,
// new configuration window, error window. With QUARV_CAPTURA_DIR set, each
// test also saves a picture of its window there.

#include "tests/shell/gravadorui.h"

#include "colare/transporte/certificadosessao.h"
#include "colare/configuracao/colareini.h"
#include "colare/transporte/janelascolare.h"
#include "colare/transporte/tdmcolare.h"
#include "colare/ui/frmcertificadodigital.h"
#include "colare/ui/frmconfiguracaocertificadodigital.h"
#include "colare/ui/frmerros.h"
#include "colare/ui/frmselecionarrepresentacaocolare.h"
#include "colare/ui/frmverrepresentacoescolare.h"
#include "colare/ui/listarepresentacoes.h"
#include "tools/colare-substituto/pki.h"
#include "tools/colare-substituto/servidortls.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quarv;
using namespace quarv::substituto;

namespace {

// Certificates are generated at the first call and shared by every later one, so tests that never
// ask for them pay nothing.
const PkiTeste& pki()
{
    // Declared before `p`: statics are destroyed in reverse order, so the folder outlives the
    // object created from its path.
    static QTemporaryDir pasta;
    static const PkiTeste p = PkiTeste::criar(pasta.path());
    return p;
}

// With the variable unset it returns before touching the window, so ordinary runs see no extra
// show and no extra round of events.
void capturar(QWidget* w, const char* nome)
{
    const QString pasta = qEnvironmentVariable("QUARV_CAPTURA_DIR");
    if (pasta.isEmpty())
        return;
    // The window has to be shown and its pending layout and paint events run before grab(), or the
    // picture could catch it half laid out.
    w->show();
    QApplication::processEvents();
    w->grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

// Both rows share the town and differ in code, name and unit, so a test that picks the second one
// can tell 42 from 41.
TRepresentacoesUsuarioColare exemplo()
{
    TRepresentacoesUsuarioColare r;
    r.FNome = QStringLiteral("JOSÉ DA SILVA TESTE");
    TRepresentacaoColare a;
    a.FCodigo = 41;
    a.FRepresentacao = QStringLiteral("PREFEITURA MUNICIPAL DE VILA AZUL");
    a.FUnidade = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE");
    a.FMunicipio = QStringLiteral("VILA AZUL");
    TRepresentacaoColare b = a;
    b.FCodigo = 42;
    b.FRepresentacao = QStringLiteral("CÂMARA MUNICIPAL DE VILA AZUL");
    b.FUnidade = QStringLiteral("CÂMARA MUNICIPAL");
    r.FRepresentacoes = {a, b};
    return r;
}

// Runs `acao` on the modal window that opens next, looking for it until it
// shows (a busy machine may take a while to get there, a TLS request first).
void quandoAbrir(std::function<void(QWidget*)> acao, int tentativas = 500)
{
    // The timer fires inside the event loop of the modal window, so this must be called before the
    // call that blocks. Each miss queues a new shot with one try less: 500 tries give 501 looks 20
    // ms apart, about ten seconds. `acao` is captured by value because the shot runs after this
    // function has returned.
    QTimer::singleShot(20, [acao, tentativas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) {
            quandoAbrir(acao, tentativas - 1);
            return;
        }
        // A fatal assertion leaves only this lambda: `acao` is not run on a null window, but the
        // body of the test goes on.
        ASSERT_NE(w, nullptr);
        acao(w);
    });
}

}  // namespace

// The dialog is shown without exec(), so Confirmar can be called directly and the window examined
// afterwards. No row has been made current, which is the case under test.
TEST(SelecaoRepresentacao, ConfirmarSemLinhaAvisaEFicaAberto)
{
    GravadorUi gravador;
    const TRepresentacoesUsuarioColare r = exemplo();
    TFrmSelecionarRepresentacaoColare dlg;
    dlg.lblNomeUsuario->setText(r.FNome);
    // The dialog gets a pointer to the list inside `r`; `r` is declared first and so outlives the
    // dialog.
    dlg.setRepresentacoes(&r.FRepresentacoes);
    dlg.show();
    ASSERT_EQ(dlg.lvwRepresentacoes->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.lvwRepresentacoes->topLevelItem(1)->text(0), QStringLiteral("CÂMARA MUNICIPAL DE VILA AZUL"));
    EXPECT_EQ(dlg.lvwRepresentacoes->topLevelItem(1)->text(1), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(dlg.lvwRepresentacoes->topLevelItem(1)->text(2), QStringLiteral("VILA AZUL"));
    capturar(&dlg, "selecionar_representacao");
    dlg.Confirmar();
    EXPECT_EQ(gravador.textos(), QStringLiteral("Selecione uma representação."));
    EXPECT_TRUE(dlg.isVisible());
    // 0 is QDialog::Rejected and also the result of a dialog not yet finished, so the visibility
    // check above is what shows that it stayed open.
    EXPECT_EQ(dlg.result(), 0);
}

// Covers both ways out of the modal selection: a confirmed row comes back as a filled optional, a
// cancelled window as an empty one.
TEST(SelecaoRepresentacao, EscolhaDevolveCopiaIndependenteECancelarNada)
{
    auto lista = std::make_unique<TRepresentacoesUsuarioColare>(exemplo());
    quandoAbrir([](QWidget* w) {
        auto* d = qobject_cast<TFrmSelecionarRepresentacaoColare*>(w);
        ASSERT_NE(d, nullptr);
        d->lvwRepresentacoes->setCurrentItem(d->lvwRepresentacoes->topLevelItem(1));
        d->Confirmar();
    });
    std::optional<TRepresentacaoColare> r = TSelecionarRepresentacaoColare(*lista).GetRepresentacao();
    // Destroying the source list before the checks proves that the result owns its data; one that
    // still referred to the list would now dangle.
    lista.reset();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->FCodigo, 42);
    EXPECT_EQ(r->FRepresentacao, QStringLiteral("CÂMARA MUNICIPAL DE VILA AZUL"));

    const TRepresentacoesUsuarioColare outra = exemplo();
    // The button is looked up by its object name, so renaming btnCancelar in the form breaks this
    // line.
    quandoAbrir([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click(); });
    EXPECT_FALSE(TSelecionarRepresentacaoColare(outra).GetRepresentacao().has_value());
}

// The second tab is selected before show() on purpose: finding index 0 afterwards proves that
// showing the window goes back to the list page.
TEST(VerRepresentacoes, ListaERetornoBruto)
{
    const TRepresentacoesUsuarioColare r = exemplo();
    TFrmVerRepresentacoesColare janela;
    janela.lblNomeUsuario->setText(r.FNome);
    // `[...]` is not valid JSON; the memo takes the answer as plain text and does not parse it.
    janela.mmJSON->setPlainText(QStringLiteral(R"({"nome":"JOSÉ DA SILVA TESTE","representacoes":[...]})"));
    janela.setRepresentacoes(&r.FRepresentacoes);
    janela.pgcRepresentacoes->setCurrentIndex(1);
    janela.show();
    EXPECT_EQ(janela.pgcRepresentacoes->currentIndex(), 0);
    EXPECT_EQ(janela.lvwRepresentacoes->topLevelItemCount(), 2);
    EXPECT_TRUE(janela.mmJSON->isReadOnly());
    capturar(&janela, "ver_representacoes");
}

// The memo can only be read while the modal window is open, so the queued action copies its text
// into `visto` and then clicks the button that ends the blocking call. The two strings must come
// out as two lines joined by a line feed.
TEST(JanelaErros, MostraAsLinhasEFechar)
{
    QString visto;
    quandoAbrir([&](QWidget* w) {
        auto* j = qobject_cast<TFrmErros*>(w);
        ASSERT_NE(j, nullptr);
        visto = j->Memo->toPlainText();
        capturar(j, "erros");
        // With no name given, findChild returns the first push button it meets; another button
        // added to this form could be picked instead.
        w->findChild<QPushButton*>()->click();
    });
    MostrarErrosColare({QStringLiteral("Erro na transmissão do arquivo PDF:"), QStringLiteral("Documento já enviado")});
    EXPECT_EQ(visto, QStringLiteral("Erro na transmissão do arquivo PDF:\nDocumento já enviado"));
}

// Gives each test its own folder, and so its own COLARE.ini, and records the messages the windows
// show instead of leaving them to block.
class JanelaCertificado : public ::testing::Test {
protected:
    // Only the path is set. The file does not exist until a test or a window writes it, which the
    // new configuration test relies on.
    void SetUp() override { m_ini = m_pasta.filePath(QStringLiteral("COLARE.ini")); }
    // The session certificates are reached through a static call, not through the fixture, so they
    // are dropped here to keep one test from feeding the next.
    void TearDown() override { colare::CertificadoSessao::esquecerTodas(); }
    QTemporaryDir m_pasta;
    QString m_ini;
    GravadorUi m_gravador;
};

TEST_F(JanelaCertificado, SemTipoMostraA1ESalvarGravaAsChaves)
{
    QFile f(m_ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only paths are written and no certificate type, which is the case that must fall back to A1.
    f.write("[CERTIFICADO]\r\nCERTFILE=/c/nokeys.pem\r\nKEYFILE=/c/server.key\r\nROOTCERTFILE=/c/cert.pem\r\n");
    f.close();
    colare::ConfiguracaoColare cfg;
    // The last argument governs the developer page: false leaves one tab, true gives two, as the
    // next test checks.
    TFrmCertificadoDigital janela(nullptr, m_ini, cfg, false);
    janela.show();
    EXPECT_TRUE(janela.rbA1->isChecked());
    EXPECT_TRUE(janela.edtCert->isEnabled());
    EXPECT_FALSE(janela.edtModulo->isEnabled());
    EXPECT_EQ(janela.edtNokeys->text(), QStringLiteral("/c/nokeys.pem"));
    EXPECT_EQ(janela.edtCert->text(), QStringLiteral("/c/cert.pem"));
    EXPECT_EQ(janela.pgcCertificado->count(), 1);
    capturar(&janela, "certificado");

    // click() rather than setChecked(), so that handlers tied to the click run as they would for a
    // user.
    janela.rbA3->click();
    EXPECT_FALSE(janela.edtCert->isEnabled());
    janela.edtModulo->setText(QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
    janela.Salvar();
    EXPECT_EQ(m_gravador.textos(), QStringLiteral("Configurações salvas com sucesso!"));
    // Reading the file back checks what was really written, not what the fields still hold.
    const colare::ColareIni ini = colare::ColareIni::ler(m_ini);
    EXPECT_TRUE(ini.ehA3());
    EXPECT_EQ(ini.keyFile, QStringLiteral("/c/server.key"));  // kept although disabled
    EXPECT_EQ(ini.moduloPkcs11, QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
}

TEST_F(JanelaCertificado, PaginaDoDesenvolvedorConverteOPfx)
{
    colare::ConfiguracaoColare cfg;
    // Converted files go under the temporary folder and disappear with it.
    cfg.pastaConversao = m_pasta.filePath(QStringLiteral("pem"));
    TFrmCertificadoDigital janela(nullptr, m_ini, cfg, true);
    janela.show();
    ASSERT_EQ(janela.pgcCertificado->count(), 2);
    janela.pgcCertificado->setCurrentIndex(1);
    janela.edtCaminho->setText(pki().clientePfx);
    janela.edtSenha->setText(QString::fromLatin1(PkiTeste::senhaPfx));
    // VerSenha is a toggle: the first call shows the password and relabels the button, the second
    // hides it again.
    janela.VerSenha();
    EXPECT_EQ(janela.btnVerSenha->text(), QStringLiteral("Esconder senha"));
    EXPECT_EQ(janela.edtSenha->echoMode(), QLineEdit::Normal);
    janela.VerSenha();
    EXPECT_EQ(janela.edtSenha->echoMode(), QLineEdit::Password);
    capturar(&janela, "certificado_desenvolvedor");
    // A successful conversion fills the path fields, empties the password and returns to the first
    // page. The ini receives the paths only through Salvar, and the wrong-password attempt further
    // down has to select the page and fill the fields again.
    janela.GerarArquivos();
    EXPECT_EQ(janela.edtKey->text(), cfg.pastaConversao + QStringLiteral("/server.key"));
    EXPECT_TRUE(QFileInfo::exists(janela.edtKey->text()));
    EXPECT_TRUE(janela.edtSenha->text().isEmpty());
    EXPECT_EQ(janela.pgcCertificado->currentIndex(), 0);
    janela.Salvar();
    EXPECT_EQ(colare::ColareIni::ler(m_ini).certFile, cfg.pastaConversao + QStringLiteral("/cert_nokeys.pem"));

    janela.pgcCertificado->setCurrentIndex(1);
    janela.edtCaminho->setText(pki().clientePfx);
    janela.edtSenha->setText(QStringLiteral("errada"));
    // Earlier messages are dropped because the check below looks at the start of the recorded
    // text.
    m_gravador.mensagens.clear();
    janela.GerarArquivos();
    EXPECT_TRUE(m_gravador.textos().startsWith(QStringLiteral("A senha informada não abre o certificado digital")));
}

TEST_F(JanelaCertificado, NovaConfiguracaoValidaNumeraEGrava)
{
    TFrmConfiguracaoCertificadoDigital janela(nullptr, m_ini);
    janela.show();
    capturar(&janela, "configuracao_certificado");
    janela.btnSalvarClick();
    // Both faults arrive in a single message, numbered from 1, and the refused save must not
    // create the ini.
    EXPECT_EQ(m_gravador.textos(), QStringLiteral("Erros: \r\n\r\n1 - Arquivo PFX do certificado não pode ser vazio.\r\n"
                                                  "2 - Senha do certificado não pode ser vazia."));
    EXPECT_FALSE(QFileInfo::exists(m_ini));

    janela.rbManual->click();
    EXPECT_TRUE(janela.gpbImportacaoManual->isVisible());
    // Any text will do: it only has to be gone once the automatic option is chosen again.
    janela.edtArquivoCertPem->setText(QStringLiteral("x"));
    capturar(&janela, "configuracao_certificado_manual");
    janela.rbAutomatica->click();
    EXPECT_FALSE(janela.gpbImportacaoManual->isVisible());
    EXPECT_TRUE(janela.edtArquivoCertPem->text().isEmpty());

    m_gravador.mensagens.clear();
    janela.edtCertificadoPfx->setText(pki().clientePfx);
    janela.edtSenhaCertificado->setText(QString::fromLatin1(PkiTeste::senhaPfx));
    janela.btnSalvarClick();
    EXPECT_EQ(m_gravador.textos(), QStringLiteral("Configurações salvas com sucesso!"));
    EXPECT_EQ(colare::ColareIni::ler(m_ini).pfxFile, pki().clientePfx);

    janela.rbA3->click();
    EXPECT_FALSE(janela.gpbCertificadoA1->isVisible());
    EXPECT_TRUE(janela.edtCertificadoPfx->text().isEmpty());
    capturar(&janela, "configuracao_certificado_a3");
}

// Runs the whole path: the ini names the PFX, the hook supplies its password, the local TLS server
// answers, and the window shows both the parsed list and the raw body.
TEST(VerRepresentacoes, PedeAoPassaporteComOCertificadoConfigurado)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("COLARE.ini"));
    colare::ColareIni c;
    c.pfxFile = pki().clientePfx;
    ASSERT_TRUE(c.gravar(ini));
    ServidorTls servidor(pki().servidorCert, pki().servidorChave, pki().ca);
    const QByteArray resposta =
        R"({"nome":"JOSÉ DA SILVA TESTE","representacoes":[{"codigo":41,"representacao":"PREFEITURA",)"
        R"("unidade":"GABINETE","municipio":"VILA AZUL"}]})";
    servidor.responder = [&](const PedidoRecebido&) { return RespostaRoteiro{200, "OK", resposta}; };
    // This hook is shared by the whole program; it answers without opening a password window and
    // is reset at the end of the test.
    colare::janelasColare().pedirSenha = [](const QString&) { return std::optional<QByteArray>(PkiTeste::senhaPfx); };
    colare::ConfiguracaoColare cfg;
    cfg.urlPassaporte = servidor.base();
    cfg.caBundle = pki().ca;
    cfg.tempoVelocidadeMinima = 5;
    TDmColare dm(ini, cfg, 2024);

    QString nome, json;
    int linhas = -1;
    quandoAbrir([&](QWidget* w) {
        auto* j = qobject_cast<TFrmVerRepresentacoesColare*>(w);
        ASSERT_NE(j, nullptr);
        nome = j->lblNomeUsuario->text();
        json = j->mmJSON->toPlainText();
        linhas = j->lvwRepresentacoes->topLevelItemCount();
        j->pgcRepresentacoes->setCurrentIndex(1);
        capturar(j, "ver_representacoes_retorno");
        // Ends the modal loop, letting the blocking call below return.
        j->reject();
    });
    VerRepresentacoesColare(nullptr, dm);
    EXPECT_EQ(nome, QStringLiteral("JOSÉ DA SILVA TESTE"));
    EXPECT_EQ(json, QString::fromUtf8(resposta));
    EXPECT_EQ(linhas, 1);
    ASSERT_EQ(servidor.pedidos().size(), 1u);
    // The common name seen by the server proves that the configured client certificate was
    // presented.
    EXPECT_EQ(servidor.pedidos()[0].clienteCn, pki().nomeCliente);

    // A blank answer shows nothing and raises nothing.
    servidor.responder = [](const PedidoRecebido&) { return RespostaRoteiro{200, "OK", "  "}; };
    // No action is queued this time: a window opening here would wait for someone to close it, so
    // returning at all is part of the check.
    VerRepresentacoesColare(nullptr, dm);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    colare::janelasColare() = {};
    colare::CertificadoSessao::esquecerTodas();
}
