#pragma once
// What the tests through a Firebird server share: the program's one private
// server (started at first use, stopped when the program ends), the demo
// databases behind it or on the embedded engine, and a whole run, in this
// process or in the headless driver, with the files it wrote.

#include "generation/contextoexecucao.h"
#include "app/tdm.h"
#include "generation/tdmarqs_2019.h"
#include "tests/generation/observadorgravador.h"
#include "tests/support/demodb_fixture.h"
#include "tests/support/servidor_firebird.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>

namespace servidorteste {

// The server of the program; null (with the reason) when the server binary is
// not installed. A server that is installed but does not start throws.
quarv::test::ServidorFirebird* servidor(QString* motivo);

// Tests that need the server: skipped, with the reason, only when it is not installed.
class ComServidor : public ::testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        srv = servidor(&motivo);
        if (!srv)
            GTEST_SKIP() << motivo.toStdString();
    }
    quarv::test::ServidorFirebird* srv = nullptr;
};

// One run's order, named for the test's name.
struct Pedido {
    const char* nome;
    QString tipo;
    QString mes;  // "02 - FEVEREIRO"; empty for LOA
    QString entidades = QStringLiteral("1");
    bool zip = true;
};
inline void PrintTo(const Pedido& p, std::ostream* os) { *os << p.nome; }
// The order as the window hands it to the generator (quarv-gerar gets its
// texts as arguments).
quarv::gen::ContextoExecucao contextoDe(const Pedido& p, const QString& pasta, bool zip);

// What a run left: its result, its last message and the files of its folder.
struct Resultado {
    bool ok = false;
    QString mensagem;                        // last message of the run (or of the exception)
    std::map<QString, QByteArray> arquivos;  // name -> bytes
    QString saida;                           // the driver's output, for failures
};

// The files of a folder (name -> bytes).
std::map<QString, QByteArray> arquivosDe(const QString& pasta);
// A readable list of the differences between two runs' files; empty when the same.
QString diferencas(const std::map<QString, QByteArray>& esperado, const std::map<QString, QByteArray>& obtido);

// A run in this process through the global data module, connected as the
// module connects (KWEN.INI of the demo). The observer may stop the server
// mid-run; an exception ending the run is caught and its translated text
// (what the window shows) becomes the message.
Resultado rodaNoProcesso(quarv::test::DemoDb& demo, const Pedido& p, const QString& pasta,
                         ObservadorGravador* obs = nullptr);

// The headless driver, started (not waited for) on the demo's KWEN.INI.
std::unique_ptr<QProcess> iniciaDriver(const quarv::test::DemoDb& demo, const Pedido& p, const QString& pasta);
// Waits for the driver and collects its result and files.
Resultado terminaDriver(QProcess& processo, const QString& pasta);
// The driver's path; empty when not built.
QString programaDriver();

}  // namespace servidorteste
