/*
 * Checks filtering, navigation and text conversion on an in-memory dataset, without a database.
 * Most tests start from the same four rows, set a filter text, switch filtering on and compare the
 * visible rows with a list written by hand. Text and switch are separate states: switching off
 * shows all rows but keeps the text, while closing the dataset or giving it a refused filter
 * clears the text. Later tests cover edits made after a filter was used and values that could be
 * confused within an index key.
 */
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

// The amounts are 12,50, -0,50, 0 and 999,99. EMPRESA 1 occurs twice, the third row has no date,
// and the fourth has neither EMPRESA nor name, so comparisons with null come up in many of the
// filters.
DataSet sample() {
    DataSet ds;
    ds.addField("EMPRESA", FieldType::Integer);
    ds.addField("Nome", FieldType::String, 30);
    ds.addField("VALOR", FieldType::Decimal, 0, 2);
    ds.addField("DATA", FieldType::Date);
    ds.createDataSet();
    auto add = [&](Value e, Value n, Value v, Value d) {
        ds.append();
        ds.fieldByName(u"EMPRESA").setValue(e);
        ds.fieldByName(u"NOME").setValue(n);
        ds.fieldByName(u"VALOR").setValue(v);
        ds.fieldByName(u"DATA").setValue(d);
        ds.post();
    };
    add(std::int64_t(1), QString("D'ÁVILA  "), Decimal(1250, 2), QDate(2019, 1, 31));
    add(std::int64_t(2), QString("SOUZA"), Decimal(-50, 2), QDate(2019, 2, 1));
    add(std::int64_t(1), QString("SOUZA"), Decimal(0, 2), Null{});
    add(Null{}, Null{}, Decimal(99999, 2), QDate(2018, 12, 31));
    return ds;
}

// Turns a null EMPRESA into -1, a value the sample does not use, so that the fourth row shows up
// in the lists.
QList<int> visibleEmpresas(DataSet& ds) {
    QList<int> out;
    for (ds.first(); !ds.eof(); ds.next())
        out << int(ds.fieldByName(u"empresa").asInteger(-1));
    return out;
}

}  // namespace

TEST(DataSetFilter, SelectsTheRightRows) {
    // The literals are converted to the type of the field before comparing. For DATA >=
    // '01/02/2019' only the second row qualifies; compared as text, '31/01/2019' would pass too. A
    // comparison with null is neither true nor false, so NOT (EMPRESA = 1) gives only row 2 and
    // leaves out the row without EMPRESA.
    struct Case {
        const char* name;
        const char* filter;
        QList<int> expected;  // EMPRESA of the visible rows, -1 for NULL
    } cases[] = {
        {"equality on integer", "EMPRESA = '1'", {1, 1}},
        {"apostrophe inside literal, trailing blanks ignored", "NOME = 'D''ÁVILA'", {1}},
        {"two fields", "empresa = '1' and nome = 'SOUZA'", {1}},
        {"not equal skips NULL", "EMPRESA <> '1'", {2}},
        {"decimal compared by value", "VALOR > '0' ", {1, -1}},
        {"negative decimal", "VALOR < 0", {2}},
        {"decimal literal with comma", "VALOR = '12,5'", {1}},
        {"date compared by type", "DATA >= '01/02/2019'", {2}},
        {"is null", "DATA IS NULL", {1}},
        {"is not null", "NOME IS NOT NULL AND EMPRESA = 2", {2}},
        {"or with parentheses", "(EMPRESA = '2' OR NOME IS NULL) AND VALOR <> 0", {2, -1}},
        {"not", "NOT (EMPRESA = 1)", {2}},
        {"no match", "NOME = 'NINGUEM'", {}},
    };
    DataSet ds = sample();
    for (const auto& c : cases) {
        ds.setFilter(QString::fromUtf8(c.filter));
        ds.setFiltered(true);
        EXPECT_EQ(visibleEmpresas(ds), c.expected) << c.name;
        EXPECT_EQ(ds.recordCount(), c.expected.size()) << c.name;
    }
    // Switching off brings back all four rows, whatever the last filter selected.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST(DataSetFilter, RejectsMalformedFiltersAndUnknownFields) {
    DataSet ds = sample();
    // The texts have, in turn, an unclosed literal, an unknown field, a missing operand, an
    // unclosed parenthesis, a literal that is no number for a decimal field, and an unknown
    // operator. Both calls stand inside the check, so the error may come from either.
    for (const char* bad : {"NOME = 'abc", "FALTA = '1'", "EMPRESA = ", "(EMPRESA = 1", "VALOR = 'abc'", "EMPRESA ~ 1"}) {
        EXPECT_THROW(
            {
                ds.setFilter(QString::fromUtf8(bad));
                ds.setFiltered(true);
            },
            DbError)
            << bad;
        // Resets both states so that one refused text has no effect on the next.
        ds.setFiltered(false);
        ds.setFilter({});
    }
}

