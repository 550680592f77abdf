// Detail narrowing: a master of 100,000 rows and a detail of 1,000,000 rows,
// the detail narrowed by a client filter for every master row (the writers'
// pattern), next to the bare fetch of the same rows.
//
//   bench_filter_narrowing [masters] [details-per-master]

#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace quarv::db;

int main(int argc, char** argv) {
    const int masters = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int perMaster = argc > 2 ? std::atoi(argv[2]) : 10;
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = dir.filePath("BENCH.FDB");
    Connection::createDatabase(p, 16384);
    Connection conn(p);
    conn.execute("create table mestre (empresa integer, nempg integer, ficha varchar(10), primary key (empresa, nempg))");
    conn.execute("create table detalhe (empresa integer, nempg integer, item integer, valor numeric(15,2), historico varchar(60))");

    QElapsedTimer t;
    t.start();
    {
        Transaction tr(conn);
        Statement m = tr.prepare("insert into mestre values (?, ?, ?)");
        Statement d = tr.prepare("insert into detalhe values (?, ?, ?, ?, ?)");
        for (int i = 0; i < masters; ++i) {
            const std::int64_t emp = 1 + i % 4;
            m.execute({emp, std::int64_t(i), QString("F%1").arg(i % 997)});
            for (int k = 0; k < perMaster; ++k)
                d.execute({emp, std::int64_t(i), std::int64_t(k), Decimal((i * 31 + k) % 100000, 2),
                           QStringLiteral("Histórico do item %1").arg(k)});
        }
        tr.commit();
    }
    std::printf("fill: %d masters, %d details in %.1f s\n", masters, masters * perMaster, t.elapsed() / 1000.0);

    const QString masterSql = "select * from mestre order by empresa, nempg";
    const QString detailSql = "select * from detalhe order by empresa, nempg, item";

    // Bare fetch of the same rows.
    t.restart();
    {
        ClientDataSet a(&conn, masterSql), b(&conn, detailSql);
        a.open();
        b.open();
    }
    const double fetch = t.elapsed() / 1000.0;

    // Fetch plus narrowing for every master row.
    t.restart();
    ClientDataSet master(&conn, masterSql), detail(&conn, detailSql);
    master.open();
    detail.open();
    const double fetch2 = t.elapsed() / 1000.0;
    long long seen = 0;
    Decimal total;
    QElapsedTimer n;
    n.start();
    for (master.first(); !master.eof(); master.next()) {
        detail.setFilter(QStringLiteral("EMPRESA = '%1' AND NEMPG = '%2'")
                             .arg(master["EMPRESA"].asString(), master["NEMPG"].asString()));
        detail.setFiltered(true);
        for (detail.first(); !detail.eof(); detail.next()) {
            total += detail["VALOR"].asDecimal();
            ++seen;
        }
    }
    const double narrow = n.elapsed() / 1000.0;
    std::printf("bare fetch of both: %.2f s\n", fetch);
    std::printf("fetch in the narrowing run: %.2f s; narrowing %d masters over %d details: %.2f s (%lld rows visited, sum %s)\n",
                fetch2, masters, masters * perMaster, narrow, seen, qPrintable(total.toString()));
    std::printf("narrowing / fetch = %.2f\n", narrow / fetch);
    return seen == (long long)masters * perMaster ? 0 : 1;
}
