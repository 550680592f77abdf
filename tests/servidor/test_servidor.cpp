// The module on a Firebird server, as municipalities deploy it: the demo
// databases behind the program's private server, KWEN.INI naming it, and the
// runs, the window, runs at the same time and a server that stops mid-run.

#include "servidorteste.h"

#include "app/pastassuite.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/generation_ui/janelateste.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace servidorteste;
using quarv::test::DemoDb;

namespace {

// The files of a run, the archive left out (it records the time it was made).
std::map<QString, QByteArray> semZip(std::map<QString, QByteArray> a) {
    std::erase_if(a, [](const auto& e) { return e.first.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive); });
    return a;
}

bool temZip(const Resultado& r) {
    for (const auto& [nome, bytes] : r.arquivos)
        if (nome.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString umValor(quarv::db::Connection& c, const QString& sql) {
    const quarv::db::DataSet r = c.query(sql);
    return r.physicalRowCount() ? quarv::db::valueToText(r.physicalRow(0).at(0)).trimmed() : QString();
}

using Servidor = ComServidor;

// The global data module of the test, connected as the module connects
// (KWEN.INI of the last demo), left unset however the test ends.
struct DmGlobal {
    TDM dm;
    DmGlobal() {
        DM = &dm;
        dm.conectar();
    }
    ~DmGlobal() { DM = nullptr; }
};

TEST_F(Servidor, KwenIniReachesTheDemoDatabasesThroughTheServer) {
    DemoDb demo(2019, 1, srv->servidor());
    const quarv::demodb::Result& c = demo.caminhos();
    EXPECT_EQ(CaminhoDB(QStringLiteral("B")), srv->servidor() + u':' + c.pastaExercicio);
    EXPECT_EQ(CaminhoDB(QStringLiteral("TB")), srv->servidor() + u':' + c.pastaTabdef);
    EXPECT_EQ(CaminhoDB(QStringLiteral("TD")), c.pastaTabdef);  // this machine's view of the folder
    EXPECT_EQ(CaminhoDB(QStringLiteral("D")), c.pastaExercicio);

    // The module's login (QUARV_DB_USUARIO / QUARV_DB_SENHA) over TCP, not the embedded engine.
    const quarv::DbLogin login = quarv::DbLogin::fromSettings();
    EXPECT_EQ(login.user, QStringLiteral("VNXKWEN8"));
    quarv::db::Connection conexao(demo.parametros(login.user));
    EXPECT_EQ(umValor(conexao, QStringLiteral("select mon$remote_protocol from mon$attachments "
                                              "where mon$attachment_id = current_connection")),
              QStringLiteral("TCPv4"));
    EXPECT_EQ(umValor(conexao, QStringLiteral("select count(*) from tabempresa")), QStringLiteral("8"));

    // The server checks the password: a wrong one is refused with the translated message.
    quarv::db::ConnectionParams errado = demo.parametros();
    errado.password = QStringLiteral("errada");
    quarv::db::Connection recusada(errado);
    try {
        recusada.open();
        FAIL() << "a wrong password was accepted";
    } catch (const quarv::db::DbError& e) {
        EXPECT_TRUE(quarv::traduzirExcecao(e).caixas.at(0).text.startsWith(
            QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador")));
    }

    // The module with a wrong QUARV_DB_SENHA: the message is Portuguese, names
    // the variable, and the sentences are not glued together.
    const QByteArray senha = qgetenv("QUARV_DB_SENHA");
    qputenv("QUARV_DB_SENHA", "errada");
    {
        TDM dm;
        try {
            dm.conectar();
            ADD_FAILURE() << "a wrong QUARV_DB_SENHA was accepted";
        } catch (const quarv::db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível abrir a base de dados \"")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("o servidor recusou o usuário \"VNXKWEN8\" ou a senha")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("variável de ambiente QUARV_DB_SENHA")))
                << e.message().toStdString();
            const QString caixa = quarv::traduzirExcecao(e).caixas.at(0).text;
            EXPECT_TRUE(caixa.startsWith(QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate "
                                                        "o Administrador\rNão foi possível abrir")))
                << caixa.toStdString();
        }
    }
    qputenv("QUARV_DB_SENHA", senha);
}

