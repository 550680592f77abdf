/*
 * Runs a private database server for the tests, bound to the loopback address and kept with its
 * configuration, log and security database in a temporary folder. The constructor picks a password
 * and a port, writes the configuration, has isql create the security database and then starts the
 * server; that order matters, because isql and the server both work under that configuration. The
 * password reaches the test through QUARV_DB_SENHA. Once built, the server can be stopped and
 * started again with the same port, password and folder.
 */
#include "tests/support/servidor_firebird.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quarv::test {

namespace {

// Debian's layout: the server and the root folder its libraries, plugins,
// character sets and messages live in.
const QString kServidorPadrao = QStringLiteral("/usr/sbin/firebird");
const QString kRaizPadrao = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

QString binarioServidor() {
    const QString outro = qEnvironmentVariable("QUARV_FIREBIRD_SERVIDOR");
    return outro.isEmpty() ? kServidorPadrao : outro;
}

// The root folder of the installed engine: beside the client library.
QString raizInstalada() {
    const QString outra = qEnvironmentVariable("QUARV_FIREBIRD_RAIZ");
    if (!outra.isEmpty())
        return outra;
    // The plugins folder is what marks an installation. When none of the places has one, the
    // default path still comes back, and prepararConfiguracao passes over the items it does not
    // find there.
    if (QFileInfo::exists(kRaizPadrao + QStringLiteral("/plugins")))
        return kRaizPadrao;
    for (const QString& c : {QStringLiteral("/usr/lib/firebird/3.0"), QStringLiteral("/opt/firebird")})
        if (QFileInfo::exists(c + QStringLiteral("/plugins")))
            return c;
    return kRaizPadrao;
}

QString isql() {
    // Debian's name comes first, because a plain isql may be another program, such as unixODBC's
    // tool.
    for (const QString& nome : {QStringLiteral("isql-fb"), QStringLiteral("isql")}) {
        const QString p = QStandardPaths::findExecutable(nome);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

// A port nobody listens on now, chosen by the kernel.
int portaLivre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        throw std::runtime_error("Não foi possível abrir um socket para escolher a porta do servidor de teste.");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With port 0 the bind takes a free port, and getsockname writes its number into the same
    // structure, in network byte order.
    a.sin_port = 0;
    socklen_t n = sizeof a;
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    ::close(s);
    if (!ok)
        throw std::runtime_error("Não foi possível escolher a porta do servidor de teste.");
    return ntohs(a.sin_port);
}

// Tells by a real connection, closed at once, whether something listens on the port: iniciar waits
// for it to become true, parar for it to become false.
bool aceitaConexao(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

QString senhaAleatoria() {
    // Look-alikes such as I, O, l, 0 and 1 are left out, and there is no quote, so the password
    // can stand inside the quoted SQL text given to isql.
    static const char letras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    // sizeof counts the ending zero too: 58 less 1 gives the 57 characters, and bounded, whose
    // limit is exclusive, returns 0 to 56.
    for (int i = 0; i < 20; ++i)
        s += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof letras) - 1)]);
    return s;
}

void gravar(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(caminho).toStdString());
}

}  // namespace

// The server is looked for first, so with both missing only it is named. motivo may be null;
// otherwise it is always written, and comes back empty when both programs are there.
bool ServidorFirebird::disponivel(QString* motivo) {
    QString falta;
    const QFileInfo bin(binarioServidor());
    if (!bin.exists() || !bin.isExecutable())
        falta = QStringLiteral("o servidor Firebird 3 (%1, pacote firebird3.0-server) não está instalado")
                    .arg(bin.filePath());
    else if (isql().isEmpty())
        falta = QStringLiteral("o isql do Firebird (pacote firebird3.0-utils) não está instalado");
    if (motivo)
        *motivo = falta;
    return falta.isEmpty();
}

ServidorFirebird::ServidorFirebird() {
    QString motivo;
    if (!disponivel(&motivo))
        throw std::runtime_error(motivo.toStdString());
    if (!m_dir.isValid())
        throw std::runtime_error("Não foi possível criar a pasta temporária do servidor de teste.");
    m_senha = senhaAleatoria();
    m_porta = portaLivre();
    prepararConfiguracao();
    criarBancoSeguranca();
    qputenv("QUARV_DB_SENHA", m_senha.toUtf8());
    // Another program may take the port between its choice and the start: try another.
    for (int tentativa = 0;; ++tentativa) {
        // Up to three starts, tentativa 0 to 2; the third failure goes to the caller. A new port
        // only needs the configuration rewritten, since the security database does not depend on
        // it.
        try {
            iniciar();
            return;
        } catch (const std::exception&) {
            if (tentativa == 2)
                throw;
            m_porta = portaLivre();
            prepararConfiguracao();
        }
    }
}

