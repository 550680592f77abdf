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

#include "db/basedemo.h"
#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <cstdint>

namespace quarv::test {

class DemoDb {
public:
    explicit DemoDb(int exercicio = 2019, std::uint64_t semente = 1);
    ~DemoDb();
    DemoDb(const DemoDb&) = delete;
    DemoDb& operator=(const DemoDb&) = delete;

    // The temporary folder (DIR); KWEN_8 is below it.
    QString pasta() const { return m_dir.path(); }
    const demodb::Result& caminhos() const { return m_caminhos; }
    // Connection parameters of the exercise database (embedded engine).
    db::ConnectionParams parametros(const QString& usuario = QStringLiteral("SYSDBA")) const;
    db::ConnectionParams parametrosReferencia(const QString& usuario = QStringLiteral("SYSDBA")) const;

private:
    QTemporaryDir m_dir;
    demodb::Result m_caminhos;
};

}  // namespace quarv::test