// ---- the same run on the embedded engine and through the server ----

class MesmosArquivos : public ComServidor, public ::testing::WithParamInterface<Pedido> {};

TEST_P(MesmosArquivos, GivesTheFilesOfTheEmbeddedEngineByteForByte) {
    const Pedido& p = GetParam();
    Resultado local, remoto;
    {
        DemoDb demo;
        local = rodaNoProcesso(demo, p, demo.pasta() + QStringLiteral("/saida/"));
    }
    {
        DemoDb demo(2019, 1, srv->servidor());
        remoto = rodaNoProcesso(demo, p, demo.pasta() + QStringLiteral("/saida/"));
    }
    // Every run of the demo's principal entity is clean, on both engines.
    const bool limpa = true;
    ASSERT_EQ(local.ok, limpa) << local.mensagem.toStdString();
    EXPECT_EQ(remoto.ok, limpa) << remoto.mensagem.toStdString();
    EXPECT_EQ(remoto.mensagem, limpa ? QStringLiteral("Arquivos gerados com Sucesso!!!")
                                     : QStringLiteral("Arquivos gerados com Erro!!!"));
    EXPECT_GE(local.arquivos.size(), 2u);
    EXPECT_EQ(diferencas(semZip(local.arquivos), semZip(remoto.arquivos)), QString());
    EXPECT_EQ(temZip(local), limpa);
    EXPECT_EQ(temZip(remoto), limpa);
}

INSTANTIATE_TEST_SUITE_P(
    Servidor, MesmosArquivos,
    ::testing::Values(Pedido{"Mensal", QStringLiteral("MENSAL"), QStringLiteral("02 - FEVEREIRO")},
                      Pedido{"LOA", QStringLiteral("LOA"), QString()},
                      Pedido{"Folha", QStringLiteral("FOLHA"), QStringLiteral("03 - MARÇO")}),
    [](const ::testing::TestParamInfo<Pedido>& i) { return std::string(i.param.nome); });

// ---- the window ----

TEST_F(Servidor, TheWindowStartsAndListsTheEntities) {
    aplicacaoTeste();
    GravadorMensagens ui;
    DemoDb demo(2019, 1, srv->servidor());
    DmGlobal global;
    const QString nomes = umValor(global.dm.Conexao, QStringLiteral(
        "select list(empresa, ', ') from (select empresa from tabempresa where coalesce(incorporado, 'N') <> 'S' "
        "order by nome)"));
    const QStringList codigos = nomes.split(QStringLiteral(", "));
    {
        TFrmGeraSicom w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.LabSemGerador->isHidden());
        ASSERT_EQ(w.comboEntidade->count(), codigos.size());
        for (int i = 0; i < codigos.size(); ++i)
            EXPECT_EQ(w.comboEntidade->itemText(i).left(5),
                      QStringLiteral("%1-").arg(codigos[i].toInt(), 4, 10, QLatin1Char('0')));
        std::vector<int> esperados;
        for (const QString& c : codigos)
            esperados.push_back(c.toInt());
        EXPECT_EQ(w.TodasEntidades, esperados);
    }
    EXPECT_TRUE(ui.mensagens.empty()) << ui.ultima().toStdString();
}

// ---- two workstations at once ----

