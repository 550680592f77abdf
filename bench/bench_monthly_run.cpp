// A monthly SICOM run on the demo database at a large scale through the
// engine, set against the floor: plain indexed reads of the source tables the
// monthly layouts read for the month and entity (bench/piso_mensal.h, written
// apart from the writers' queries), per file and for the whole run. Then the
// same queries of the run fetched again alone, and the file engine alone.
//
//   bench_monthly_run [--escala N] [--mes MM] [--entidade CODE] [--pasta DIR] [--repeticoes N]
//                     [--exercicio 2019|2018] [--sql-lenta FILE] [--consultas FILE] [--sem-estatisticas]
//                     [--preparar FILE] [--frio] [--help]
//
// --frio: the run as a user starts it, cold. Each round starts three fresh
// processes, in turn: this program for the run alone (--processo execucao:
// connect, one run, exit), this program for its own floor alone (--processo
// piso: connect, each of the floor's reads once, exit) and the independent
// floor (piso_fbq over the reads mkfloor.py writes for the month and entity,
// built from its own folder, QUARV_PISO_DIR, written apart from the module); a first round is
// not counted. All are timed as whole processes, from their start to their
// end, and the ratios are taken round by round; min, median and max are
// printed, for the whole process against both floors and per file (each
// file's time inside the run against its own reads inside its own floor's
// process), with a last line "resumo ..." that bench/medir_frio.sh gathers.
//
// With --pasta naming a folder that already holds a demo database of that
// scale, the database is reused; otherwise it is created there (or in a
// temporary folder), with index statistics unless --sem-estatisticas asks for
// a database whose indexes all have selectivity 0 (a plan that depends on
// statistics then shows). Reports wall time, rows read, lines and bytes
// written and the peak resident memory of the run; run/floor per file and in
// all; the bare fetch of the run's own queries; then the same figures for the
// file engine alone writing the month's diary lines as records of the
// accounting-entry layout's width.

#include "bench/comum_bench.h"
#include "bench/piso_mensal.h"
#include "app/tdm.h"
#include "db/basedemo.h"
#include "generation/igeracaoobserver.h"
#include "generation/motorarquivos.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Consulta {
    QString sql;
    quarv::db::Params params;
    QString arquivo;  // the file that opened it
};

// Peak resident memory of the process since the last reset, in MiB (Linux).
double picoMemoriaMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void zeraPicoMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The generator of the database's exercise.
std::unique_ptr<TDmArqs_2019> geradorDo(int exercicio) {
    if (exercicio == 2018)
        return std::make_unique<TDMArqs_2018>();
    return std::make_unique<TDmArqs_2019>();
}

using namespace quarv::bench;

// Min, median and max of a list of figures.
struct Resumo {
    double min = 0, mediana = 0, max = 0;
};
Resumo resumir(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

// One child process of the cold mode: its wall time from start to end and the
// "NAME SECONDS" lines it printed after "tempos:" (for the independent floor,
// "NAME SECONDS s ROWS rows" lines: its reads' times and rows).
struct Processo {
    double segundos = -1;
    std::map<QString, double> tempos;
    std::map<QString, long long> linhas;
};
Processo rodarProcesso(const QString& programa, const QStringList& args, bool independente = false) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(programa, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "child failed: %s %s\n%s", qPrintable(programa), qPrintable(args.join(u' ')),
                     qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
        return {};
    }
    Processo r;
    r.segundos = t.nsecsElapsed() / 1e9;
    bool depois = independente;
    for (const QByteArray& linha : p.readAllStandardOutput().split('\n')) {
        if (linha == "tempos:") {
            depois = true;
            continue;
        }
        const QList<QByteArray> partes = linha.simplified().split(' ');
        if (depois && !independente && partes.size() == 2)
            r.tempos[QString::fromLatin1(partes[0])] = partes[1].toDouble();
        if (independente && partes.size() >= 5 && partes[2] == "s" && partes[4] == "rows") {
            r.tempos[QString::fromLatin1(partes[0])] = partes[1].toDouble();
            r.linhas[QString::fromLatin1(partes[0])] = partes[3].toLongLong();
        }
    }
    return r;
}

