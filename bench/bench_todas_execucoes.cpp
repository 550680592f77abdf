// Every run of a demo database written to a folder, one sub-folder per run,
// so that two builds can be compared file by file (diff -r): a change to a
// writer's queries that is meant to keep the files must leave them
// byte-identical. Prints each run's time.
//
//   bench_todas_execucoes --pasta DIR --saida OUT [--escala N] [--exercicio 2019|2018] [--meses 01,05,12 | --mes MM] [--help]
//
// The runs, in this order: the monthly run of every month of the principal
// entity (the first with budget allocations and court codes); May and
// December of several entity lists (every entity that is not incorporated,
// the first three, each other entity alone in May); the planning-law run and
// the payroll run of May of the principal entity; for 2018 also the balance
// run of the principal entity and the consolidated one.
//
// The runs write to the database (annulment numbers, the balance's opening
// rows): compare builds on copies of the same demo folder, never on the
// folder one build already ran on.

#include "bench/comum_bench.h"
#include "app/tdm.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/tdmarqs_2019.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>

using namespace quarv::bench;

namespace {

struct Execucao {
    quarv::gen::TipoExecucao tipo;
    std::vector<int> entidades;
    int mes;  // 0 for the planning-law run
    QString nome;
};

std::vector<int> codigos(const QStringList& lista) {
    std::vector<int> r;
    for (const QString& c : lista)
        r.push_back(c.toInt());
    return r;
}

std::unique_ptr<TDmArqs_2019> geradorDo(int exercicio) {
    if (exercicio == 2018)
        return std::make_unique<TDMArqs_2018>();
    return std::make_unique<TDmArqs_2019>();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto fim = conferirOpcoes(
            args, "bench_todas_execucoes: every run of a demo database written to a folder, one sub-folder per run.",
            {{"--pasta", "DIR", "the demo's folder (required): reused when it holds a whole demo, otherwise created"},
             {"--saida", "OUT", "the folder of the files (required)"},
             {"--escala", "N", "the scale of a demo created here (default 2)"},
             {"--exercicio", "2019|2018", "the exercise (default 2019)"},
             {"--meses", "MM,MM", "the months of the principal entity's monthly runs (default: all twelve)"},
             {"--mes", "MM", "one month only (as --meses MM)"}}))
        return *fim;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), QString());
    const QString saida = argumento(args, QStringLiteral("--saida"), QString());
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("2")).toInt();
    const int exercicio = argumento(args, QStringLiteral("--exercicio"), QStringLiteral("2019")).toInt();
    if (pasta.isEmpty() || saida.isEmpty() || (exercicio != 2018 && exercicio != 2019)) {
        std::fprintf(stderr, "bench_todas_execucoes --pasta DIR --saida OUT [--escala N] [--exercicio 2019|2018]\n");
        return 2;
    }
    abreBaseDemo(pasta, escala, exercicio, true, args.contains(QStringLiteral("--escala")));
    TDM dm;
    DM = &dm;
    dm.conectar();

    const auto lista = [&dm](const char* sql) {
        QStringList r;
        const auto ds = dm.Conexao.query(QString::fromLatin1(sql));
        for (int i = 0; i < ds.physicalRowCount(); ++i)
            r << quarv::db::valueToText(ds.physicalRow(i).at(0)).trimmed();
        return r;
    };
    const QStringList comDotacao = lista(
        "select e.empresa from tabempresa e where e.codaudesp is not null and exists (select 1 from desdis d where "
        "d.empresa = e.empresa and d.extra = 'N') order by e.empresa");
    const QStringList todas =
        lista("select empresa from tabempresa where coalesce(incorporado, 'N') <> 'S' order by empresa");
    if (comDotacao.isEmpty()) {
        std::fprintf(stderr, "no entity with budget allocations\n");
        return 1;
    }
    const QString principal = comDotacao.first();
    QStringList meses;
    for (int m = 1; m <= 12; ++m)
        meses << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    const QString soMeses =
        argumento(args, QStringLiteral("--meses"), argumento(args, QStringLiteral("--mes"), QString()));
    if (!soMeses.isEmpty())
        meses = soMeses.split(QLatin1Char(','));

    using quarv::gen::TipoExecucao;
    std::vector<Execucao> execucoes;
    const std::vector<int> umaPrincipal = {principal.toInt()};
    for (const QString& mes : meses)
        execucoes.push_back(
            {TipoExecucao::Mensal, umaPrincipal, mes.toInt(), QStringLiteral("MENSAL_%1_%2").arg(mes, principal)});
    const QStringList tres = comDotacao.mid(0, 3);
    for (const QString& mes : {QStringLiteral("05"), QStringLiteral("12")}) {
        execucoes.push_back({TipoExecucao::Mensal, codigos(todas), mes.toInt(), QStringLiteral("MENSAL_%1_todas").arg(mes)});
        execucoes.push_back({TipoExecucao::Mensal, codigos(tres), mes.toInt(),
                             QStringLiteral("MENSAL_%1_%2").arg(mes, tres.join(QLatin1Char('_')))});
    }
    for (const QString& e : comDotacao.mid(1))
        execucoes.push_back({TipoExecucao::Mensal, {e.toInt()}, 5, QStringLiteral("MENSAL_05_%1").arg(e)});
    execucoes.push_back({TipoExecucao::Loa, umaPrincipal, 0, QStringLiteral("LOA_%1").arg(principal)});
    execucoes.push_back(
        {TipoExecucao::Loa, codigos(tres), 0, QStringLiteral("LOA_%1").arg(tres.join(QLatin1Char('_')))});
    execucoes.push_back({TipoExecucao::Folha, umaPrincipal, 5, QStringLiteral("FOLHA_05_%1").arg(principal)});
    if (exercicio == 2018) {
        execucoes.push_back({TipoExecucao::Balanco, umaPrincipal, 12, QStringLiteral("BALANCO_%1").arg(principal)});
        execucoes.push_back({TipoExecucao::Balanco, codigos(todas), 12, QStringLiteral("BALANCO_todas")});
    }

    double total = 0;
    for (const Execucao& e : execucoes) {
        const QString destino = QDir(saida).filePath(e.nome) + QLatin1Char('/');
        QDir(destino).removeRecursively();
        QDir().mkpath(destino);
        auto gerador = geradorDo(exercicio);
        ObservadorContador obs;
        gerador->setObserver(&obs);
        QElapsedTimer t;
        t.start();
        quarv::gen::ContextoExecucao contexto;
        contexto.tipo = e.tipo;
        contexto.entidades = e.entidades;
        contexto.mes = e.mes;
        contexto.pasta = destino;
        const bool ok = gerador->Gera_arquivos(contexto);
        const double s = t.elapsed() / 1000.0;
        total += s;
        // The validation list, written beside the files so that it is compared too.
        {
            QFile f(destino + QStringLiteral("_validacao.log"));
            if (f.open(QIODevice::WriteOnly)) {
                quarv::db::DataSet& log = gerador->GetDataSourceLog();
                for (log.first(); !log.eof(); log.next())
                    f.write((log[u"erro"].asString() + u'|' + log[u"tipo"].asString() + u'|' +
                             log[u"Arquivo"].asString() + u'|' + log[u"linha"].asString() + u'|' +
                             log[u"descricao"].asString() + u'|' + log[u"problema"].asString() + u'\n')
                                .toUtf8());
            }
        }
        std::printf("%-28s %8.2f s  %3d files %9lld lines  %s\n", qPrintable(e.nome), s, obs.arquivos, obs.linhas,
                    ok ? "clean" : "with errors or stopped");
        std::fflush(stdout);
    }
    std::printf("%zu runs: %.2f s\n", execucoes.size(), total);
    DM = nullptr;
    return 0;
}
