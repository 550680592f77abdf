#pragma once
// A demo database of its own for each whole-run test (the shared fixture
// copies a template made once per program), with the global data module
// connected to it through KWEN.INI as the module connects, and an output
// folder for the run.

#include "app/tdm.h"
#include "tests/support/demodb_fixture.h"

#include <QDir>
#include <memory>

class BaseDemoTeste {
public:
    explicit BaseDemoTeste(int exercicio = 2019) : m_demo(exercicio) {
        m_saida = m_demo.pasta() + QStringLiteral("/saida/");
        QDir().mkpath(m_saida);
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        m_dm->conectar();
    }
    ~BaseDemoTeste() {
        DM = nullptr;
        m_dm.reset();
    }

    TDM& dm() { return *m_dm; }
    // Output folder of the run, ending with "/".
    const QString& saida() const { return m_saida; }
    int executa(const QString& sql) { return m_dm->Conexao.execute(sql); }
    // As the objects' owner (the module's user may not change the schema).
    int executaComoDono(const QString& sql) {
        quarv::db::Connection dono(m_demo.parametros());
        return dono.execute(sql);
    }
    QString umValor(const QString& sql) {
        const auto r = m_dm->Conexao.query(sql);
        return r.physicalRowCount() ? quarv::db::valueToText(r.physicalRow(0).at(0)) : QString();
    }
    QStringList arquivosSaida() const { return QDir(m_saida).entryList(QDir::Files, QDir::Name); }

private:
    quarv::test::DemoDb m_demo;
    QString m_saida;
    std::unique_ptr<TDM> m_dm;
};
