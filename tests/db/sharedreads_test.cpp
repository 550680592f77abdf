// The reads of a scope share one transaction: one transaction number for all
// of them, what other transactions commit still seen, a failed read ending
// it, and other threads and writes on transactions of their own.

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>
#include <thread>

using namespace quarv::db;

namespace {

std::int64_t transacao(Connection& c) {
    DataSet ds = c.query("select current_transaction from rdb$database");
    ds.first();
    return ds.field(0).asInteger();
}

std::int64_t contar(Connection& c) {
    DataSet ds = c.query("select count(*) from itens");
    ds.first();
    return ds.field(0).asInteger();
}

}  // namespace

TEST(SharedReads, TheScopesReadsShareOneTransactionAndSeeOtherCommits) {
    ScratchDb db;
    db.conn.execute("create table itens (id integer not null primary key)");
    // Outside a scope each read is a transaction of its own.
    const std::int64_t antes1 = transacao(db.conn), antes2 = transacao(db.conn);
    EXPECT_NE(antes1, antes2);

    std::int64_t dentro = 0;
    {
        const Connection::SharedReads escopo(db.conn);
        dentro = transacao(db.conn);
        EXPECT_GT(dentro, antes2);
        EXPECT_EQ(contar(db.conn), 0);
        // A write commits on its own; the next read of the scope sees it.
        db.conn.execute("insert into itens values (1)");
        EXPECT_EQ(contar(db.conn), 1);
        {
            Transaction outra(db.conn);
            outra.execute("insert into itens values (2)");
            outra.commit();
        }
        EXPECT_EQ(contar(db.conn), 2);
        std::vector<std::int64_t> porLinha;
        db.conn.forEachRow("select current_transaction from itens", {},
                           {nullptr, [&](const std::vector<Value>& l) { porLinha.push_back(std::get<std::int64_t>(l[0])); }});
        EXPECT_EQ(porLinha, (std::vector<std::int64_t>{dentro, dentro}));
        {
            // A nested scope keeps the same transaction.
            const Connection::SharedReads interno(db.conn);
            EXPECT_EQ(transacao(db.conn), dentro);
        }
        EXPECT_EQ(transacao(db.conn), dentro);

        // Another thread reads in a transaction of its own.
        std::int64_t daOutraThread = 0;
        std::thread([&] { daOutraThread = transacao(db.conn); }).join();
        EXPECT_NE(daOutraThread, dentro);
        EXPECT_EQ(transacao(db.conn), dentro);
    }
    // The scope's transaction was committed and is gone.
    const std::int64_t depois = transacao(db.conn);
    EXPECT_GT(depois, dentro);
    DataSet ativas = db.conn.query("select count(*) from mon$transactions where mon$transaction_id = ?", {dentro});
    ativas.first();
    EXPECT_EQ(ativas.field(0).asInteger(), 0);
}

TEST(SharedReads, AFailedReadEndsTheSharedTransactionAndTheNextReadStartsAnother) {
    ScratchDb db;
    const Connection::SharedReads escopo(db.conn);
    const std::int64_t primeira = transacao(db.conn);
    EXPECT_THROW(db.conn.query("select * from tabela_que_nao_existe"), DbError);
    const std::int64_t segunda = transacao(db.conn);
    EXPECT_NE(segunda, primeira);
    EXPECT_EQ(transacao(db.conn), segunda);
    DataSet ativas = db.conn.query("select count(*) from mon$transactions where mon$transaction_id = ?", {primeira});
    ativas.first();
    EXPECT_EQ(ativas.field(0).asInteger(), 0);
}
