// The 2018 balance run (BALANÇO) on the demo database of exercise 2018 at a
// given scale, set against its floor: plain indexed reads of the year's rows
// of the source tables the balance layouts read (bench/piso_mensal.h, written
// apart from the writers' queries). Prints the run's time, each file's time
// (its queries included), the slowest first, and run/floor. Run it at two
// scales: the time should grow no faster than the data.
//
//   bench_balance_run [--escala N] [--entidade CODE] [--pasta DIR] [--repeticoes R] [--sem-estatisticas] [--help]
//
// With --pasta naming a folder that already holds a 2018 demo database, the
// database is reused (its scale is what it was created with). The run writes
// the balance's opening rows, as it does on a real database.

#include "bench/comum_bench.h"
#include "bench/piso_mensal.h"
#include "app/tdm.h"
#include "generation/2018/tdmarqs_2018.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace quarv::bench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto fim = conferirOpcoes(
            args, "bench_balance_run: the 2018 balance run (the year's, no month) on a 2018 demo, set against its "
                  "floor.",
            {kOpcaoPasta, {"--escala", "N", "the scale of a demo created here (default 2)"},
             {"--entidade", "CODE", "the entity (default: the first with budget allocations and a court code)"},
             {"--repeticoes", "R", "the run and the floor taken R times, the best kept (default 3)"},
             {"--sem-estatisticas", nullptr, "a demo created here keeps its indexes without statistics"}}))
        return *fim;
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("2")).toInt();
    const int repeticoes = std::max(1, argumento(args, QStringLiteral("--repeticoes"), QStringLiteral("3")).toInt());
    QTemporaryDir temporaria;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), temporaria.path());
    const bool semEstatisticas = args.contains(QStringLiteral("--sem-estatisticas"));
    abreBaseDemo(pasta, escala, 2018, !semEstatisticas, args.contains(QStringLiteral("--escala")));
    const QString saida = pasta + QStringLiteral("/saida_balanco/");
    QDir().mkpath(saida);

    TDM dm;
    DM = &dm;
    dm.conectar();
    QString entidade = argumento(args, QStringLiteral("--entidade"), QString());
    if (entidade.isEmpty()) {
        const auto r = dm.Conexao.query(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and exists "
            "(select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        entidade = r.physicalRowCount() ? quarv::db::valueToText(r.physicalRow(0).at(0)) : QStringLiteral("1");
    }
    for (const char* tabela : {"DESPES", "DESLIQ", "RATEIO_PAGAMENTO", "RECEIT", "CONDIA_TCE"}) {
        const auto r = dm.Conexao.query(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
        std::printf("  %-18s %10s rows\n", tabela, qPrintable(quarv::db::valueToText(r.physicalRow(0).at(0))));
    }

    TDMArqs_2018 gerador;
    ObservadorTempos obs;
    gerador.setObserver(&obs);
    QElapsedTimer t;
    t.start();
    const bool ok = gerador.Gera_arquivos(execucao(quarv::gen::TipoExecucao::Balanco, entidade, 12, saida));
    const double tempoRun = t.elapsed() / 1000.0;
    obs.terminar();

    const MedidaPiso piso =
        medirPiso(dm.Conexao, 2018, 12, {entidade.toInt()}, repeticoes, leiturasPisoBalanco());
    std::printf("balance run of 2018, entity %s: %s (%d error records)\n", qPrintable(entidade),
                ok ? "clean" : "with errors or stopped", gerador.GetQuantidadeErros());
    for (const QString& m : obs.mensagens)
        std::printf("  message: %s\n", qPrintable(QString(m).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::printf("  run  : %8.2f s  %4d files  %10lld lines\n", tempoRun, obs.arquivos, obs.linhas);
    std::printf("  floor: %8.2f s  (plain indexed reads of the year's source rows, best of %d)\n", piso.total,
                repeticoes);
    if (piso.total > 0)
        std::printf("  ratio run/floor: %.2f\n", tempoRun / piso.total);
    for (const QString& f : piso.falhas)
        std::printf("  floor read refused: %s\n", qPrintable(f));
    std::printf("  per file, the slowest first:\n");
    std::vector<std::pair<double, QString>> porTempo;
    for (const auto& [arquivo, s] : obs.tempos)
        porTempo.push_back({s, arquivo});
    std::sort(porTempo.rbegin(), porTempo.rend());
    for (const auto& [s, arquivo] : porTempo)
        std::printf("    %-16s %8.3f s\n", qPrintable(arquivo), s);
    std::printf("  the floor's reads:\n");
    for (const auto& [nome, s] : piso.segundos)
        std::printf("    %-28s %8.3f s %10lld rows\n", qPrintable(nome), s, piso.linhas.at(nome));
    DM = nullptr;
    return 0;
}