TEST_F(Servidor, TwoRunsAtOnceCompleteAndGiveTheFilesOfEachAlone) {
    ASSERT_FALSE(programaDriver().isEmpty()) << "quarv-gerar not built";
    DemoDb demo(2019, 1, srv->servidor());
    const Pedido prefeitura{"Prefeitura", QStringLiteral("FOLHA"), QStringLiteral("03 - MARÇO"), QStringLiteral("1")};
    const Pedido camara{"Camara", QStringLiteral("FOLHA"), QStringLiteral("03 - MARÇO"), QStringLiteral("2")};
    const QString base = demo.pasta() + u'/';

    auto sozinho = [&](const Pedido& p, const QString& pasta) {
        auto proc = iniciaDriver(demo, p, base + pasta);
        return terminaDriver(*proc, base + pasta);
    };
    const Resultado soPrefeitura = sozinho(prefeitura, QStringLiteral("so-1"));
    const Resultado soCamara = sozinho(camara, QStringLiteral("so-2"));
    ASSERT_TRUE(soPrefeitura.ok) << soPrefeitura.saida.toStdString();
    ASSERT_TRUE(soCamara.ok) << soCamara.saida.toStdString();
    ASSERT_NE(diferencas(semZip(soPrefeitura.arquivos), semZip(soCamara.arquivos)), QString());

    // Two entities at the same time.
    {
        auto a = iniciaDriver(demo, prefeitura, base + QStringLiteral("juntos-1"));
        auto b = iniciaDriver(demo, camara, base + QStringLiteral("juntos-2"));
        const Resultado ra = terminaDriver(*a, base + QStringLiteral("juntos-1"));
        const Resultado rb = terminaDriver(*b, base + QStringLiteral("juntos-2"));
        EXPECT_TRUE(ra.ok) << ra.saida.toStdString();
        EXPECT_TRUE(rb.ok) << rb.saida.toStdString();
        EXPECT_EQ(diferencas(semZip(soPrefeitura.arquivos), semZip(ra.arquivos)), QString());
        EXPECT_EQ(diferencas(semZip(soCamara.arquivos), semZip(rb.arquivos)), QString());
        EXPECT_TRUE(temZip(ra) && temZip(rb));
    }
    // One entity into two folders at the same time.
    {
        auto a = iniciaDriver(demo, prefeitura, base + QStringLiteral("dupla-a"));
        auto b = iniciaDriver(demo, prefeitura, base + QStringLiteral("dupla-b"));
        const Resultado ra = terminaDriver(*a, base + QStringLiteral("dupla-a"));
        const Resultado rb = terminaDriver(*b, base + QStringLiteral("dupla-b"));
        EXPECT_TRUE(ra.ok) << ra.saida.toStdString();
        EXPECT_TRUE(rb.ok) << rb.saida.toStdString();
        EXPECT_EQ(diferencas(semZip(soPrefeitura.arquivos), semZip(ra.arquivos)), QString());
        EXPECT_EQ(diferencas(semZip(soPrefeitura.arquivos), semZip(rb.arquivos)), QString());
        EXPECT_TRUE(temZip(ra) && temZip(rb));
    }
}

// Two workstations writing the same row: the second waits for the first
// (read-committed transactions wait on locks). On this engine the waiting
// update then meets the committed change and is refused, with the module's
// message, instead of overwriting it; done again it counts: no write is lost.
TEST_F(Servidor, ASecondWriterWaitsForTheFirstAndNoWriteIsLost) {
    DemoDb demo(2019, 1, srv->servidor());
    quarv::db::Connection primeira(demo.parametros()), segunda(demo.parametros());
    const QString consulta = QStringLiteral("select codaudesp from tabempresa where empresa = 1");
    const int antes = umValor(primeira, consulta).toInt();
    const QString soma = QStringLiteral("update tabempresa set codaudesp = codaudesp + 1 where empresa = 1");
    auto somaNaSegunda = [&]() -> QString {
        try {
            quarv::db::Transaction t2(segunda);
            t2.execute(soma);
            t2.commit();
            return {};
        } catch (const std::exception& e) {
            return quarv::traduzirExcecao(e).caixas.at(0).text;
        }
    };

    quarv::db::Transaction t1(primeira);
    ASSERT_EQ(t1.execute(soma), 1);
    std::atomic<bool> terminou{false};
    QString recusa;
    std::thread outra([&] {
        recusa = somaNaSegunda();
        terminou = true;
    });
    QThread::msleep(400);
    EXPECT_FALSE(terminou.load()) << "the second writer did not wait: " << recusa.toStdString();
    t1.commit();
    outra.join();
    if (!recusa.isEmpty()) {
        EXPECT_EQ(recusa, QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                         "Verifique, ou tente mais tarde."));
        EXPECT_EQ(umValor(primeira, consulta).toInt(), antes + 1);
        EXPECT_EQ(somaNaSegunda(), QString());
    }
    EXPECT_EQ(umValor(primeira, consulta).toInt(), antes + 2);
}

