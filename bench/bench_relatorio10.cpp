// Report 10 ("Relação de Restos a Pagar") of the principal entity on the demo:
// the time to prepare it (its queries and the suite's procedures
// CALCULA_APAGAR and CALCULA_SITUACAO_COM_ANULACAO), best of R.
//
//   bench_relatorio10 [--pasta DIR] [--escala N] [--mes MM] [--repeticoes R] [--help]

#include "app/tdm.h"
#include "bench/comum_bench.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "reports/anexos.h"
#include "reports/relatoriobase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

// Opens or creates the demo database, connects one data module and publishes it through the global
// DM, then times a fresh report object per round on that same connection. The smallest time and
// the last round's row count go to stdout; a standard exception ends the run with its text on
// stderr and exit code 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    using quarv::bench::argumento;
    // A value here is the exit code of a run that ends before any database is opened.
    if (const auto fim = quarv::bench::conferirOpcoes(
            args, "bench_relatorio10: report 10 of the principal entity on a demo database, best of R.",
            {quarv::bench::kOpcaoPasta, {"--escala", "N", "the scale of a demo created here (default 20)"},
             {"--mes", "MM", "the month (default 03)"},
             {"--repeticoes", "R", "the report prepared R times, the best kept (default 3)"}}))
        return *fim;
    // Declared outside the try block so the folder, deleted by its destructor, outlives the data
    // module connected to it.
    QTemporaryDir temporaria;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), temporaria.path());
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("20")).toInt();
    const QString mes = argumento(args, QStringLiteral("--mes"), QStringLiteral("03"));
    // toInt gives 0 for text that is no number, so "abc" or "0" still means one round and melhor
    // never keeps its starting 1e9.
    const int repeticoes = std::max(1, argumento(args, QStringLiteral("--repeticoes"), QStringLiteral("3")).toInt());
    try {
        quarv::bench::abreBaseDemo(pasta, escala, 2019, true, args.contains(QStringLiteral("--escala")));
        auto dm = std::make_unique<TDM>();
        DM = dm.get();
        DM->conectar();
        DM->PCASP_OBJ = std::make_shared<TPCASP>(DM->qrClienteEST(), DM->qrClienteMEXER(),
                                                 std::make_shared<TPCASPDataKWEN>(DM->Conexao, DM->ConexaoPCASP));
        double melhor = 1e9;
        long long linhas = 0;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer t;
            // Building the report is timed along with preparar; counting its rows is not.
            t.start();
            auto rel = criarRelatorioAnexo(9);
            rel->preparar(QStringLiteral("0001-PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ"), mes + QStringLiteral(" - "));
            // elapsed counts whole milliseconds, so 1234 becomes 1.234 s.
            melhor = std::min(melhor, t.elapsed() / 1000.0);
            linhas = rel->linhas().rowCount();
        }
        std::printf("report 10, month %s, scale %d: %lld rows, best of %d: %.3f s\n", qPrintable(mes), escala, linhas,
                    repeticoes, melhor);
        DM = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
