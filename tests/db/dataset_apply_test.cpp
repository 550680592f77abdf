/*
 * Drives a client-side dataset against a scratch database and checks what survives when pending
 * changes are written back. The tests of pending changes create tables, open a ClientDataSet on a
 * select, change rows in memory with edit, append, setValue and post, then call applyUpdates,
 * which returns the number of failures and reports them to the reconcile hook if one is set.
 * Results are checked on both sides: changeCount for what is still pending, and a fresh query on
 * the same connection for what reached the tables. Applying is all or nothing: one failure leaves
 * the tables as they were and the changes pending.
 */
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

// Reads the first column of the first row, so the statement has to yield one value, such as a
// count or a lookup by key.
int count(Connection& c, const QString& sql) { return int(c.query(sql).field(0).asInteger()); }

}  // namespace

TEST(PendingChanges, FailedApplyKeepsEveryChangeAndRetrySavesThemAll) {
    ScratchDb db;
    db.conn.execute("create table divida (cod integer not null primary key, lei varchar(10) unique, valor numeric(18,2))");
    db.conn.execute("insert into divida values (1, 'L1', 10)");
    db.conn.execute("insert into divida values (9, 'L9', 90)");

    ClientDataSet ds(&db.conn, "select * from divida order by cod");
    int reconciled = 0;
    ds.setReconcileHook([&](const PendingChange&, const DbError& e) {
        ++reconciled;
        EXPECT_EQ(e.iscCode(), 335544665L);
    });
    ds.open();
    ds.edit();
    // Decimal takes an unscaled integer and its number of places: 1234 with 2 places is 12,34, the
    // text read back after the retry.
    ds["VALOR"].setValue(Decimal(1234, 2));
    ds.post();
    ds.append();
    ds["COD"].setValue(std::int64_t(2));
    ds["LEI"].setValue(QString("L2"));
    ds.post();
    ds.append();
    ds["COD"].setValue(std::int64_t(3));
    ds["LEI"].setValue(QString("L9"));  // clashes with cod 9
    ds.post();
    ds.last();
    ds.prior();  // cod 3 is last; 2 before it... delete cod 9 row is at position 2
    // Appended rows stand after the fetched ones whatever the order by says, so the rows are now
    // cod 1, 9, 2, 3 and position 2 is cod 9.
    ds.setRecordNo(2);
    ASSERT_EQ(ds["COD"].asInteger(), 9);
    ds.deleteRecord();
    // One update, two inserts and one delete.
    ASSERT_EQ(ds.changeCount(), 4);

    // The delete of cod 9 comes after the clashing insert: the insert fails.
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_EQ(reconciled, 1);
    EXPECT_EQ(ds.changeCount(), 4);
    // Two rows show that the insert of cod 2, which had no clash of its own, was undone too. The
    // valor of cod 1 is still 10 for the same reason; a saved 12,34 would be cast to 12.
    EXPECT_EQ(count(db.conn, "select count(*) from divida"), 2);
    EXPECT_EQ(count(db.conn, "select cast(valor as integer) from divida where cod = 1"), 10);

    // Fix the data and retry: everything is saved.
    ds.setRecordNo(3);
    // With cod 9 deleted in memory the rows are 1, 2, 3, so cod 3 has moved up from position 4.
    ASSERT_EQ(ds["COD"].asInteger(), 3);
    ds.edit();
    // The new value has to become part of the pending insert. Sending the insert with 'L9' and a
    // separate update after it would clash again.
    ds["LEI"].setValue(QString("L3"));
    ds.post();
    EXPECT_EQ(ds.applyUpdates(), 0);
    EXPECT_EQ(ds.changeCount(), 0);
    DataSet check = db.conn.query("select cod, lei, valor from divida order by cod");
    ASSERT_EQ(check.recordCount(), 3);
    check.first();
    EXPECT_EQ(check["VALOR"].asString(), "12,34");
    check.next();
    EXPECT_EQ(check["LEI"].asString(), "L2");
    check.next();
    EXPECT_EQ(check["LEI"].asString(), "L3");
}

