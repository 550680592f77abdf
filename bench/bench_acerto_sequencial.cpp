// The court sequence renumbering of the busiest month of a large-scale demo
// database: the entity and month with the most diary lines, renumbered twice
// (the second run finds the numbers already there).
//
//   bench_acerto_sequencial [--escala N] [--pasta DIR]

#include "bench/comum_bench.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "registrations/acertosequencial.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace quarv::bench;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("20")).toInt();
    QTemporaryDir temporaria;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), temporaria.path());
    const quarv::demodb::Result base = abreBaseDemo(pasta, escala);

    quarv::db::ConnectionParams p;
    p.database = base.bancoPrincipal;
    quarv::db::Connection c(p);
    c.open();
    const quarv::db::DataSet maior = c.query(QStringLiteral(
        "SELECT FIRST 1 C.UG, EXTRACT(MONTH FROM C.DATAE) AS MES, COUNT(*) AS LINHAS FROM CONDIA_TCE C "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.UG WHERE E.TIPO NOT IN (3, 10, 11) GROUP BY 1, 2 ORDER BY 3 DESC"));
    const int ug = quarv::db::valueToText(maior.physicalRow(0)[0]).toInt();
    const int mes = quarv::db::valueToText(maior.physicalRow(0)[1]).toInt();
    const QString linhas = quarv::db::valueToText(maior.physicalRow(0)[2]);

    quarv::registros::AcertoSequencial acerto(c, 2019);
    for (int vez = 1; vez <= 2; ++vez) {
        QElapsedTimer t;
        t.start();
        const auto r = acerto.executar(ug, mes);
        std::printf("scale %d, entity %d, month %02d: %s lines, %d entries from %d, run %d: %.2f s\n", escala, ug, mes,
                    qPrintable(linhas), r.lancamentos, r.inicial, vez, t.elapsed() / 1000.0);
    }
    return 0;
}