// --frio: the run, its own floor and the independent floor alternated, each a
// fresh process (see the header).
int modoFrio(const QStringList& args, const QString& pasta, const QString& bancoPrincipal, const QString& mes,
             const QString& entidade, int exercicio, int repeticoes, int escala) {
    const QStringList comum{QStringLiteral("--pasta"), pasta, QStringLiteral("--mes"), mes,
                            QStringLiteral("--entidade"), entidade, QStringLiteral("--exercicio"),
                            QString::number(exercicio)};
    const QString programa = args.first();

    // The independent floor: its reads for the month and the (first) entity,
    // written by its own script, read by its own program, both beside this one.
    const QString pastaProgramas = QCoreApplication::applicationDirPath();
    const QString fbq = pastaProgramas + QStringLiteral("/piso_fbq");
    const QString sqlIndependente = pasta + QStringLiteral("/piso_independente.sql");
    {
        QProcess script;
        script.start(QStringLiteral("python3"),
                     {pastaProgramas + QStringLiteral("/mkfloor.py"), QString::number(exercicio),
                      QString::number(mes.left(2).toInt()), entidade.section(u',', 0, 0).trimmed(), sqlIndependente});
        if (!script.waitForFinished(-1) || script.exitCode() != 0 || !QFileInfo::exists(fbq)) {
            std::fprintf(stderr,
                         "the independent floor cannot be prepared (%s, mkfloor.py; built from QUARV_PISO_DIR at "
                         "configure time): %s\n",
                         qPrintable(fbq),
                         qPrintable(QString::fromLocal8Bit(script.readAllStandardError())));
            return 1;
        }
    }

    std::vector<double> execucoes, pisos, independentes, razoes, razoesIndependentes;
    std::map<QString, std::vector<double>> razoesPorArquivo;
    std::map<QString, std::vector<double>> temposPorArquivo, pisosPorArquivo;
    long long linhasDiario = -1;
    for (int rep = 0; rep <= repeticoes; ++rep) {
        const Processo e = rodarProcesso(programa, comum + QStringList{QStringLiteral("--processo"),
                                                                        QStringLiteral("execucao")});
        const Processo p = rodarProcesso(programa, comum + QStringList{QStringLiteral("--processo"),
                                                                        QStringLiteral("piso")});
        const Processo i = rodarProcesso(fbq, {bancoPrincipal, sqlIndependente}, true);
        if (e.segundos < 0 || p.segundos < 0 || i.segundos < 0)
            return 1;
        if (rep == 0)
            continue;  // the first round warms the system's file cache
        if (const auto d = i.linhas.find(QStringLiteral("diary_month")); d != i.linhas.end())
            linhasDiario = d->second;
        std::printf("  round %d: run %.3f s, own floor %.3f s, independent floor %.3f s, ratios %.2f / %.2f\n", rep,
                    e.segundos, p.segundos, i.segundos, e.segundos / p.segundos, e.segundos / i.segundos);
        execucoes.push_back(e.segundos);
        pisos.push_back(p.segundos);
        independentes.push_back(i.segundos);
        razoes.push_back(e.segundos / p.segundos);
        razoesIndependentes.push_back(e.segundos / i.segundos);
        MedidaPiso piso;
        for (const auto& [nome, s] : p.tempos)
            piso.segundos[nome] = s;
        for (const auto& [arquivo, s] : e.tempos) {
            temposPorArquivo[arquivo].push_back(s);
            const double f = pisoDoLeiaute(piso, ObservadorTempos::codigo(arquivo));
            pisosPorArquivo[arquivo].push_back(f);
            if (f > 0)
                razoesPorArquivo[arquivo].push_back(s / f);
        }
    }
    const Resumo re = resumir(execucoes), rp = resumir(pisos), ri = resumir(independentes), rr = resumir(razoes),
                 rri = resumir(razoesIndependentes);
    std::printf("cold monthly run of %d, entity %s, month %s, %d rounds (min / median / max):\n", exercicio,
                qPrintable(entidade), qPrintable(mes), repeticoes);
    std::printf("  run process  : %7.3f %7.3f %7.3f s\n", re.min, re.mediana, re.max);
    std::printf("  own floor    : %7.3f %7.3f %7.3f s\n", rp.min, rp.mediana, rp.max);
    std::printf("  independent floor: %7.3f %7.3f %7.3f s (piso_fbq, %lld diary lines of the month)\n", ri.min,
                ri.mediana, ri.max, linhasDiario);
    std::printf("  ratio run/independent floor: %5.2f %5.2f %5.2f\n", rri.min, rri.mediana, rri.max);
    std::printf("  ratio run/own floor        : %5.2f %5.2f %5.2f\n", rr.min, rr.mediana, rr.max);
    std::printf("  per file (its time in the run, median; run/its floor min / median / max), slowest first:\n");
    std::vector<std::pair<double, QString>> ordem;
    for (const auto& [arquivo, v] : temposPorArquivo)
        ordem.push_back({resumir(v).mediana, arquivo});
    std::sort(ordem.rbegin(), ordem.rend());
    for (const auto& [s, arquivo] : ordem) {
        const Resumo r = resumir(razoesPorArquivo[arquivo]);
        std::printf("    %-16s %8.3f s  %6.2f %6.2f %6.2f\n", qPrintable(arquivo), s, r.min, r.mediana, r.max);
    }
    // One line to gather the figures of several scales (bench/medir_frio.sh).
    double lnc = 0, pisoLnc = 0;
    Resumo rl;
    for (const auto& [arquivo, v] : temposPorArquivo)
        if (ObservadorTempos::codigo(arquivo) == QLatin1String("LNC")) {
            lnc = resumir(v).mediana;
            pisoLnc = resumir(pisosPorArquivo[arquivo]).mediana;
            rl = resumir(razoesPorArquivo[arquivo]);
        }
    std::printf("resumo escala=%d mes=%s rodadas=%d linhas_diario=%lld execucao=%.4f piso_proprio=%.4f "
                "piso_independente=%.4f razao=%.3f/%.3f/%.3f lnc=%.4f piso_lnc=%.4f razao_lnc=%.3f/%.3f/%.3f\n",
                escala, qPrintable(mes), repeticoes, linhasDiario, re.mediana, rp.mediana, ri.mediana, rri.min,
                rri.mediana, rri.max, lnc, pisoLnc, rl.min, rl.mediana, rl.max);
    return 0;
}

}  // namespace

