// The stock ledger of the demo database (BALANCETE_COMPRAS of
// db/esquema/23_contabil_frota.sql) on a few requisitions of its own: the
// balance before the period, the period's entries and exits and the balance
// at its end of each product, as the items and requisitions stand at each
// call, whatever changed them between two calls of one transaction (the
// transaction itself, another one committed before the call, another one
// still pending at the first call), in read-only and snapshot transactions
// too.
//
// Expected ledgers worked out by hand from the rows below. An entry is an
// item of a requisition marked ENTR = 'S', an exit one marked SAID = 'S'; only
// requisitions paid up to the period's end count, the earlier ones make the
// opening balance.
//
//   requisition  paid on      ENTR SAID     items (entity, product, quantity)
//   1            2018-12-20   S    N        1: 1 G1 100     6: 1 D1 40
//   2            2019-01-10   N    S        2: 1 G1 30     11: 1 X1 (none)
//   3            2019-03-05   S    S        3: 1 G1 20      7: 1 D1 5.5    10: 2 G1 77
//   4            2019-03-31   N    S        4: 1 G1 15
//   5            2019-04-01   S    N        5: 1 G1 50
//   6            (not paid)   S    N        8: 1 D1 999
//   7            2019-02-01   N    N        9: 1 L1 8
//   (none: 99)                             12: 1 G1 1000
//
// March 2019 of entity 1:
//   G1: before 100 - 30 = 70; entries 20 (item 3); exits 20 + 15 = 35; end 55.
//   D1: before 40; entries 5.5; exits 5.5 (item 7 both); end 40 (item 8 unpaid).
//   L1: item 9 neither entry nor exit: 0 throughout.
//   X1: the exit before the period has no quantity and is the product's only
//       item, so the exits before are missing and so are the opening and the end.
// Year 2019 of entity 1:
//   G1: before 100; entries 20 + 50 = 70; exits 30 + 20 + 15 = 65; end 105.
//   D1: 40, 5.5, 5.5, 40.  L1: 0.  X1: the exits of the year are missing: 0, 0, missing, missing.
// Item 12 has no requisition and never counts (until requisition 99 exists);
// item 10 is entity 2's.

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "tests/support/demodb_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using quarv::db::Connection;
using quarv::db::Transaction;

namespace {

const char* const kLinhas[] = {
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (1, 1, '2018-12-20', 'S', 'N')",
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (2, 1, '2019-01-10', 'N', 'S')",
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (3, 1, '2019-03-05', 'S', 'S')",
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (4, 1, '2019-03-31', 'N', 'S')",
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (5, 1, '2019-04-01', 'S', 'N')",
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (6, 1, null, 'S', 'N')",
    "insert into requi (id_requi, empresa, dtpag, entr, said) values (7, 1, '2019-02-01', 'N', 'N')",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (1, 1, 1, 'G1', 100)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (2, 2, 1, 'G1', 30)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (3, 3, 1, 'G1', 20)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (4, 4, 1, 'G1', 15)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (5, 5, 1, 'G1', 50)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (6, 1, 1, 'D1', 40)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (7, 3, 1, 'D1', 5.5)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (8, 6, 1, 'D1', 999)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (9, 7, 1, 'L1', 8)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (10, 3, 2, 'G1', 77)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (11, 2, 1, 'X1', null)",
    "insert into icadreq (id_icadreq, id_requi, empresa, cadpro, quan2) values (12, 99, 1, 'G1', 1000)",
};

// One ledger line: product, opening, entries, exits, end ("nulo" when missing).
const char* const kRazao =
    "select coalesce(b.produto, 'nulo') || ' ' || coalesce(cast(b.saldo_anterior as varchar(20)), 'nulo') || ' ' || "
    "coalesce(cast(b.entrada as varchar(20)), 'nulo') || ' ' || coalesce(cast(b.saida as varchar(20)), 'nulo') || "
    "' ' || coalesce(cast(b.saldo_atual as varchar(20)), 'nulo') from balancete_compras(%1, '%2', '%3', "
    "'___.___.___') b order by b.produto";

QString razaoSql(int empresa, const char* inicio, const char* fim) {
    return QString::fromLatin1(kRazao).arg(empresa).arg(QLatin1String(inicio), QLatin1String(fim));
}

// The lines of a ledger one to a line, for the messages of a failed comparison.
std::string texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')).toStdString(); }

QStringList razao(Transaction& t, int empresa, const char* inicio, const char* fim) {
    const auto ds = t.query(razaoSql(empresa, inicio, fim));
    QStringList r;
    for (int i = 0; i < ds.physicalRowCount(); ++i)
        r << quarv::db::valueToText(ds.physicalRow(i).at(0));
    return r;
}

const QStringList kMarco = {"D1 40.000 5.500 5.500 40.000", "G1 70.000 20.000 35.000 55.000",
                            "L1 0.000 0.000 0.000 0.000", "X1 nulo 0.000 0.000 nulo"};
const QStringList kAno = {"D1 40.000 5.500 5.500 40.000", "G1 100.000 70.000 65.000 105.000",
                          "L1 0.000 0.000 0.000 0.000", "X1 0.000 0.000 nulo nulo"};
// Item 4 (G1's exit of March 31) of 25 instead of 15.
const QStringList kMarcoSaida25 = {"D1 40.000 5.500 5.500 40.000", "G1 70.000 20.000 45.000 45.000",
                                   "L1 0.000 0.000 0.000 0.000", "X1 nulo 0.000 0.000 nulo"};

// The demo database with the requisitions above instead of its own.
class Razoes {
public:
    Razoes() {
        Connection c(demo.parametros());
        c.execute(QStringLiteral("delete from icadreq"));
        c.execute(QStringLiteral("delete from requi"));
        for (const char* sql : kLinhas)
            c.execute(QString::fromLatin1(sql));
    }
    quarv::test::DemoDb demo;
};

// A step of a case: a call of the reader's transaction and the ledger it must
// give, or a change made by the reader itself, or by another transaction that
// is committed at once, left pending, or ended later.
struct Passo {
    enum Tipo { Chamada, MudaLeitor, MudaOutraConfirma, MudaOutraPendente, ConfirmaOutra, DesfazOutra, ChamadaComErro };
    Tipo tipo;
    int empresa = 1;
    const char* inicio = nullptr;
    const char* fim = nullptr;
    QStringList esperado;
    const char* sql = nullptr;
};

Passo chamada(int empresa, const char* inicio, const char* fim, QStringList esperado) {
    return {Passo::Chamada, empresa, inicio, fim, std::move(esperado), nullptr};
}
Passo muda(Passo::Tipo tipo, const char* sql) { return {tipo, 1, nullptr, nullptr, {}, sql}; }
Passo termina(Passo::Tipo tipo) { return {tipo, 1, nullptr, nullptr, {}, nullptr}; }

struct Caso {
    const char* nome;
    std::vector<Passo> passos;
};

}  // namespace