ServidorFirebird::~ServidorFirebird() {
    // Nothing of the server outlives it: no polite shutdown needed.
    parar(true);
    // The variable is shared by the whole process, so it is removed only while it still holds this
    // server's password, not one set later by another object.
    if (qEnvironmentVariable("QUARV_DB_SENHA") == m_senha)
        qunsetenv("QUARV_DB_SENHA");
}

QString ServidorFirebird::servidor() const { return QStringLiteral("localhost/%1").arg(m_porta); }

// Runs before the security database is created and again for each new port, so it accepts what an
// earlier call left: folders, copies and links stay, and only the two configuration files are
// written anew.
void ServidorFirebird::prepararConfiguracao() {
    // The server's root folder: our configuration files, the installed
    // engine's libraries, plugins, character sets and messages.
    const QDir dir(m_dir.path());
    for (const char* sub : {"raiz", "trava", "temp"})
        if (!dir.mkpath(QString::fromLatin1(sub)))
            throw std::runtime_error("Não foi possível criar as pastas do servidor de teste.");
    const QString raiz = dir.filePath(QStringLiteral("raiz"));
    const QString instalada = raizInstalada();
    // The character sets' module is refused when reached through a link: copied.
    const QDir intl(instalada + QStringLiteral("/intl"));
    if (!dir.mkpath(QStringLiteral("raiz/intl")))
        throw std::runtime_error("Não foi possível criar as pastas do servidor de teste.");
    for (const QFileInfo& fi : intl.entryInfoList(QDir::Files)) {
        const QString destino = raiz + QStringLiteral("/intl/") + fi.fileName();
        // QFile::copy refuses to overwrite, so without the test for the file a second call would
        // throw.
        if (!QFileInfo::exists(destino) && !QFile::copy(fi.canonicalFilePath(), destino))
            throw std::runtime_error(QStringLiteral("Não foi possível copiar %1").arg(fi.filePath()).toStdString());
    }
    for (const char* item : {"lib", "plugins", "UDF", "firebird.msg", "plugins.conf"}) {
        const QString nome = QString::fromLatin1(item);
        const QString destino = raiz + u'/' + nome;
        // exists() follows links and is false for a broken one, hence the separate test for a
        // link, over which QFile::link would fail.
        if (QFileInfo(destino).isSymLink() || QFileInfo::exists(destino))
            continue;
        const QString origem = instalada + u'/' + nome;
        if (QFileInfo::exists(origem))
            QFile::link(QFileInfo(origem).canonicalFilePath(), destino);
    }
    const QString seguranca = dir.filePath(QStringLiteral("security3.fdb"));
    // The first arg call puts the port in %1; the next fills %2 and %3 in a single pass, so a
    // percent sign in the first path is not taken for a marker.
    gravar(raiz + QStringLiteral("/firebird.conf"),
           QStringLiteral("# Private server of the tests.\n"
                          "RemoteServicePort = %1\n"
                          "RemoteBindAddress = 127.0.0.1\n"
                          "ServerMode = Super\n"
                          "SecurityDatabase = %2\n"
                          "AuthServer = Srp\n"
                          "UserManager = Srp\n"
                          "DatabaseAccess = Full\n"
                          "ExternalFileAccess = None\n"
                          "UdfAccess = None\n"
                          "TempDirectories = %3\n")
               .arg(m_porta)
               .arg(seguranca, dir.filePath(QStringLiteral("temp"))));
    gravar(raiz + QStringLiteral("/databases.conf"),
           QStringLiteral("security.db = %1\n{\n\tRemoteAccess = false\n}\n").arg(seguranca));
}