// ---- the server stops mid-run ----

struct Parada {
    const char* nome;
    bool abrupta;  // killed (a crash, a power cut) or stopped by its administrator
};
void PrintTo(const Parada& p, std::ostream* os) { *os << p.nome; }

class ServidorParado : public ComServidor, public ::testing::WithParamInterface<Parada> {};

TEST_P(ServidorParado, EndsTheRunWithAClearMessageAndTheModuleWorksOnceItIsBack) {
    aplicacaoTeste();
    GravadorMensagens ui;
    DemoDb demo(2019, 1, srv->servidor());
    const Pedido p{"LOA", QStringLiteral("LOA"), QString()};
    const QString primeira = demo.pasta() + QStringLiteral("/primeira/");
    const QString segunda = demo.pasta() + QStringLiteral("/segunda/");
    QDir().mkpath(primeira);
    QDir().mkpath(segunda);

    auto global = std::make_unique<DmGlobal>();
    ObservadorGravador obs;
    int arquivos = 0;
    obs.aoCriarArquivo = [&](const QString&) {
        if (++arquivos == 3)
            srv->parar(GetParam().abrupta);
    };
    bool ok = true;
    {
        TDmArqs_2019 g;
        g.setObserver(&obs);
        try {
            ok = g.Gera_arquivos(contextoDe(p, primeira, true));
        } catch (const std::exception& e) {
            ok = false;
            // What the window does with an exception that ends a run.
            quarv::mostrarErro(quarv::traduzirExcecao(e));
        }
    }
    EXPECT_FALSE(ok);
    EXPECT_GE(arquivos, 3);
    for (const MensagemGravada& m : obs.mensagens)
        EXPECT_NE(m.texto, QStringLiteral("Arquivos gerados com Sucesso!!!"));
    ASSERT_EQ(ui.mensagens.size(), 1u);
    // The connection dropped while reading or while sending: either text says so in Portuguese.
    EXPECT_TRUE(ui.ultima() == QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede") ||
                ui.ultima().startsWith(QStringLiteral("Base de Dados está fora do ar.")))
        << ui.ultima().toStdString();
    EXPECT_TRUE(QDir(primeira).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());

    // The headless driver, started while the server is down, says so and fails.
    {
        ASSERT_FALSE(programaDriver().isEmpty()) << "quarv-gerar not built";
        const QString pasta = demo.pasta() + QStringLiteral("/driver/");
        auto proc = iniciaDriver(demo, p, pasta);
        const Resultado r = terminaDriver(*proc, pasta);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.saida.contains(QStringLiteral("Erro no banco de dados: O servidor de rede selecionado")))
            << r.saida.toStdString();
        EXPECT_TRUE(r.arquivos.empty());
    }

    // Once the server is back the same module runs again, and the run is whole.
    srv->iniciar();
    obs.aoCriarArquivo = nullptr;
    obs.mensagens.clear();
    {
        TDmArqs_2019 g;
        g.setObserver(&obs);
        EXPECT_TRUE(g.Gera_arquivos(contextoDe(p, segunda, true))) << obs.ultimaMensagem().toStdString();
    }
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    global.reset();

    Resultado inteira;
    inteira.arquivos = arquivosDe(segunda);
    EXPECT_TRUE(temZip(inteira));
    DemoDb outra(2019, 1, srv->servidor());
    const Resultado referencia = rodaNoProcesso(outra, p, outra.pasta() + QStringLiteral("/saida/"));
    EXPECT_EQ(diferencas(semZip(referencia.arquivos), semZip(inteira.arquivos)), QString());
}

INSTANTIATE_TEST_SUITE_P(Servidor, ServidorParado,
                         ::testing::Values(Parada{"Derrubado", true}, Parada{"Desligado", false}),
                         [](const ::testing::TestParamInfo<Parada>& i) { return std::string(i.param.nome); });

}  // namespace
