#pragma once
// A demo database for tests: the suite's folder layout with KWEN.INI, the
// exercise database and the reference database of a fictional municipality
// (scale 1), in a temporary folder of the test's own, removed afterwards.
// The constructor sets KWEN_INI_DIR to the folder holding KWEN.INI.
//
// The first fixture of a test program generates a template for its exercise
// and seed (kept on disk, in the build folder under CTest, and shared by the
// program's test processes); every fixture copies the template's closed files
// into its own folder (a copy takes milliseconds, a generation a second or
// two), so every test still gets databases nobody else touches.
//
//   quarv::test::DemoDb demo;                        // exercise 2019, seed 1
//   quarv::db::Connection c(demo.parametros());      // opens KWEN2019.FDB
//   demo.caminhos().bancoReferencia                  // .../TABDEF/TCE_PCASP.FDB
//
// Behind a Firebird server (tests/support/servidor_firebird.h): the same
// copies, with a KWEN.INI that reaches them through the server, and
// parameters "host/port:path" with the password of QUARV_DB_SENHA.
//
//   quarv::test::DemoDb demo(2019, 1, servidor.servidor());

#include "db/basedemo.h"
#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <cstdint>

namespace quarv::test {

class DemoDb {
public:
    explicit DemoDb(int exercicio = 2019, std::uint64_t semente = 1);
    // The databases behind the server "host" or "host/port" (on this machine).
    DemoDb(int exercicio, std::uint64_t semente, const QString& servidor);
    ~DemoDb();
    DemoDb(const DemoDb&) = delete;
    DemoDb& operator=(const DemoDb&) = delete;

    // The temporary folder (DIR); KWEN_8 is below it.
    QString pasta() const { return m_dir.path(); }
    const demodb::Result& caminhos() const { return m_caminhos; }
    // The server KWEN.INI names; empty for the embedded engine.
    const QString& servidor() const { return m_servidor; }
    // Connection parameters of the exercise database (embedded engine, or the server).
    db::ConnectionParams parametros(const QString& usuario = QStringLiteral("SYSDBA")) const;
    db::ConnectionParams parametrosReferencia(const QString& usuario = QStringLiteral("SYSDBA")) const;

private:
    db::ConnectionParams parametrosDe(const QString& caminho, const QString& usuario) const;

    QTemporaryDir m_dir;
    demodb::Result m_caminhos;
    QString m_servidor;
};

}  // namespace quarv::test
