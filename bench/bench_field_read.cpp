// Reading fields of a diary-sized dataset: by name (found without regard to
// case on every call), by a position resolved once, and the value by position
// without a Field; next to the lookup the datasets used before (the name
// copied and upper-cased, then hashed) for reference.
//
//   bench_field_read [rows]

#include "platform/db/dataset.h"

#include <QElapsedTimer>
#include <QHash>
#include <cstdio>
#include <cstring>

using namespace quarv::db;

// Builds an in-memory dataset of integers and reads every field of every row five times, each time
// finding the field in a different way. Each pass goes through the same timing lambda and the same
// dataset cursor, so the passes run one after another and differ only in the read callback. The
// time of the read by position is the divisor of the closing ratios.
int main(int argc, char** argv) {
    if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::printf("bench_field_read [rows]: reading the fields of an in-memory dataset of `rows` rows "
                    "(default 1000000); no database.\n");
        return 0;
    }
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    static const char* const names[] = {"CODIGO", "UG",    "DATAE", "SEQUENCIA", "EVENTO", "BALCO", "DEBIT",
                                        "CREDI",  "DISCRI", "EVTCE", "HISTO",     "IE",     "SEQ_SAGRES"};
    constexpr int nFields = int(std::size(names));
    std::vector<FieldDef> defs;
    for (const char* n : names) {
        FieldDef d;
        d.name = QString::fromLatin1(n);
        d.type = FieldType::Integer;
        defs.push_back(d);
    }
    std::vector<std::vector<Value>> data;
    data.assign(static_cast<size_t>(rows), std::vector<Value>(nFields));
    // Each cell holds row plus field index, so the expected checksum can be worked out: with 2
    // rows, 78 + 91 = 169.
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < nFields; ++f)
            data[size_t(r)][size_t(f)] = std::int64_t(r + f);
    DataSet ds(std::move(defs), std::move(data));
    // Names as the writers spell them (other case than the result's).
    static const char16_t* const asked[] = {u"codigo", u"ug",     u"datae", u"sequencia", u"evento",
                                            u"balco",  u"debit",  u"credi", u"discri",    u"evtce",
                                            u"histo",  u"ie",     u"seq_sagres"};

    // Rewinds the cursor itself, so passes can follow one another in any order. The sum keeps the
    // reads from being optimized away, and equal checksums show that all passes read the same
    // values.
    auto timed = [&](const char* what, auto&& read) {
        QElapsedTimer t;
        t.start();
        long long sum = 0;
        for (ds.first(); !ds.eof(); ds.next())
            for (int f = 0; f < nFields; ++f)
                sum += read(f);
        const double s = t.elapsed() / 1000.0;
        std::printf("  %-44s %7.3f s  (checksum %lld)\n", what, s, sum);
        return s;
    };

    std::printf("%d rows x %d fields:\n", rows, nFields);
    QHash<QString, int> former;
    // The keys are upper case and QHash compares exactly, hence the toUpper() in the timed lookup
    // below.
    for (int f = 0; f < nFields; ++f)
        former.insert(QString::fromLatin1(names[f]), f);
    const double old = timed("by name, name copied and upper-cased (former)", [&](int f) {
        const int i = former.value(QStringView(asked[f]).toString().toUpper(), -1);
        return ds.field(i).asInteger();
    });
    const double byName = timed("by name (ds[u\"name\"])", [&](int f) { return ds[QStringView(asked[f])].asInteger(); });
    const double byLatin1 =
        timed("by name, Latin-1 literal (ds[\"NAME\"])", [&](int f) { return ds[names[f]].asInteger(); });
    // Resolved outside the timed passes, so they pay nothing for the name lookup. Entry f is the
    // column of asked[f].
    std::vector<int> pos;
    for (int f = 0; f < nFields; ++f)
        pos.push_back(ds.fieldIndex(QStringView(asked[f])));
    const double byPos = timed("by position (ds.field(i))", [&](int f) { return ds.field(pos[f]).asInteger(); });
    // std::get throws unless the value holds exactly a std::int64_t, which is the type the fill
    // stored.
    const double byValue = timed("value by position (ds.value(i))",
                                 [&](int f) { return std::get<std::int64_t>(ds.value(pos[f])); });
    // Above 1 means slower than reading by position: 0.6 s against 0.2 s prints 3.00.
    std::printf("  by name / by position: former %.2f, now %.2f (Latin-1 %.2f); value / by position %.2f\n",
                old / byPos, byName / byPos, byLatin1 / byPos, byValue / byPos);
    return 0;
}
