// The court sequence renumbering of the busiest month of a large-scale demo
// database with its later months: the entity and month (January to November)
// with the most diary lines gets a late entry, so that its renumbering moves
// every later month of the exercise up by one; then it is renumbered again
// (the second run finds the numbers already there and leaves the later
// months alone).
//
// Then --repeticoes pairs (default 5), in turn: a new late entry and the
// renumbering that carries it through the later months, against the floor,
// a single UPDATE that moves the same lines (the month's and those of the
// later months renumbered) up by one, rolled back afterwards (its own time
// only). Min, median and max of the ratio are printed. Last, the same number
// of renumberings that find every number in place (nothing to move): the
// renumbering's fixed cost.
//
//   bench_acerto_sequencial [--escala N] [--pasta DIR] [--mes MM] [--repeticoes N] [--help]

#include "bench/comum_bench.h"
#include "generation/sequencialcontabil.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "registrations/acertosequencial.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

using namespace quarv::bench;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto fim = conferirOpcoes(
            args, "bench_acerto_sequencial: the court sequence renumbering of a month of a demo database, with a "
                  "late entry carried through the later months, against a single UPDATE of the same lines.",
            {kOpcaoPasta, {"--escala", "N", "the scale of a demo created here (default 20)"},
             {"--mes", "MM", "the month renumbered, January to November (default: the busiest)"},
             {"--repeticoes", "R", "alternated pairs (default 5)"}}))
        return *fim;
    const int escala = argumento(args, QStringLiteral("--escala"), QStringLiteral("20")).toInt();
    QTemporaryDir temporaria;
    const QString pasta = argumento(args, QStringLiteral("--pasta"), temporaria.path());
    const quarv::demodb::Result base = abreBaseDemo(pasta, escala, 2019, true, args.contains(QStringLiteral("--escala")));

    const int mesPedido = argumento(args, QStringLiteral("--mes"), QStringLiteral("0")).toInt();
    quarv::db::ConnectionParams p;
    p.database = base.bancoPrincipal;
    quarv::db::Connection c(p);
    c.open();
    const quarv::db::DataSet maior = c.query(QStringLiteral(
        "SELECT FIRST 1 C.UG, EXTRACT(MONTH FROM C.DATAE) AS MES, COUNT(*) AS LINHAS FROM CONDIA_TCE C "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.UG WHERE E.TIPO NOT IN (3, 10, 11) AND "
        "EXTRACT(MONTH FROM C.DATAE) < 12 AND (CAST(? AS INTEGER) = 0 OR EXTRACT(MONTH FROM C.DATAE) = ?) "
        "GROUP BY 1, 2 ORDER BY 3 DESC"),
        {quarv::db::val(mesPedido), quarv::db::val(mesPedido)});
    if (maior.physicalRowCount() == 0) {
        std::fprintf(stderr, "no diary lines to renumber in month %d\n", mesPedido);
        return 1;
    }
    const int ug = quarv::db::valueToText(maior.physicalRow(0)[0]).toInt();
    const int mes = quarv::db::valueToText(maior.physicalRow(0)[1]).toInt();
    const QString linhas = quarv::db::valueToText(maior.physicalRow(0)[2]);
    const QString posteriores = quarv::db::valueToText(
        c.query(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) > ?"),
                {quarv::db::val(ug), quarv::db::val(mes)})
            .physicalRow(0)[0]);

    // A late entry: the lines of the month's first entry again, under a key
    // of their own (a new one each time).
    const auto lancarTardio = [&] {
        const int tardios = int(c.query(QStringLiteral("SELECT COUNT(DISTINCT CHAVE) FROM CONDIA_TCE WHERE UG = ? AND "
                                                       "CHAVE STARTING WITH 'TARDIO'"),
                                        {quarv::db::val(ug)})
                                    .field(0)
                                    .asInteger(0));
        c.execute(QStringLiteral(
                      "INSERT INTO CONDIA_TCE (CODIGO, UG, DATAE, IE, EVENTO, CHAVE, GRUPO, BALCO, DEBIT, CREDI, DISCRI) "
                      "SELECT (SELECT MAX(CODIGO) FROM CONDIA_TCE) + ROW_NUMBER() OVER (ORDER BY C.CODIGO), C.UG, "
                      "C.DATAE, C.IE, C.EVENTO, ?, C.GRUPO, C.BALCO, C.DEBIT, C.CREDI, 'Lançamento tardio' FROM "
                      "CONDIA_TCE C WHERE C.UG = ? AND C.SEQ_SAGRES = (SELECT MIN(Z.SEQ_SAGRES) FROM CONDIA_TCE Z WHERE "
                      "Z.UG = ? AND Z.DATAE >= ? AND Z.DATAE < ?)"),
                  {quarv::db::val(QStringLiteral("TARDIO%1").arg(tardios + 1)), quarv::db::val(ug), quarv::db::val(ug),
                   quarv::db::val(QDate(2019, mes, 1)), quarv::db::val(QDate(2019, mes, 1).addMonths(1))});
    };
    lancarTardio();

    quarv::registros::AcertoSequencial acerto(c, 2019);
    for (int vez = 1; vez <= 2; ++vez) {
        QElapsedTimer t;
        t.start();
        const auto r = acerto.executar(ug, mes);
        QStringList meses;
        for (int m : r.mesesPosteriores)
            meses << QString::number(m);
        std::printf("scale %d, entity %d, month %02d: %s lines (%s in the later months), %d entries from %d, "
                    "later months [%s] with %d entries, run %d: %.2f s\n",
                    escala, ug, mes, qPrintable(linhas), qPrintable(posteriores), r.lancamentos, r.inicial,
                    qPrintable(meses.join(u',')), r.lancamentosPosteriores, vez, t.elapsed() / 1000.0);
    }

    // The pairs: the cascade of a new late entry, then the single UPDATE of
    // the same lines.
    const int pares = std::max(1, argumento(args, QStringLiteral("--repeticoes"), QStringLiteral("5")).toInt());
    std::vector<double> cascatas, pisos, razoes;
    long long linhasMovidas = 0;
    for (int par = 1; par <= pares; ++par) {
        lancarTardio();
        QElapsedTimer t;
        t.start();
        const auto r = acerto.executar(ug, mes);
        const double cascata = t.nsecsElapsed() / 1e9;
        const int ultimoMes = r.mesesPosteriores.empty() ? mes : r.mesesPosteriores.back();
        double piso = 0;
        {
            quarv::db::Transaction tr(c);
            t.restart();
            linhasMovidas = tr.execute(
                QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES + 1 WHERE UG = ? AND DATAE BETWEEN ? "
                               "AND ?"),
                {quarv::db::val(ug), quarv::db::val(QDate(2019, mes, 1)),
                 quarv::db::val(QDate(2019, ultimoMes, 1).addMonths(1).addDays(-1))});
            piso = t.nsecsElapsed() / 1e9;
            tr.rollback();
        }
        std::printf("pair %d: cascade %.3f s (%d entries, later months up to %02d), single UPDATE %.3f s, ratio %.2f\n",
                    par, cascata, r.lancamentos + r.lancamentosPosteriores, ultimoMes, piso, cascata / piso);
        cascatas.push_back(cascata);
        pisos.push_back(piso);
        razoes.push_back(cascata / piso);
    }
    const auto resumo = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return QStringLiteral("%1 / %2 / %3")
            .arg(v.front(), 0, 'f', 3)
            .arg(n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, 0, 'f', 3)
            .arg(v.back(), 0, 'f', 3);
    };
    std::printf("%d pairs, %lld lines moved (min / median / max): cascade %s s, single UPDATE %s s, ratio %s\n", pares,
                linhasMovidas, qPrintable(resumo(cascatas)), qPrintable(resumo(pisos)), qPrintable(resumo(razoes)));

    // The renumbering that finds every number in place (nothing to move):
    // its fixed cost, --repeticoes times.
    std::vector<double> nadaAMover;
    for (int vez = 0; vez < pares; ++vez) {
        QElapsedTimer t;
        t.start();
        acerto.executar(ug, mes);
        nadaAMover.push_back(t.nsecsElapsed() / 1e9);
    }
    std::printf("renumbering with nothing to move, %d times (min / median / max): %s s\n", pares,
                qPrintable(resumo(nadaAMover)));

    // The monthly run's check of the numbers repeated in other months, on
    // the month and on December.
    for (int m : {mes, 12}) {
        QElapsedTimer t;
        t.start();
        const QDate inicio(2019, m, 1);
        const auto repetidos = quarv::gen::mesesComNumerosRepetidos(c, {ug}, inicio, inicio.addMonths(1).addDays(-1), 2019);
        std::printf("month %02d: check of repeated numbers, %zu months found: %.2f s\n", m, repetidos.size(),
                    t.elapsed() / 1000.0);
    }
    return 0;
}
