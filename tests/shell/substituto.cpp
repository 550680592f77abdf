/*
 * Launches a helper executable under a socket name of its own, waits until its output says it is
 * ready, and ends it when the object goes away.
 */
#include "substituto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

QString Substituto::programa()
{
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    return QDir(build).absoluteFilePath(QStringLiteral("tools/kwen-principal/kwen-principal"));
}

QString Substituto::novoNome()
{
    static int n = 0;
    // The process id separates test programs running at once, the counter the objects within one:
    // the second in process 812 gets quarv-teste-812-2.
    return QStringLiteral("quarv-teste-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

bool Substituto::iniciar(const QStringList& argumentos)
{
    if (!QFileInfo(programa()).isExecutable())
        return false;
    m_proc.start(programa(), QStringList{QStringLiteral("--nome"), m_nome} + argumentos);
    if (!m_proc.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    QByteArray saida;
    while (t.elapsed() < 10000) {
        m_proc.waitForReadyRead(200);
        // Output is gathered across reads, because "pronto" may arrive in two pieces. Reading
        // before the state check lets the last output of an ended process count.
        saida += m_proc.readAllStandardOutput();
        if (saida.contains("pronto"))
            return true;
        if (m_proc.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

Substituto::~Substituto()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.terminate();
        if (!m_proc.waitForFinished(3000))
            m_proc.kill();
        m_proc.waitForFinished(3000);
    }
}
