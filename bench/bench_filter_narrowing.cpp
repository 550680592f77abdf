// Detail narrowing: a master of 100,000 rows and a detail of 1,000,000 rows,
// the detail narrowed by a client filter for every master row (the writers'
// pattern), next to the bare fetch of the same rows. Then, in memory, a
// filter whose equality part is joined to an OR, a range and an IS NULL, for
// 1,000 / 2,000 / 4,000 masters: through the dataset (key index, rest tested
// on the rows found), its equality part alone, and every row tested (what the
// dataset did for such a filter before the index served it).
//
//   bench_filter_narrowing [masters] [details-per-master]
//   bench_filter_narrowing --ou      (the in-memory part only)

#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace quarv::db;

namespace {

// A detail of `masters` x 10 rows in memory; for every master, the filter
// "EMPRESA = e AND NEMPG = n" + `rest`, timed three ways.
void narrowingWithRest(int masters) {
    const int perMaster = 10;
    DataSet detail;
    detail.addField("EMPRESA", FieldType::Integer);
    detail.addField("NEMPG", FieldType::Integer);
    detail.addField("ITEM", FieldType::Integer);
    detail.addField("VALOR", FieldType::Decimal, 0, 2);
    detail.addField("HISTORICO", FieldType::String, 60);
    detail.createDataSet();
    for (int i = 0; i < masters; ++i)
        for (int k = 0; k < perMaster; ++k) {
            detail.append();
            detail.field(0).setValue(std::int64_t(1 + i % 4));
            detail.field(1).setValue(std::int64_t(i));
            detail.field(2).setValue(std::int64_t(k));
            detail.field(3).setValue(Decimal((i * 31 + k) % 1000 - 300, 2));
            detail.field(4).setValue(k % 3 == 0 ? Value(Null{}) : Value(QStringLiteral("Item %1").arg(k)));
            detail.post();
        }
    detail.commitUpdates();
    const QString rest = QStringLiteral(" AND (VALOR > 0 OR HISTORICO IS NULL OR ITEM >= 8)");
    auto equality = [](int i) { return QStringLiteral("EMPRESA = %1 AND NEMPG = %2").arg(1 + i % 4).arg(i); };
    const int valor = detail.fieldIndex("VALOR");

    auto throughDataSet = [&](bool withRest, long long& seen) {
        QElapsedTimer t;
        t.start();
        detail.setFiltered(true);
        for (int i = 0; i < masters; ++i) {
            detail.setFilter(withRest ? equality(i) + rest : equality(i));
            for (detail.first(); !detail.eof(); detail.next())
                seen += isNull(detail.value(valor)) ? 0 : 1;
        }
        detail.setFiltered(false);
        return t.elapsed() / 1000.0;
    };
    long long seenEq = 0, seenRest = 0, seenScan = 0;
    const double build = throughDataSet(false, seenEq);  // the first filter builds the key index
    seenEq = 0;
    const double eq = throughDataSet(false, seenEq);
    const double withRest = throughDataSet(true, seenRest);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < masters; ++i) {
        const FilterExpr e = FilterExpr::parse(equality(i) + rest, detail);
        for (int r = 0; r < detail.physicalRowCount(); ++r)
            seenScan += e.matches(detail.physicalRow(r)) ? 1 : 0;
    }
    const double scan = t.elapsed() / 1000.0;
    std::printf("%5d masters, %6d details: first pass (index built) %.3f s | equality part %.3f s (%lld rows) | with OR rest %.3f s (%lld rows) | "
                "every row tested %.2f s (%lld rows) | with rest / equality %.2f\n",
                masters, masters * perMaster, build, eq, seenEq, withRest, seenRest, scan, seenScan, withRest / eq);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h")) {
        std::printf("bench_filter_narrowing [masters [per-master]] | --ou: narrowing a dataset per master row on a "
                    "database of its own, made in a temporary folder (no demo).\n");
        return 0;
    }
    if (argc > 1 && QByteArray(argv[1]) == "--ou") {
        for (int m : {1000, 2000, 4000})
            narrowingWithRest(m);
        return 0;
    }
    const int masters = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int perMaster = argc > 2 ? std::atoi(argv[2]) : 10;
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = dir.filePath("BENCH.FDB");
    Connection::createDatabase(p, 16384, /*forcedWrites=*/false);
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
    for (int m : {1000, 2000, 4000})
        narrowingWithRest(m);
    return seen == (long long)masters * perMaster ? 0 : 1;
}