using namespace quarv::bench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto fim = conferirOpcoes(
            args,
            "bench_monthly_run: the monthly run on a demo database set against its floor (plain indexed reads of "
            "the source tables);\nwith --frio, cold: the run, its own floor and the independent floor "
            "(QUARV_PISO_DIR) alternated, each a fresh process.",
            {kOpcaoPasta,
             {"--escala", "N", "the scale of a demo created here (default 20; a reused one keeps its own)"},
             {"--mes", "MM", "the month (default 05)"},
             {"--entidade", "CODE", "the entity (default: the first with budget allocations and a court code)"},
             {"--exercicio", "2019|2018", "the exercise of the demo (default 2019)"},
             {"--repeticoes", "R", "measures taken R times, the best kept (default 3); with --frio, R rounds "
                                   "(default 5) after one not counted"},
             {"--frio", nullptr, "the cold mode"},
             {"--sem-estatisticas", nullptr, "a demo created here keeps its indexes without statistics"},
             {"--sql-lenta", "FILE", "writes the slowest query's text"},
             {"--consultas", "FILE", "writes every query with its time and parameters"},
             {"--preparar", "FILE", "only times the preparation of the statements of FILE"},
             {"--processo", "execucao|piso", "the cold mode's child processes"}}))
        return *fim;
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("20")).toInt();
    const QString mes = argumento(args, QStringLiteral("--mes"), QStringLiteral("05"));
    QString entidade = argumento(args, QStringLiteral("--entidade"), QString());
    const int exercicio = argumento(args, QStringLiteral("--exercicio"), QStringLiteral("2019")).toInt();
    if (exercicio != 2018 && exercicio != 2019) {
        std::fprintf(stderr, "--exercicio: 2018 or 2019\n");
        return 2;
    }
    QTemporaryDir temporaria;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), temporaria.path());

    // The demo database (created unless it is already there).
    const bool semEstatisticas = args.contains(QStringLiteral("--sem-estatisticas"));
    const quarv::demodb::Result base =
        abreBaseDemo(pasta, escala, exercicio, !semEstatisticas, args.contains(QStringLiteral("--escala")));
    // A fresh output folder, so that the bytes counted are this month's files.
    const QString saida = pasta + QStringLiteral("/saida_bench");
    QDir(saida).removeRecursively();
    QDir().mkpath(saida);

    TDM dm;
    DM = &dm;
    dm.conectar();
    if (entidade.isEmpty()) {
        const auto r = dm.Conexao.query(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and exists "
            "(select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        entidade = r.physicalRowCount() ? quarv::db::valueToText(r.physicalRow(0).at(0)) : QStringLiteral("1");
    }

    // The cold mode and its two kinds of child process.
    const QString processo = argumento(args, QStringLiteral("--processo"), QString());
    if (processo == QLatin1String("execucao")) {
        auto gerador = geradorDo(exercicio);
        ObservadorTempos obs;
        gerador->setObserver(&obs);
        gerador->Gera_arquivos(execucao(quarv::gen::TipoExecucao::Mensal, entidade, mes.left(2).toInt(), saida));
        obs.terminar();
        std::printf("tempos:\n");
        for (const auto& [arquivo, s] : obs.tempos)
            std::printf("%s %.6f\n", qPrintable(arquivo), s);
        DM = nullptr;
        return 0;
    }
    if (processo == QLatin1String("piso")) {
        std::vector<int> entidades;
        for (const QString& e : entidade.split(QLatin1Char(',')))
            entidades.push_back(e.trimmed().toInt());
        const MedidaPiso piso = medirPiso(dm.Conexao, exercicio, mes.left(2).toInt(), entidades, 1);
        std::printf("tempos:\n");
        for (const auto& [nome, s] : piso.segundos)
            std::printf("%s %.6f\n", qPrintable(nome), s);
        DM = nullptr;
        return piso.falhas.isEmpty() ? 0 : 1;
    }
    if (args.contains(QStringLiteral("--frio"))) {
        const int pares = std::max(1, argumento(args, QStringLiteral("--repeticoes"), QStringLiteral("5")).toInt());
        // No attachment of this process stays open while the children run.
        dm.Conexao.close();
        DM = nullptr;
        const int escalaMarcada = escalaDaDemo(pasta, exercicio);
        return modoFrio(args, pasta, base.bancoPrincipal, mes, entidade, exercicio, pares,
                        escalaMarcada > 0 ? escalaMarcada : escala);
    }

    // --preparar FILE: only time the preparation of the statements in FILE
    // (separated by blank lines, "--" lines left out), best of --repeticoes,
    // to weigh two texts of one query against each other.
    if (const QString preparar = argumento(args, QStringLiteral("--preparar"), QString()); !preparar.isEmpty()) {
        QFile f(preparar);
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        const int n = std::max(1, argumento(args, QStringLiteral("--repeticoes"), QStringLiteral("3")).toInt());
        for (const QString& bloco : QString::fromUtf8(f.readAll()).split(QStringLiteral(";\n\n"))) {
            QStringList linhas;
            for (const QString& l : bloco.split(u'\n'))
                if (!l.trimmed().startsWith(QLatin1String("--")))
                    linhas << l;
            const QString sql = linhas.join(u'\n').trimmed();
            if (sql.isEmpty())
                continue;
            double melhor = 1e9;
            for (int rep = 0; rep < n; ++rep) {
                quarv::db::Transaction tr(dm.Conexao);
                QElapsedTimer tp;
                tp.start();
                { const quarv::db::Statement st = tr.prepare(sql); }
                melhor = std::min(melhor, tp.nsecsElapsed() / 1e9);
            }
            std::printf("%8.4f s  %s\n", melhor, qPrintable(sql.simplified().left(100)));
        }
        return 0;
    }

    // 1. The run through the engine, every query it opens recorded. A first,
    //    untimed run warms the caches so that both measures below find them warm.
    {
        const auto aquecimento = geradorDo(exercicio);
        aquecimento->Gera_arquivos(execucao(quarv::gen::TipoExecucao::Mensal, entidade, mes.left(2).toInt(), saida));
    }
    // Every measure is taken --repeticoes times and the best kept, the run as
    // well as the fetch and the floor: on a busy machine the minimum is the
    // stable figure. The queries are recorded on the first run.
    const int repeticoes = std::max(1, argumento(args, QStringLiteral("--repeticoes"), QStringLiteral("3")).toInt());
    std::vector<Consulta> consultas;
    ObservadorTempos obs;
    double tempoRun = 1e9, memRun = 0;
    bool ok = false;
    int erros = 0;
    QElapsedTimer t;
    for (int rep = 0; rep < repeticoes; ++rep) {
        auto gerador = geradorDo(exercicio);
        ObservadorTempos obsRep;
        gerador->setObserver(&obsRep);
        if (rep == 0)
            gerador->setObservadorConsultas([&consultas, &obsRep](const quarv::gen::Consulta& c) {
                consultas.push_back({c.sql(), c.params(), QFileInfo(obsRep.arquivoAtual).fileName()});
            });
        zeraPicoMemoria();
        t.start();
        const bool okRep =
            gerador->Gera_arquivos(execucao(quarv::gen::TipoExecucao::Mensal, entidade, mes.left(2).toInt(), saida));
        const double tempo = t.elapsed() / 1000.0;
        obsRep.terminar();
        memRun = std::max(memRun, picoMemoriaMiB());
        if (rep == 0 || tempo < tempoRun) {
            tempoRun = tempo;
            ok = okRep;
            erros = gerador->GetQuantidadeErros();
            obs.tempos = obsRep.tempos;
            obs.mensagens = obsRep.mensagens;
            obs.arquivos = obsRep.arquivos;
            obs.linhas = obsRep.linhas;
        }
    }
    long long bytes = 0;
    for (QDirIterator it(saida, QDir::Files); it.hasNext();)
        bytes += QFileInfo(it.next()).size();


    // 2. The same queries, rows fetched and dropped (each query's best time;
    //    the whole fetch is the sum of the best times).
    zeraPicoMemoria();
    long long linhasLidas = 0;
    std::vector<std::pair<double, const Consulta*>> porConsulta;
    for (const Consulta& c : consultas) {
        double melhor = 1e9;
        for (int rep = 0; rep < repeticoes; ++rep) {
            QElapsedTimer tc;
            tc.start();
            quarv::db::ClientDataSet ds(&dm.Conexao, c.sql);
            ds.setParams(c.params);
            ds.open();
            if (rep == 0)
                linhasLidas += ds.recordCount();
            melhor = std::min(melhor, tc.nsecsElapsed() / 1e9);
        }
        porConsulta.push_back({melhor, &c});
    }
    double tempoBusca = 0;
    std::map<QString, std::pair<double, int>> porArquivo;  // file -> (fetch time, queries)
    for (const auto& [tempo, c] : porConsulta) {
        tempoBusca += tempo;
        porArquivo[c->arquivo].first += tempo;
        ++porArquivo[c->arquivo].second;
    }
    std::vector<std::pair<double, QString>> arquivosMaisLentos;
    for (const auto& [arquivo, v] : porArquivo)
        arquivosMaisLentos.push_back({v.first, arquivo});
    std::sort(arquivosMaisLentos.rbegin(), arquivosMaisLentos.rend());
    std::sort(porConsulta.begin(), porConsulta.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const double memBusca = picoMemoriaMiB();

    // 2b. Preparing each query alone (parsing and choosing its plan), best of
    //     the repetitions: a run prepares every query once.
    double tempoPreparo = 0;
    std::vector<std::pair<double, const Consulta*>> preparoPorConsulta;
    for (const Consulta& c : consultas) {
        double melhor = 1e9;
        for (int rep = 0; rep < repeticoes; ++rep) {
            quarv::db::Transaction tr(dm.Conexao);
            QElapsedTimer tp;
            tp.start();
            { const quarv::db::Statement st = tr.prepare(c.sql); }
            melhor = std::min(melhor, tp.nsecsElapsed() / 1e9);
        }
        tempoPreparo += melhor;
        preparoPorConsulta.push_back({melhor, &c});
    }
    std::sort(preparoPorConsulta.begin(), preparoPorConsulta.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    // 3. The engine alone on a large file: every diary line of the month as a
    //    record of the width of the accounting-entry layout (1042 characters,
    //    fourteen fields of every kind), next to the bare fetch of the same rows.
    const int mesNumero = mes.left(2).toInt();
    const QDate inicioMes(exercicio, mesNumero, 1);
    const QString sqlDiario = QStringLiteral(
        "select codigo, ug, datae, sequencia, seq_sagres, ie, evento, balco, debit, credi, discri, evtce, histo "
        "from condia_tce where datae between ? and ? order by ug, sequencia, codigo");
    const quarv::db::Params paramsDiario{quarv::db::val(inicioMes),
                                         quarv::db::val(inicioMes.addDays(inicioMes.daysInMonth() - 1))};
    {
        quarv::db::ClientDataSet aquecimento(&dm.Conexao, sqlDiario);
        aquecimento.setParams(paramsDiario);
        aquecimento.open();
    }
    using namespace quarv::gen;
    static constexpr auto kDiario = campos(
        fixo("tipoRegistro", N, 2, "10"), col("codigo", N, 10), col("ug", N, 4), col("data", DSBarra, 8, "datae"),
        col("sequencia", N, 10), col("seqSagres", N, 10, "seq_sagres"), col("ie", N, 2), col("evento", S, 10),
        col("conta", ND, 20, "balco"), col("debito", V, 16, "debit"), col("credito", V, 16, "credi"),
        col("historico", S, 900, "discri"), col("evtce", N, 2), col("histo", S, 26));
    static_assert(largura(kDiario) + 6 == 1042);

    // Each measure of the diary is taken --repeticoes times, interleaved.
    long long linhasDiario = 0, linhasBuscaDiario = 0;
    double tempoMotorInteiro = 1e9, tempoBuscaNoMotor = 1e9, tempoMotor = 1e9, tempoBuscaDiario = 1e9;
    double memMotor = 0, memBuscaDiario = 0;
    for (int rep = 0; rep < repeticoes; ++rep) {
        // 3a. Fetched whole, then written (the way a writer reads its details).
        t.restart();
        {
            MotorArquivos motor;
            motor.iniciarExecucao(pasta + QLatin1Char('/'), false);
            motor.criar(QStringLiteral("DIARIO_BENCH.txt"), 1034);
            const quarv::db::DataSet q = dm.Conexao.query(sqlDiario, paramsDiario);
            tempoBuscaNoMotor = std::min(tempoBuscaNoMotor, t.elapsed() / 1000.0);
            const RegistroVinculado r(kDiario, q);
            for (int i = 0; i < q.physicalRowCount(); ++i)
                motor.grava(r, q.physicalRow(i));
            motor.fechar();
        }
        tempoMotorInteiro = std::min(tempoMotorInteiro, t.elapsed() / 1000.0);

        // 3b. A single pass: each row written as it is fetched (the way a
        //     writer reads its master rows), the result never kept.
        zeraPicoMemoria();
        t.restart();
        linhasDiario = 0;
        {
            MotorArquivos motor;
            motor.iniciarExecucao(pasta + QLatin1Char('/'), false);
            motor.criar(QStringLiteral("DIARIO_BENCH.txt"), 1034);
            std::optional<RegistroVinculado> r;
            dm.Conexao.forEachRow(sqlDiario, paramsDiario,
                                  {[&](const quarv::db::DataSet& colunas) { r.emplace(kDiario, colunas); },
                                   [&](const std::vector<quarv::db::Value>& linha) {
                                       motor.grava(*r, linha);
                                       ++linhasDiario;
                                   }});
            motor.fechar();
        }
        tempoMotor = std::min(tempoMotor, t.elapsed() / 1000.0);
        memMotor = picoMemoriaMiB();

        // 3c. The bare fetch of the same rows.
        zeraPicoMemoria();
        t.restart();
        {
            quarv::db::ClientDataSet ds(&dm.Conexao, sqlDiario);
            ds.setParams(paramsDiario);
            ds.open();
            linhasBuscaDiario = ds.recordCount();
        }
        tempoBuscaDiario = std::min(tempoBuscaDiario, t.elapsed() / 1000.0);
        memBuscaDiario = picoMemoriaMiB();
    }
    const long long bytesMotor = QFileInfo(pasta + QStringLiteral("/DIARIO_BENCH.txt")).size();

    std::printf("monthly run of %d, entity %s, month %s: %s (%d error records)\n", exercicio, qPrintable(entidade),
                qPrintable(mes), ok ? "clean" : "with errors or stopped", erros);
    for (const QString& m : obs.mensagens)
        std::printf("  message: %s\n", qPrintable(QString(m).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::printf("  engine run : %8.2f s  %4d files  %10lld lines  %12lld bytes  peak %.0f MiB\n", tempoRun,
                obs.arquivos, obs.linhas, bytes, memRun);
    std::printf("  fetch only : %8.2f s  %4zu queries %10lld rows read          peak %.0f MiB (best of %d)\n",
                tempoBusca, consultas.size(), linhasLidas, memBusca, repeticoes);
    if (tempoBusca > 0)
        std::printf("  ratio run/fetch: %.2f\n", tempoRun / tempoBusca);
    std::printf("  preparing   : %8.3f s  (the same queries prepared alone, part of the fetch)\n", tempoPreparo);

    // The floor, and each file against its own.
    std::vector<int> entidades;
    for (const QString& e : entidade.split(QLatin1Char(',')))
        entidades.push_back(e.trimmed().toInt());
    const MedidaPiso piso = medirPiso(dm.Conexao, exercicio, mes.left(2).toInt(), entidades, repeticoes);
    std::printf("  floor      : %8.2f s  (plain indexed reads of the source tables, best of %d)\n", piso.total,
                repeticoes);
    if (piso.total > 0)
        std::printf("  ratio run/floor: %.2f\n", tempoRun / piso.total);
    for (const QString& f : piso.falhas)
        std::printf("  floor read refused: %s\n", qPrintable(f));
    std::printf("  per file (run, its floor, run/floor), the slowest first:\n");
    std::vector<std::pair<double, QString>> porTempo;
    for (const auto& [arquivo, s] : obs.tempos)
        porTempo.push_back({s, arquivo});
    std::sort(porTempo.rbegin(), porTempo.rend());
    for (const auto& [s, arquivo] : porTempo) {
        const double p = pisoDoLeiaute(piso, ObservadorTempos::codigo(arquivo));
        std::printf("    %-16s %8.3f s  %8.3f s  %7.2f\n", qPrintable(arquivo), s, p, p > 0 ? s / p : 0.0);
    }
    std::printf("  the floor's reads:\n");
    for (const auto& [nome, s] : piso.segundos)
        std::printf("    %-28s %8.3f s %10lld rows\n", qPrintable(nome), s, piso.linhas.at(nome));
    std::printf("  the files whose queries take longest to fetch:\n");
    for (std::size_t i = 0; i < arquivosMaisLentos.size() && i < 8; ++i)
        std::printf("    %7.3f s  %-16s %d queries\n", arquivosMaisLentos[i].first,
                    qPrintable(arquivosMaisLentos[i].second), porArquivo[arquivosMaisLentos[i].second].second);
    std::printf("  the slowest queries of the fetch:\n");
    for (std::size_t i = 0; i < porConsulta.size() && i < 6; ++i)
        std::printf("    %7.3f s  %s\n", porConsulta[i].first,
                    qPrintable(porConsulta[i].second->sql.simplified().left(150)));
    std::printf("  the queries slowest to prepare:\n");
    for (std::size_t i = 0; i < preparoPorConsulta.size() && i < 6; ++i)
        std::printf("    %7.4f s  %-16s %s\n", preparoPorConsulta[i].first,
                    qPrintable(preparoPorConsulta[i].second->arquivo),
                    qPrintable(preparoPorConsulta[i].second->sql.simplified().left(110)));
    {
        std::map<QString, std::pair<double, int>> preparoPorArquivo;
        for (const auto& [t, c] : preparoPorConsulta) {
            preparoPorArquivo[c->arquivo].first += t;
            ++preparoPorArquivo[c->arquivo].second;
        }
        std::vector<std::pair<double, QString>> ordem;
        for (const auto& [arquivo, v] : preparoPorArquivo)
            ordem.push_back({v.first, arquivo});
        std::sort(ordem.rbegin(), ordem.rend());
        std::printf("  the files whose queries take longest to prepare:\n");
        for (std::size_t i = 0; i < ordem.size() && i < 14; ++i)
            std::printf("    %7.4f s  %-16s %d queries\n", ordem[i].first, qPrintable(ordem[i].second),
                        preparoPorArquivo[ordem[i].second].second);
    }
    // --sql-lenta FILE: the slowest query's whole text, to look at its plan.
    const QString sqlLenta = argumento(args, QStringLiteral("--sql-lenta"), QString());
    if (!sqlLenta.isEmpty() && !porConsulta.empty()) {
        QFile f(sqlLenta);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(porConsulta.front().second->sql.toUtf8());
    }
    // --consultas FILE: every query of the fetch, the slowest first, with its
    // time, its file and its whole text.
    const QString todasConsultas = argumento(args, QStringLiteral("--consultas"), QString());
    if (!todasConsultas.isEmpty()) {
        QFile f(todasConsultas);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const auto& [s, c] : porConsulta) {
                // Its parameters as literals, to run it in isql.
                QStringList literais;
                for (const quarv::db::Value& v : c->params) {
                    if (quarv::db::isNull(v))
                        literais << QStringLiteral("null");
                    else if (const auto* d = std::get_if<QDate>(&v))
                        literais << QLatin1Char('\'') + d->toString(Qt::ISODate) + QLatin1Char('\'');
                    else if (const auto* t = std::get_if<QString>(&v))
                        literais << QLatin1Char('\'') + QString(*t).replace(u'\'', QStringLiteral("''")) +
                                        QLatin1Char('\'');
                    else
                        literais << quarv::db::valueToText(v).replace(u',', u'.');
                }
                f.write(QStringLiteral("-- %1 s  %2\n-- params: %3\n%4;\n\n")
                            .arg(s, 0, 'f', 3)
                            .arg(c->arquivo, literais.join(QStringLiteral(" | ")), c->sql.simplified())
                            .toUtf8());
            }
    }
    std::printf("engine alone, the month's diary as 1042-character records:\n");
    std::printf("  fetched whole, then written: %6.2f s (its fetch %.2f s, formatting and writing %.2f s)\n",
                tempoMotorInteiro, tempoBuscaNoMotor, tempoMotorInteiro - tempoBuscaNoMotor);
    std::printf("  single pass (engine): %8.2f s  %10lld lines  %12lld bytes  peak %.0f MiB\n", tempoMotor,
                linhasDiario + 1, bytesMotor, memMotor);
    std::printf("  fetch only : %8.2f s  %10lld rows read                  peak %.0f MiB\n", tempoBuscaDiario,
                linhasBuscaDiario, memBuscaDiario);
    if (tempoBuscaDiario > 0)
        std::printf("  ratio engine/fetch: %.2f\n", tempoMotor / tempoBuscaDiario);
    DM = nullptr;
    return 0;
}