TEST(BalanceteCompras, GivesEachPeriodsLedgerAsTheItemsStandAtTheCall) {
    const std::vector<Caso> casos = {
        {"periods, entities and nothing paid yet",
         {chamada(1, "01.03.2019", "31.03.2019", kMarco), chamada(1, "01.01.2019", "31.12.2019", kAno),
          chamada(2, "01.03.2019", "31.03.2019", {"G1 0.000 77.000 77.000 0.000"}),
          chamada(1, "01.01.2018", "30.11.2018", {}), chamada(3, "01.01.2019", "31.12.2019", {}),
          chamada(1, "01.03.2019", "31.03.2019", kMarco)}},
        {"the reader changes an item between two calls",
         {chamada(1, "01.03.2019", "31.03.2019", kMarco),
          muda(Passo::MudaLeitor, "update icadreq set quan2 = 25 where id_icadreq = 4"),
          chamada(1, "01.03.2019", "31.03.2019", kMarcoSaida25)}},
        {"the reader moves a requisition and pays the missing one",
         {chamada(1, "01.03.2019", "31.03.2019", kMarco),
          // Requisition 3 paid in February: G1 before 100 - 30 + 20 - 20 = 70,
          // no entries, exits 15, end 55; D1 before 40 + 5.5 - 5.5.
          muda(Passo::MudaLeitor, "update requi set dtpag = '2019-02-28' where id_requi = 3"),
          chamada(1, "01.03.2019", "31.03.2019",
                  {"D1 40.000 0.000 0.000 40.000", "G1 70.000 0.000 15.000 55.000", "L1 0.000 0.000 0.000 0.000",
                   "X1 nulo 0.000 0.000 nulo"}),
          // Entity 2's item 10 entered and left in February.
          chamada(2, "01.03.2019", "31.03.2019", {"G1 0.000 0.000 0.000 0.000"}),
          // Requisition 99 paid on March 10 as an entry: item 12's 1000 enters.
          muda(Passo::MudaLeitor,
               "insert into requi (id_requi, empresa, dtpag, entr, said) values (99, 1, '2019-03-10', 'S', 'N')"),
          chamada(1, "01.03.2019", "31.03.2019",
                  {"D1 40.000 0.000 0.000 40.000", "G1 70.000 1000.000 15.000 1055.000",
                   "L1 0.000 0.000 0.000 0.000", "X1 nulo 0.000 0.000 nulo"}),
          // X1 given its quantity 3: its exit before March is no longer missing.
          muda(Passo::MudaLeitor, "update icadreq set quan2 = 3 where id_icadreq = 11"),
          muda(Passo::MudaLeitor, "delete from icadreq where id_icadreq = 9"),
          chamada(1, "01.03.2019", "31.03.2019",
                  {"D1 40.000 0.000 0.000 40.000", "G1 70.000 1000.000 15.000 1055.000",
                   "X1 -3.000 0.000 0.000 -3.000"})}},
        {"another transaction commits a change between two calls",
         {chamada(1, "01.03.2019", "31.03.2019", kMarco),
          muda(Passo::MudaOutraConfirma, "update icadreq set quan2 = 25 where id_icadreq = 4"),
          chamada(1, "01.03.2019", "31.03.2019", kMarcoSaida25)}},
        {"another transaction's change pending at the first call, committed before the second",
         {muda(Passo::MudaOutraPendente, "update icadreq set quan2 = 25 where id_icadreq = 4"),
          chamada(1, "01.03.2019", "31.03.2019", kMarco), termina(Passo::ConfirmaOutra),
          chamada(1, "01.03.2019", "31.03.2019", kMarcoSaida25)}},
        {"another transaction's change pending at the first call, rolled back",
         {muda(Passo::MudaOutraPendente, "update icadreq set quan2 = 25 where id_icadreq = 4"),
          chamada(1, "01.03.2019", "31.03.2019", kMarco), termina(Passo::DesfazOutra),
          chamada(1, "01.03.2019", "31.03.2019", kMarco)}},
        {"a change of a column the ledger does not read",
         {chamada(1, "01.03.2019", "31.03.2019", kMarco),
          muda(Passo::MudaOutraConfirma, "update icadreq set placa = 'AAA0001' where id_icadreq = 4"),
          chamada(1, "01.03.2019", "31.03.2019", kMarco)}},
        {"a call undone with its statement's error",
         {{Passo::ChamadaComErro, 1, "01.03.2019", "31.03.2019", {}, nullptr},
          chamada(1, "01.03.2019", "31.03.2019", kMarco), chamada(1, "01.01.2019", "31.12.2019", kAno)}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Razoes base;
        Connection leitor(base.demo.parametros()), outro(base.demo.parametros());
        Transaction t(leitor);
        std::unique_ptr<Transaction> w;
        int n = 0;
        for (const Passo& p : caso.passos) {
            SCOPED_TRACE(++n);
            switch (p.tipo) {
            case Passo::Chamada:
                EXPECT_EQ(texto(razao(t, p.empresa, p.inicio, p.fim)), texto(p.esperado));
                break;
            case Passo::ChamadaComErro:
                // The ledger is read and the statement fails on its first line.
                EXPECT_ANY_THROW(t.query(QStringLiteral("select b.produto from balancete_compras(%1, '%2', '%3', '') b "
                                                        "where cast(b.produto as integer) = 0")
                                             .arg(p.empresa)
                                             .arg(QLatin1String(p.inicio), QLatin1String(p.fim))));
                break;
            case Passo::MudaLeitor:
                EXPECT_EQ(t.execute(QString::fromLatin1(p.sql)), 1);
                break;
            case Passo::MudaOutraConfirma: {
                Transaction o(outro);
                EXPECT_EQ(o.execute(QString::fromLatin1(p.sql)), 1);
                o.commit();
                break;
            }
            case Passo::MudaOutraPendente:
                w = std::make_unique<Transaction>(outro);
                EXPECT_EQ(w->execute(QString::fromLatin1(p.sql)), 1);
                break;
            case Passo::ConfirmaOutra:
                w->commit();
                break;
            case Passo::DesfazOutra:
                w->rollback();
                break;
            }
        }
    }
}

namespace {

// The output lines of isql on the demo database for `script` (no heading,
// blank lines left out), or nullopt when isql is missing or failed.
std::optional<QStringList> isql(const quarv::test::DemoDb& demo, const QString& script) {
    QString programa;
    for (const QString& nome : {QStringLiteral("isql-fb"), QStringLiteral("isql")})
        if (programa.isEmpty())
            programa = QStandardPaths::findExecutable(nome);
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programa, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       demo.caminhos().bancoPrincipal});
    if (!p.waitForStarted())
        return std::nullopt;
    p.write((QStringLiteral("set heading off;\n") + script + QStringLiteral("\nrollback;\n")).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    QStringList r;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

}  // namespace

// isql starts the transactions the module's connection does not: read-only
// read committed, and snapshot.
TEST(BalanceteCompras, GivesTheSameLedgersInReadOnlyAndSnapshotTransactions) {
    Razoes base;
    const QString marco = razaoSql(1, "01.03.2019", "31.03.2019") + QStringLiteral(";\n");
    const QString ano = razaoSql(1, "01.01.2019", "31.12.2019") + QStringLiteral(";\n");
    {
        const auto r = isql(base.demo, QStringLiteral("set transaction read only read committed;\n") + marco + ano +
                                           marco);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(texto(*r), texto(kMarco + kAno + kMarco));
    }
    {
        const auto r = isql(base.demo, QStringLiteral("set transaction snapshot;\n") + marco +
                                           QStringLiteral("update icadreq set quan2 = 25 where id_icadreq = 4;\n") +
                                           marco + ano);
        ASSERT_TRUE(r.has_value());
        // The year with item 4 of 25: exits 30 + 20 + 25 = 75, end 95.
        const QStringList ano25 = {"D1 40.000 5.500 5.500 40.000", "G1 100.000 70.000 75.000 95.000",
                                   "L1 0.000 0.000 0.000 0.000", "X1 0.000 0.000 nulo nulo"};
        EXPECT_EQ(texto(*r), texto(kMarco + kMarcoSaida25 + ano25));
    }
}