QProcessEnvironment ServidorFirebird::ambiente() const {
    // isql and the server both get this environment, so they share one root and lock folder.
    // ISC_USER and ISC_PASSWORD are dropped because Firebird would take them as a default login,
    // and QUARV_DB_SENHA so that the password is not handed to the children.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QDir dir(m_dir.path());
    env.insert(QStringLiteral("FIREBIRD"), dir.filePath(QStringLiteral("raiz")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("trava")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir.filePath(QStringLiteral("temp")));
    env.insert(QStringLiteral("FIREBIRD_MSG"), dir.filePath(QStringLiteral("raiz")));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.remove(QStringLiteral("QUARV_DB_SENHA"));
    return env;
}

void ServidorFirebird::criarBancoSeguranca() {
    // The embedded engine of isql, under the server's configuration, creates
    // the security database and its logins; the password travels by the pipe only.
    const QString seguranca = QDir(m_dir.path()).filePath(QStringLiteral("security3.fdb"));
    QProcess p;
    p.setProcessEnvironment(ambiente());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -b makes isql stop at the first error and return a failing exit code; without it a failed
    // statement could pass unseen.
    p.start(isql(), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!p.waitForStarted(10000))
        throw std::runtime_error("Não foi possível executar o isql do Firebird.");
    p.write(QStringLiteral("create database '%1';\n"
                           "create user SYSDBA password '%2' using plugin Srp;\n"
                           "create user VNXKWEN8 password '%2' using plugin Srp;\n"
                           "commit;\n"
                           "quit;\n")
                .arg(seguranca, m_senha)
                .toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
        !QFileInfo::exists(seguranca))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o banco de segurança do servidor de teste: %1")
                                     .arg(QString::fromLocal8Bit(p.readAll()))
                                     .toStdString());
}

bool ServidorFirebird::emExecucao() const {
    return m_processo && m_processo->state() != QProcess::NotRunning;
}

// Returns only when the port takes connections, and throws otherwise; while the server runs it
// does nothing. The starting thread has to outlive the server, because the kernel sends the
// parent-death signal when that thread ends.
void ServidorFirebird::iniciar() {
    if (emExecucao())
        return;
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessEnvironment(ambiente());
    m_processo->setWorkingDirectory(m_dir.path());
    m_processo->setStandardInputFile(QProcess::nullDevice());
    // Output goes to a file because nothing here reads a pipe, and appending keeps the lines of
    // earlier starts.
    m_processo->setStandardOutputFile(QDir(m_dir.path()).filePath(QStringLiteral("servidor.log")), QIODevice::Append);
    m_processo->setStandardErrorFile(QDir(m_dir.path()).filePath(QStringLiteral("servidor.log")), QIODevice::Append);
    // The server dies with the process that started it, even one killed.
    m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_processo->start(binarioServidor(), {QStringLiteral("-p"), QString::number(m_porta)});
    if (!m_processo->waitForStarted(10000)) {
        const QString erro = m_processo->errorString();
        m_processo.reset();
        throw std::runtime_error(QStringLiteral("Não foi possível iniciar o servidor Firebird de teste: %1")
                                     .arg(erro)
                                     .toStdString());
    }
    // A started process is not yet listening, so the port is tried about every 20 ms for up to 20
    // s.
    const QDeadlineTimer prazo(20000);
    while (!aceitaConexao(m_porta)) {
        if (m_processo->state() == QProcess::NotRunning || prazo.hasExpired()) {
            // Stopped before the log is read, so its last lines are in it and the object is left
            // ready for another iniciar.
            parar(true);
            QFile log(QDir(m_dir.path()).filePath(QStringLiteral("servidor.log")));
            log.open(QIODevice::ReadOnly);
            throw std::runtime_error(QStringLiteral("O servidor Firebird de teste não aceitou conexões na porta %1. %2")
                                         .arg(m_porta)
                                         .arg(QString::fromLocal8Bit(log.readAll()))
                                         .toStdString());
        }
        QThread::msleep(20);
    }
}

void ServidorFirebird::parar(bool abrupto) {
    if (!m_processo)
        return;
    if (m_processo->state() != QProcess::NotRunning) {
        // terminate asks the server to end by itself; if it has not gone after 10 s, it is killed
        // all the same.
        if (abrupto)
            m_processo->kill();
        else
            m_processo->terminate();
        if (!m_processo->waitForFinished(10000)) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
    m_processo.reset();
    // Wait until the port is free again, so a restart can bind it.
    const QDeadlineTimer prazo(5000);
    // Gives up quietly after 5 s, so a port still held delays the destructor but does not block
    // it.
    while (aceitaConexao(m_porta) && !prazo.hasExpired())
        QThread::msleep(20);
}

}  // namespace quarv::test
