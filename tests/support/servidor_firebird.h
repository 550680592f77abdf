#pragma once
// A private Firebird 3 server for the tests, started from Debian's server
// binary: its own port on 127.0.0.1, its own configuration (firebird.conf,
// databases.conf), security database, lock and temporary folders under a
// temporary folder of its own, and SYSDBA and VNXKWEN8 logins with a random
// password that lives only in this process's memory and in the environment
// variable QUARV_DB_SENHA (the setting the module reads). It never reads or
// touches a server the machine may already run. It is killed by the
// destructor (its folder goes with it), and dies with the process that started it whatever happens
// (the kernel kills it when its parent goes).
//
//   if (!quarv::test::ServidorFirebird::disponivel(&motivo)) GTEST_SKIP() << motivo;
//   quarv::test::ServidorFirebird servidor;   // started
//   servidor.servidor()                       // "localhost/40123" for KWEN.INI's Servidor
//   servidor.parar(); servidor.iniciar();     // stop and start again (same port, same logins)

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace quarv::test {

class ServidorFirebird {
public:
    // Whether the server binary is installed (QUARV_FIREBIRD_SERVIDOR names
    // another one); otherwise *motivo says what is missing.
    static bool disponivel(QString* motivo = nullptr);

    // Prepares the configuration and the security database, then starts the
    // server; throws std::runtime_error with a Portuguese message.
    ServidorFirebird();
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    void iniciar();  // no-op when running; waits until it accepts connections
    // Stops the server: politely (SIGTERM) or as a crash (SIGKILL). Never throws.
    void parar(bool abrupto = false);
    bool emExecucao() const;

    int porta() const { return m_porta; }
    // The server part of a database path: "localhost/<port>".
    QString servidor() const;
    // "localhost/<port>:<path>".
    QString caminhoRemoto(const QString& caminhoLocal) const { return servidor() + u':' + caminhoLocal; }
    const QString& senha() const { return m_senha; }
    // The server's own folder (configuration, security database, log).
    QString pasta() const { return m_dir.path(); }

private:
    void prepararConfiguracao();
    void criarBancoSeguranca();
    QProcessEnvironment ambiente() const;

    QTemporaryDir m_dir;
    int m_porta = 0;
    QString m_senha;
    std::unique_ptr<QProcess> m_processo;
};

}  // namespace quarv::test
