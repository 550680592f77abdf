// The messages of a send, as the program shows them (its window services and
// the court's error window): whatever window is active when a message
// appears, it is owned by the send window, and once the user closes it the
// send window is the active window again.

#include "ambientejanelas.h"

#include "app/ui/uiservicesqt.h"
#include "colare/ui/frmenviocolare.h"
#include "colare/ui/frmerros.h"
#include "colare/ui/janelascolareqt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using namespace quarv;
using namespace quarv::test;
using namespace quarv::colare;

namespace {

struct CasoMensagem {
    const char* nome;
    RespostaRoteiro documento;  // the reception's answer to the document
    QByteArray upload;          // the answer to each PDF; empty: an identifier
    const char* trecho;         // part of one of the messages shown
};
void PrintTo(const CasoMensagem& c, std::ostream* os) { *os << c.nome; }

// One message as the user saw it.
struct Vista {
    QString tipo;
    QObject* dono = nullptr;
    QString texto;
};

class MensagensDoEnvio : public JanelasColareTeste, public ::testing::WithParamInterface<CasoMensagem> {
protected:
    void SetUp() override
    {
        JanelasColareTeste::SetUp();
        // The program's main window, and its window services owning the
        // boxes when no other window is active.
        m_principal = std::make_unique<QWidget>();
        m_principal->setWindowTitle(QStringLiteral("QUARV"));
        m_principal->resize(800, 600);
        m_principal->show();
        m_servicos.setDono(m_principal.get());
        setUiServices(&m_servicos);
        // The program's court error window; the password still from the test.
        const auto senha = janelasColare().pedirSenha;
        InstalarJanelasColare();
        janelasColare().pedirSenha = senha;
    }
    void TearDown() override
    {
        m_janela.reset();
        m_principal.reset();
        JanelasColareTeste::TearDown();
    }

    // Every message that appears is noted with its owner and closed as the
    // user does: a click on its button.
    void vigiar()
    {
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                if (auto* caixa = qobject_cast<QMessageBox*>(w)) {
                    m_vistas.push_back({QStringLiteral("caixa"), caixa->parent(), caixa->text()});
                    QAbstractButton* b = caixa->button(QMessageBox::Ok);
                    if (!b && !caixa->buttons().isEmpty())
                        b = caixa->buttons().first();
                    if (b)
                        QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
                if (auto* erros = qobject_cast<TFrmErros*>(w)) {
                    m_vistas.push_back({QStringLiteral("erros"), erros->parent(), erros->Memo->toPlainText()});
                    for (QPushButton* b : erros->findChildren<QPushButton*>())
                        if (b->text() == QLatin1String("Fechar"))
                            QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        });
        m_vigia.start(30);
    }

    std::unique_ptr<QWidget> m_principal;
    TUiServicesQt m_servicos;
    std::unique_ptr<TFrmEnvioColare> m_janela;
    QTimer m_vigia;
    std::vector<Vista> m_vistas;
};

TEST_P(MensagensDoEnvio, DonaDeCadaMensagemEAtivaDepoisDeFechada)
{
    respostaDocumento = [r = GetParam().documento](const PedidoRecebido&) { return r; };
    if (!GetParam().upload.isEmpty()) {
        const QByteArray upload = GetParam().upload;
        auto anterior = servidor().responder;
        servidor().responder = [anterior, upload](const PedidoRecebido& p) {
            if (p.caminho == "/recepcao/arquivo/upload")
                return RespostaRoteiro{200, "OK", upload};
            return anterior(p);
        };
    }

    m_janela = std::make_unique<TFrmEnvioColare>(nullptr, QStringList{QStringLiteral("quarv")});
    TFrmEnvioColare& w = *m_janela;
    w.show();
    ASSERT_TRUE(esperar([&] { return w.lista().isActive(); }));
    w.activateWindow();
    ASSERT_TRUE(esperar([&] { return QApplication::activeWindow() == &w; }));

    // The process ticked with a click on its cell.
    int linha = -1;
    for (int i = 1; i <= w.lista().recordCount(); ++i) {
        w.lista().setRecordNo(i);
        if (w.lista()["NUMLIC"].asString().trimmed() == QLatin1String("1001"))
            linha = i - 1;
    }
    ASSERT_GE(linha, 0);
    const QRect r = w.grdEnviarDados->visualRect(w.grdEnviarDados->model()->index(linha, TFrmEnvioColare::ColunaGerar));
    QTest::mouseClick(w.grdEnviarDados->viewport(), Qt::LeftButton, {}, r.center());

    // Meanwhile another window becomes the active one (the user clicked on
    // the main window while the documents went out).
    dm().aoPassoEnvio = [this](const QString& passo) {
        if (passo == QLatin1String("postando"))
            m_principal->activateWindow();
    };
    vigiar();
    QTest::mouseClick(w.btnTransmitir, Qt::LeftButton);
    m_vigia.stop();
    dm().aoPassoEnvio = nullptr;

    ASSERT_FALSE(m_vistas.empty());
    bool trechoVisto = false;
    for (const Vista& v : m_vistas) {
        EXPECT_EQ(v.dono, &w) << v.tipo.toStdString() << ": " << v.texto.toStdString();
        trechoVisto = trechoVisto || v.texto.contains(QString::fromUtf8(GetParam().trecho));
    }
    EXPECT_TRUE(trechoVisto) << GetParam().trecho;
    EXPECT_TRUE(esperar([&] { return QApplication::activeWindow() == &w; }))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "nenhuma");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(estadoLicitacao(1001), QStringLiteral("||"));
}

INSTANTIATE_TEST_SUITE_P(
    Falhas, MensagensDoEnvio,
    ::testing::Values(
        CasoMensagem{"recusaDoTribunal412",
                     {412, "Precondition Failed", R"([{"schema":{"pointer":"/objeto"},"message":"objeto vazio"}])"},
                     {},
                     "Erros encontrados: 1"},
        CasoMensagem{"erroDoServidor500", {500, "Internal Server Error", R"({"message":"fora do ar"})"}, {},
                     "Erro geral ao enviar Json"},
        CasoMensagem{"conexaoCortada", {200, "OK", R"({"arquivo":{"id":"9"}})", 0, true}, {},
                     "pode ter recebido o documento"},
        CasoMensagem{"identificadorRecusado", {200, "OK", R"({"arquivo":{"id":"9"}})"}, R"({"arquivo":"GED\u0001X"})",
                     "contém caracteres de controle"}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
