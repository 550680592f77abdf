/*
 * Takes one query object through its life on a table of five rows, from closed through opened,
 * filtered and reopened with a parameter to released, each step starting from the state the last
 * one left.
 */
#include "app/tvantrellquerydbexpress.h"
#include "platform/db/dberror.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>

using namespace quarv::db;

TEST(VantrellQuery, OpensNavigatesFiltersAndBindsNamedParameters) {
    ScratchDb db;
    db.conn.execute("create table ent (empresa integer, nome varchar(20))");
    for (int i = 1; i <= 5; ++i)
        db.conn.execute("insert into ent values (?, ?)", {std::int64_t(i), QString("E%1").arg(i)});

    IVantrellQueryPtr q = TVantrellQueryFactory::QueryConexao(&db.conn);
    EXPECT_EQ(q->getRecordCount(), 0);
    EXPECT_EQ(q->getRecordNo(), 0);
    q->setRecordNo(3);
    EXPECT_EQ(q->getRecordNo(), 0);

    q->Open("select * from ent order by empresa");
    EXPECT_EQ(q->getRecordCount(), 5);
    q->Last();
    EXPECT_EQ(q->FieldByName("NOME").asString(), "E5");
    q->setFilter("EMPRESA > 3");
    q->setFiltered(true);
    EXPECT_EQ(q->getRecordCount(), 2);

    // Open with a statement on an open query runs the new statement (and the
    // closing clears the old filter).
    q->ParamByName("emp") = std::int64_t(2);
    // The parameter was set as "emp" and is found as :EMP, so case does not matter; the ':x'
    // inside quotes is plain text and asks for no value.
    q->Open("select nome from ent where empresa = :EMP and nome <> ':x'");
    EXPECT_EQ(q->getRecordCount(), 1);
    EXPECT_EQ(q->FieldByName("nome").asString(), "E2");
    EXPECT_TRUE(q->getFilter().isEmpty());
    EXPECT_THROW(q->FieldByName("EMPRESA"), DbError);
    EXPECT_THROW(q->Open("select * from ent where empresa = :falta"), DbError);

    std::weak_ptr<IVantrellQuery> weak = q;
    // Expiry shows that nothing else, the connection included, still holds a shared owner.
    q.reset();
    EXPECT_TRUE(weak.expired());
}