// The table has no primary key, so the row is sought by the values read, a = 1 and b = 'x', and
// both rows answer to them. An update reaching more than one row counts as a failure and is
// undone, as the two remaining 'x' show.
TEST(PendingChanges, UpdateThatWouldTouchTwoRowsIsRefused) {
    ScratchDb db;
    db.conn.execute("create table sem_chave (a integer, b varchar(5))");
    db.conn.execute("insert into sem_chave values (1, 'x')");
    db.conn.execute("insert into sem_chave values (1, 'x')");
    ClientDataSet ds(&db.conn, "select * from sem_chave");
    ds.open();
    ds.edit();
    ds["B"].setValue(QString("y"));
    ds.post();
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(count(db.conn, "select count(*) from sem_chave where b = 'x'"), 2);
    // A row changed by someone else is not found: refused as well.
    db.conn.execute("update sem_chave set a = 5");
    // No new edit is needed: the change kept from the first attempt is sent again. It still looks
    // for a = 1, which no row holds now, and finding no row is a failure just as finding two is.
    EXPECT_EQ(ds.applyUpdates(), 1);
}

TEST(PendingChanges, JoinedColumnIsNeverWrittenAndKeysComeFromTheTable) {
    ScratchDb db;
    db.conn.execute("create table mestre (cod integer not null primary key, descricao varchar(30))");
    db.conn.execute("create table detalhe (cod integer not null, mes char(2) not null, valor numeric(18,2), "
                    "primary key (cod, mes))");
    db.conn.execute("insert into mestre values (1, 'Dívida')");
    db.conn.execute("insert into detalhe values (1, '01', 5)");
    ClientDataSet ds(&db.conn, "select a.*, b.descricao from detalhe a join mestre b on b.cod = a.cod");
    // Names the one table of the join that receives the writes. The test gives no key fields, so
    // the dataset has to find out by itself that cod and mes identify a row.
    ds.setUpdateTable("DETALHE");
    ds.setFieldWritable(u"DESCRICAO", false);
    ds.open();
    ds.edit();
    // A field that is not writable still accepts a value in memory; it is left out of the
    // statements. Table detalhe has no descricao column, so an update or insert naming it would
    // fail.
    ds["DESCRICAO"].setValue(QString("alterada"));
    ds["VALOR"].setValue(Decimal(7, 0));
    ds.post();
    ds.append();
    ds["COD"].setValue(std::int64_t(1));
    ds["MES"].setValue(QString("02"));
    ds["VALOR"].setValue(Decimal(3, 0));
    ds["DESCRICAO"].setValue(QString("nova"));
    ds.post();
    ASSERT_EQ(ds.applyUpdates(), 0);
    EXPECT_EQ(db.conn.query("select descricao from mestre").field(0).asString(), QString::fromUtf8("Dívida"));
    // The update turned 5 into 7 and the insert added 3, so a sum of 10 proves both writes.
    EXPECT_EQ(count(db.conn, "select sum(valor) from detalhe"), 10);
    // Cancelling restores the rows as fetched.
    ds.first();
    ds.deleteRecord();
    EXPECT_EQ(ds.recordCount(), 1);
    ds.cancelUpdates();
    // Two rows, not the single one first fetched: the appended row was applied before the delete,
    // so it belongs to the state that cancelling returns to.
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST(PendingChanges, ApplyCountsEveryFailureAndARefusedCommit) {
    ScratchDb db;
    db.conn.execute("create table conta (cod integer not null primary key, nome varchar(20))");
    for (int i = 1; i <= 3; ++i)
        db.conn.execute(QStringLiteral("insert into conta values (%1, 'C%1')").arg(i));

    ClientDataSet ds(&db.conn, "select * from conta order by cod");
    int reconciled = 0;
    ds.setReconcileHook([&](const PendingChange&, const DbError&) { ++reconciled; });
    ds.open();
    // Each row is posted before moving on, so the loop leaves three pending updates, the first
    // from 'C1' to 'C1X'.
    for (ds.first(); !ds.eof(); ds.next()) {
        ds.edit();
        ds["NOME"].setValue(ds["NOME"].asString() + "X");
        ds.post();
    }
    // Another user removes two of the rows: two of the three updates fail.
    db.conn.execute("delete from conta where cod in (1, 3)");
    // Applying goes on after the first failure, otherwise the count would stop at 1. Row 2 is
    // still in the table and could be updated, but that work is undone with the rest, so its name
    // stays 'C2'.
    EXPECT_EQ(ds.applyUpdates(), 2);
    EXPECT_EQ(reconciled, 2);
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(count(db.conn, "select count(*) from conta where nome = 'C2'"), 1);

    // A commit the engine refuses is one failure; the changes stay.
    ClientDataSet novo(&db.conn, "select * from conta");
    novo.setReconcileHook([&](const PendingChange&, const DbError&) { ++reconciled; });
    novo.open();
    db.conn.execute("create exception e_recusa 'recusado'");
    // The trigger fires at commit, so the insert of cod 9 itself succeeds and the exception comes
    // only when the transaction closes. The test for cod 9 lets the commits of other work pass.
    db.conn.execute("create trigger t_recusa on transaction commit as begin "
                    "if (exists(select 1 from conta where cod = 9)) then exception e_recusa; end");
    novo.append();
    novo["COD"].setValue(std::int64_t(9));
    novo.post();
    // Both hooks add to this counter, which already stands at 2 from the first dataset.
    reconciled = 0;
    EXPECT_EQ(novo.applyUpdates(), 1);
    EXPECT_EQ(reconciled, 1);
    EXPECT_EQ(novo.changeCount(), 1);
    EXPECT_EQ(count(db.conn, "select count(*) from conta where cod = 9"), 0);
}

// A row identified by the values read: a concurrent change is reported, not
// overwritten, whether the table has a primary key or not.
TEST(PendingChanges, ValuesReadIdentityRefusesARowChangedMeanwhileAndKeepsTheChange) {
    ScratchDb db;
    db.conn.execute("create table extra (empresa integer not null, extra integer not null, nome varchar(20), "
                    "tipo integer, seq varchar(10), primary key (empresa, extra))");
    db.conn.execute("insert into extra values (1, 10, 'CONTA', null, null)");
    db.conn.execute("insert into extra values (1, 11, 'OUTRA', 2, '001')");
    ClientDataSet ds(&db.conn, "select * from extra order by extra");
    ds.setRowIdentity(DataSet::RowIdentity::ValuesRead);
    ds.setFieldWritable(u"NOME", false);
    std::vector<QString> statements;
    ds.setReconcileHook([&](const PendingChange&, const DbError& e) { statements.push_back(e.message()); });
    ds.open();

    // Unchanged meanwhile: saved, the read-only name compared but not written.
    ds.edit();
    ds["TIPO"].setValue(std::int64_t(1));
    ds.post();
    // TIPO and SEQ were null when read. In SQL an equality with null is never true, so the search
    // for the row has to treat null columns apart or it would find nothing.
    ASSERT_EQ(ds.applyUpdates(), 0);
    EXPECT_EQ(count(db.conn, "select tipo from extra where extra = 10"), 1);

    // Someone else renames the row (a column this dataset never writes): the
    // next change of it is refused and stays pending; the other row still saves.
    db.conn.execute("update extra set nome = 'RENOMEADA' where extra = 10");
    // After the first save the dataset knows TIPO as 1 and still has 'CONTA' as the name. Only the
    // name differs from the table, so the refusal can come from nothing else.
    ds.first();
    ds.edit();
    ds["TIPO"].setValue(std::int64_t(5));
    ds.post();
    EXPECT_EQ(ds.applyUpdates(), 1);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_TRUE(statements[0].contains(QStringLiteral("alterado ou excluído por outro usuário")));
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(count(db.conn, "select tipo from extra where extra = 10"), 1);

    // By key the same change would have overwritten the concurrent one.
    ds.setRowIdentity(DataSet::RowIdentity::Key);
    EXPECT_EQ(ds.applyUpdates(), 0);
    EXPECT_EQ(count(db.conn, "select tipo from extra where extra = 10"), 5);

    // A delete by values read: a row whose null column was filled meanwhile stays.
    ds.close();
    ds.setRowIdentity(DataSet::RowIdentity::ValuesRead);
    // Replaces '001' with null before the reopen, so that null is the value read. The update after
    // it fills the column behind the dataset's back; a comparison that skipped null columns would
    // still find the row and delete it.
    db.conn.execute("update extra set seq = null where extra = 11");
    ds.open();
    ds.setRecordNo(2);
    db.conn.execute("update extra set seq = '002' where extra = 11");
    ds.deleteRecord();
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_EQ(count(db.conn, "select count(*) from extra"), 2);
}

TEST(PendingChanges, ValuesReadIdentityLeavesOutUncomparedAndJoinedFields) {
    ScratchDb db;
    db.conn.execute("create table liq (pkemp integer not null, numsub integer not null, vadem numeric(15,2), "
                    "numsub_tce varchar(11), primary key (pkemp, numsub))");
    db.conn.execute("create table emp (pkemp integer not null primary key, nempg integer)");
    db.conn.execute("insert into emp values (7, 70)");
    db.conn.execute("insert into liq values (7, 1, 12.5, null)");
    ClientDataSet ds(&db.conn, "select l.pkemp, l.numsub, l.vadem, l.numsub_tce, e.nempg from liq l "
                               "join emp e on e.pkemp = l.pkemp");
    ds.setUpdateTable("LIQ");
    ds.setRowIdentity(DataSet::RowIdentity::ValuesRead);
    // The column stays writable and is only left out of the comparison, the reverse of
    // setFieldWritable with false, which stops the writing but still compares.
    ds.setFieldCompared(u"NUMSUB_TCE", false);
    ds.open();
    // A court number typed meanwhile elsewhere does not block this one; the
    // joined commitment number plays no part.
    db.conn.execute("update liq set numsub_tce = '9'");
    db.conn.execute("update emp set nempg = 71");
    ds.edit();
    ds["NUMSUB_TCE"].setValue(QString("00001"));
    ds.post();
    // vadem still holds the 12.5 that was read, so the row is found and the '9' is overwritten.
    ASSERT_EQ(ds.applyUpdates(), 0);
    EXPECT_EQ(db.conn.query("select numsub_tce from liq").field(0).asString(), QStringLiteral("00001"));
    // An amount changed meanwhile does block it.
    db.conn.execute("update liq set vadem = 13");
    ds.edit();
    ds["NUMSUB_TCE"].setValue(QString("00002"));
    ds.post();
    // vadem was read as 12.5 and is now 13, so no row matches and the number saved before stays.
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_EQ(db.conn.query("select numsub_tce from liq").field(0).asString(), QStringLiteral("00001"));
}

TEST(PendingChanges, AnAccentedAliasIsFoundByItsName) {
    ScratchDb db;
    // rdb$database holds exactly one row, so the select of constants gives one record. The quoted
    // aliases keep their case, accents and the dot.
    DataSet ds = db.conn.query(QStringLiteral("select 1 as \"Cód.Dívida\", 'x' as \"Descrição\" from rdb$database"));
    EXPECT_EQ(ds.fieldDef(0).name, QStringLiteral("Cód.Dívida"));
    EXPECT_EQ(ds.fieldByName(u"Descrição").asString(), QStringLiteral("x"));
}
