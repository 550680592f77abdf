// Finding fields by name (without regard to case, Latin-1 names included) and
// reading the current record by position.

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

// Builds one record whose field names nearly coincide: 0 and 3 are the same name in another case,
// while 2 lacks the accent and is a different name. Field 3 is never given a value and stays null.
DataSet accented() {
    DataSet ds;
    ds.addField(QStringLiteral("Código"), FieldType::Integer);
    ds.addField(QStringLiteral("DESCRIÇÃO"), FieldType::String, 20);
    ds.addField(QStringLiteral("codigo"), FieldType::Integer);  // a second "CODIGO"
    ds.addField(QStringLiteral("CÓDIGO"), FieldType::Integer);  // same as the first, other case
    ds.createDataSet();
    ds.append();
    ds.field(0).setValue(std::int64_t(7));
    ds.field(1).setValue(QStringLiteral("Saúde"));
    ds.field(2).setValue(std::int64_t(8));
    ds.post();
    return ds;
}

}  // namespace

// Case is ignored for accented letters too, but the accent itself counts: 'CODIGO' finds field 2
// and 'DESCRICAO' finds nothing. Of two equal names the first field wins, and a name must match in
// full.
TEST(DataSetFields, NamesAreFoundWithoutRegardToCase) {
    DataSet ds = accented();
    struct Case {
        QString name;
        int index;
    } cases[] = {
        {QStringLiteral("código"), 0},    {QStringLiteral("CÓDIGO"), 0},     {QStringLiteral("CóDiGo"), 0},
        {QStringLiteral("descrição"), 1}, {QStringLiteral("Descrição"), 1},  {QStringLiteral("CODIGO"), 2},
        {QStringLiteral("Codigo"), 2},    {QStringLiteral("DESCRICAO"), -1}, {QStringLiteral("CÓDIG"), -1},
        {QStringLiteral(""), -1},         {QStringLiteral("CÓDIGOS"), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ds.fieldIndex(QStringView(c.name)), c.index) << c.name.toStdString();
        // The same through a Latin-1 name, as string literals in code are.
        const QByteArray latin1 = c.name.toLatin1();
        // The view and the pointer passed to hasField borrow the bytes of latin1, which therefore
        // has to outlive both calls.
        EXPECT_EQ(ds.fieldIndex(QLatin1StringView(latin1)), c.index) << c.name.toStdString();
        EXPECT_EQ(ds.hasField(latin1.constData()), c.index >= 0) << c.name.toStdString();
    }
    EXPECT_EQ(ds[u"descrição"].asString(), QStringLiteral("Saúde"));
    EXPECT_EQ(ds["codigo"].asInteger(), 8);
    // Unlike fieldIndex, which answers -1, fieldByName throws. The exception is caught by hand so
    // that its message can be checked for the name.
    try {
        ds.fieldByName("NAOEXISTE");
        ADD_FAILURE() << "unknown field accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAOEXISTE")));
    }
}

TEST(DataSetFields, ManyFieldsKeepTheirPositions) {
    DataSet ds;
    for (int i = 0; i < 300; ++i)
        ds.addField(QStringLiteral("Campo_%1").arg(i), FieldType::Integer);
    ds.createDataSet();
    for (int i = 0; i < 300; ++i) {
        // The fields were added as 'Campo_0' to 'Campo_299'; upper case goes in as a QString here
        // and lower case as a plain char pointer next.
        EXPECT_EQ(ds.fieldIndex(QStringLiteral("CAMPO_%1").arg(i)), i);
        EXPECT_EQ(ds.fieldIndex(QByteArray("campo_" + QByteArray::number(i)).constData()), i);
    }
    EXPECT_EQ(ds.fieldIndex("CAMPO_300"), -1);
}

TEST(DataSetFields, ValueByPositionReadsTheCurrentRecord) {
    DataSet ds = accented();
    ds.first();
    // std::get throws if the variant holds another type, so these lines check the stored type as
    // well as the value.
    EXPECT_EQ(std::get<std::int64_t>(ds.value(0)), 7);
    EXPECT_EQ(std::get<QString>(ds.value(1)), QStringLiteral("Saúde"));
    EXPECT_TRUE(isNull(ds.value(3)));
    // While editing, the record being edited.
    ds.edit();
    ds.field(0).setValue(std::int64_t(9));
    EXPECT_EQ(std::get<std::int64_t>(ds.value(0)), 9);
    ds.cancel();
    EXPECT_EQ(std::get<std::int64_t>(ds.value(0)), 7);
    // Four fields give positions 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW(ds.value(4), DbError);
    EXPECT_THROW(ds.value(-1), DbError);
    // The only record holds 7 in this field, so the filter hides it.
    ds.setFilter("CÓDIGO = 1");
    ds.setFiltered(true);
    EXPECT_THROW(ds.value(0), DbError);  // no current record
    ds.close();
    EXPECT_THROW(ds.value(0), DbError);
}
