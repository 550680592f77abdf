// The module's process ends in order on SIGTERM, SIGINT and SIGHUP once its
// window is up on the demo database (the database client takes SIGINT and
// SIGTERM as soon as a database is attached).

#include "substituto.h"
#include "tests/support/demodb_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace {

QString programaQuarv()
{
    return QFileInfo(Substituto::programa()).absoluteDir().absoluteFilePath(QStringLiteral("../../programa/quarv"));
}

// Whether the process holds a file whose path ends with `nome` open.
bool temAberto(qint64 pid, const QString& nome)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget().endsWith(nome))
            return true;
    return false;
}

struct CasoSinal {
    const char* nome;
    int sinal;
};

void PrintTo(const CasoSinal& c, std::ostream* os) { *os << c.nome; }

class Sinais : public ::testing::TestWithParam<CasoSinal> {};

}  // namespace

TEST_P(Sinais, AJanelaTerminaEmOrdem)
{
    if (!QFileInfo(programaQuarv()).isExecutable())
        GTEST_SKIP() << "quarv não compilado";
    quarv::test::DemoDb demo;
    Substituto principal;
    ASSERT_TRUE(principal.iniciar({QStringLiteral("CONTADOR")}));

    QProcess quarv;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUARV_MODULO_PRINCIPAL"), principal.nome());
    quarv.setProcessEnvironment(env);
    quarv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quarv.start(programaQuarv(), {});
    ASSERT_TRUE(quarv.waitForStarted(10000));

    // Up: past the user hand-off, the window shown and the database attached
    // for good (the start-up check attaches and detaches once before).
    QElapsedTimer t;
    t.start();
    int seguidas = 0;
    while (seguidas < 5 && t.elapsed() < 60000 && quarv.state() == QProcess::Running) {
        seguidas = temAberto(quarv.processId(), QStringLiteral("KWEN2019.FDB")) ? seguidas + 1 : 0;
        QThread::msleep(200);
    }
    ASSERT_EQ(quarv.state(), QProcess::Running) << "the module ended before its window was up";
    ASSERT_EQ(seguidas, 5) << "the module did not attach its database";

    ASSERT_EQ(::kill(pid_t(quarv.processId()), GetParam().sinal), 0);
    // Closing the embedded database can take seconds on a busy machine: the
    // bound is only there to catch a process that ignores the signal.
    const bool terminou = quarv.waitForFinished(30000);
    if (!terminou) {
        quarv.kill();
        quarv.waitForFinished(5000);
    }
    ASSERT_TRUE(terminou) << "still running after the signal";
    EXPECT_EQ(quarv.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quarv.exitCode(), 128 + GetParam().sinal);
}

INSTANTIATE_TEST_SUITE_P(Sinais, Sinais,
                         ::testing::Values(CasoSinal{"SIGTERM", SIGTERM}, CasoSinal{"SIGINT", SIGINT},
                                           CasoSinal{"SIGHUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<CasoSinal>& i) { return std::string(i.param.nome); });