TEST(DataSetFilter, KeyIndexFollowsEditsAndCloseClearsFilter) {
    DataSet ds = sample();
    ds.setFilter("EMPRESA = '2'");
    ds.setFiltered(true);
    ASSERT_EQ(ds.recordCount(), 1);
    // Changing the rows invalidates the index.
    ds.setFiltered(false);
    ds.first();
    ds.edit();
    ds.fieldByName(u"EMPRESA").setValue(std::int64_t(2));
    ds.post();
    // The filter text was kept while switched off. The first row has changed from EMPRESA 1 to 2
    // and now joins the second; an index built before the edit would still give one row.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 2);
    ds.setFilter("EMPRESA = '1'");
    // Only the third row still has EMPRESA 1.
    EXPECT_EQ(ds.recordCount(), 1);
    ds.close();
    EXPECT_TRUE(ds.filter().isEmpty());
    EXPECT_FALSE(ds.filtered());
}

TEST(DataSet, NavigatesLikeAClientDataSet) {
    DataSet ds = sample();
    ds.first();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recordNo(), 1);
    ds.last();
    // last already reports the end while the last record is current; moving back with prior clears
    // it.
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recordNo(), 4);
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recordNo(), 3);
    ds.setRecordNo(2);
    EXPECT_EQ(ds.fieldByName(u"nome").asString(), "SOUZA");
    ds.next();
    ds.next();
    // From row 2 the three calls go to 3, to 4 and against the end, where the record number stays
    // at 4 instead of running on to 5.
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recordNo(), 4);
    EXPECT_THROW(ds.fieldByName(u"NAOEXISTE"), DbError);
    DataSet closed;
    EXPECT_EQ(closed.recordCount(), 0);
    EXPECT_EQ(closed.recordNo(), 0);
    // Without records the position cannot be set: the call is ignored rather than refused.
    closed.setRecordNo(3);
    EXPECT_EQ(closed.recordNo(), 0);
}

TEST(DataSet, TextFormFollowsTheSystemConventions) {
    DataSet ds = sample();
    ds.first();
    // The decimal comma is used and the trailing zero dropped: 12,50 reads as '12,5'.
    EXPECT_EQ(ds.fieldByName(u"VALOR").asString(), "12,5");
    EXPECT_EQ(ds.fieldByName(u"DATA").asString(), "31/01/2019");
    ds.setRecordNo(3);
    EXPECT_EQ(ds.fieldByName(u"DATA").asString(), "");
    ds.setRecordNo(4);
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), "");
    // The argument is what a null field returns; a null field read as text gives an empty string.
    EXPECT_EQ(ds.fieldByName(u"EMPRESA").asInteger(7), 7);
    ds.setRecordNo(1);
    // A name is not a number, and text that cannot be converted is an error rather than zero.
    EXPECT_THROW(ds.fieldByName(u"NOME").asInteger(), DbError);
}

// Two equalities answered from the key index: a value holding the character
// that once separated the parts must not make two different pairs one key.
TEST(DataSetFilter, KeyPartsNeverRunIntoEachOther) {
    DataSet ds;
    ds.addField("ID", FieldType::Integer);
    ds.addField("F1", FieldType::String, 10);
    ds.addField("F2", FieldType::String, 10);
    ds.createDataSet();
    const QChar us(0x1F);
    const struct {
        int id;
        QString f1, f2;
    } rows[] = {
        {1, QStringLiteral("a") + us + QStringLiteral("b"), QStringLiteral("c")},
        {2, QStringLiteral("a"), QStringLiteral("b") + us + QStringLiteral("c")},
        {3, QStringLiteral("a") + us + QStringLiteral("b"), QStringLiteral("c")},
    };
    for (const auto& r : rows) {
        ds.append();
        ds.fieldByName(u"ID").setValue(std::int64_t(r.id));
        ds.fieldByName(u"F1").setValue(r.f1);
        ds.fieldByName(u"F2").setValue(r.f2);
        ds.post();
    }
    ds.setFilter(QStringLiteral("F1 = 'a") + us + QStringLiteral("b' AND F2 = 'c'"));
    ds.setFiltered(true);
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids << int(ds.fieldByName(u"ID").asInteger(-1));
    EXPECT_EQ(ids, (QList<int>{1, 3}));
}

// A refused filter leaves the rows unfiltered (not under the filter in force
// before), and the same text given again is refused again.
TEST(DataSetFilter, RefusedFilterLeavesTheDataSetUnfilteredAndIsParsedAgain) {
    DataSet ds = sample();
    ds.setFilter("EMPRESA = '2'");
    ds.setFiltered(true);
    ASSERT_EQ(ds.recordCount(), 1);
    // The exception does not leave the earlier filter in force: all four rows are visible again
    // and the text is empty.
    EXPECT_THROW(ds.setFilter("FALTA = '1'"), DbError);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_TRUE(ds.filter().isEmpty());
    // A shortcut that skipped parsing when the text equals the last one given would let this
    // second call pass.
    EXPECT_THROW(ds.setFilter("FALTA = '1'"), DbError);
    EXPECT_EQ(ds.recordCount(), 4);
    // A good filter afterwards works as usual.
    ds.setFilter("EMPRESA = '1'");
    EXPECT_EQ(visibleEmpresas(ds), (QList<int>{1, 1}));
}
