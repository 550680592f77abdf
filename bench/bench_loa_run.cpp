// The planning-law (LOA) run on the demo database at a given scale: its wall
// time through the engine, then every query it opened timed alone (fetch
// only), the slowest first, with its rows. Run it at two scales: the LOA's
// output hardly changes with the scale, so a query whose time grows with it
// reads more than it writes.
//
//   bench_loa_run [--escala N] [--entidade CODE] [--pasta DIR] [--mostrar N] [--indices-inativos] [--help]
//
// --indices-inativos measures without the indexes added for these queries
// (set inactive for the run, active again at the end).
// With --pasta naming a folder that already holds a demo database, the
// database is reused (its scale is what it was created with).

#include "bench/comum_bench.h"
#include "app/tdm.h"
#include "db/basedemo.h"
#include "generation/igeracaoobserver.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Consulta {
    QString sql;
    quarv::db::Params params;
    double segundos = 0;
    long long linhas = 0;
};

}  // namespace

using namespace quarv::bench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto fim = conferirOpcoes(
            args, "bench_loa_run: the planning-law run on a demo database, then each of its queries timed alone "
                  "(the run has no month).",
            {kOpcaoPasta, {"--escala", "N", "the scale of a demo created here (default 20)"},
             {"--entidade", "CODE", "the entity (default 1)"},
             {"--mostrar", "N", "how many of the slowest queries are shown (default 8)"},
             {"--indices-inativos", nullptr, "measures without the indexes added for these queries"}}))
        return *fim;
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("20")).toInt();
    const int mostrar = argumento(args, QStringLiteral("--mostrar"), QStringLiteral("8")).toInt();
    QString entidade = argumento(args, QStringLiteral("--entidade"), QStringLiteral("1"));
    QTemporaryDir temporaria;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), temporaria.path());

    // The demo database (created unless it is already there).
    const quarv::demodb::Result base =
        abreBaseDemo(pasta, escala, 2019, true, args.contains(QStringLiteral("--escala")));
    const QString saida = pasta + QStringLiteral("/saida_loa/");
    QDir().mkpath(saida);

    TDM dm;
    DM = &dm;
    dm.conectar();
    for (const char* tabela : {"DESORC", "DESDIS", "RECORC", "CONDIA_TCE", "DESPES"}) {
        const auto r = dm.Conexao.query(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
        std::printf("  %-12s %10s rows\n", tabela, qPrintable(quarv::db::valueToText(r.physicalRow(0).at(0))));
    }

    // Indexes that serve the planning run's queries.
    static const char* const indices[] = {"IDX_DESORC_EMPRESA", "IDX_RECORC_CODRE", "IDX_PPA_PROGRAMA_PROGRAMA"};
    const bool semIndices = args.contains(QStringLiteral("--indices-inativos"));
    auto ativar = [&](bool ativos) {
        // As the database's owner, in a connection of its own.
        quarv::db::ConnectionParams dono;
        dono.database = base.bancoPrincipal;
        quarv::db::Connection c(dono);
        for (const char* i : indices)
            c.execute(QStringLiteral("alter index %1 %2").arg(QLatin1String(i), ativos ? "active" : "inactive"));
    };
    if (semIndices) {
        ativar(false);
        std::printf("  (indexes %s, %s, %s inactive)\n", indices[0], indices[1], indices[2]);
    }

    // A first, untimed run warms the caches.
    {
        TDmArqs_2019 aquecimento;
        aquecimento.Gera_arquivos(execucao(quarv::gen::TipoExecucao::Loa, entidade, 0, saida));
    }
    std::vector<Consulta> consultas;
    auto gerador = std::make_unique<TDmArqs_2019>();
    ObservadorContador obs;
    gerador->setObserver(&obs);
    gerador->setObservadorConsultas([&consultas](const quarv::gen::Consulta& c) {
        Consulta r;
        r.sql = c.sql();
        r.params = c.params();
        consultas.push_back(r);
    });
    QElapsedTimer t;
    t.start();
    const bool ok = gerador->Gera_arquivos(execucao(quarv::gen::TipoExecucao::Loa, entidade, 0, saida));
    const double tempoRun = t.elapsed() / 1000.0;
    gerador.reset();

    double tempoBusca = 0;
    for (Consulta& c : consultas) {
        quarv::db::ClientDataSet ds(&dm.Conexao, c.sql);
        ds.setParams(c.params);
        t.restart();
        ds.open();
        c.segundos = t.nsecsElapsed() / 1e9;
        c.linhas = ds.recordCount();
        tempoBusca += c.segundos;
    }
    std::printf("LOA run, entity %s: %s, %.2f s, %d files, %lld lines; its %zu queries fetched alone: %.2f s\n",
                qPrintable(entidade), ok ? "clean" : "with errors", tempoRun, obs.arquivos, obs.linhas,
                consultas.size(), tempoBusca);
    std::sort(consultas.begin(), consultas.end(), [](const auto& a, const auto& b) { return a.segundos > b.segundos; });
    for (int i = 0; i < mostrar && i < int(consultas.size()); ++i)
        std::printf("  %7.3f s %8lld rows  %s\n", consultas[size_t(i)].segundos, consultas[size_t(i)].linhas,
                    qPrintable(consultas[size_t(i)].sql.simplified().left(160)));
    if (semIndices)
        ativar(true);
    DM = nullptr;
    return 0;
}
