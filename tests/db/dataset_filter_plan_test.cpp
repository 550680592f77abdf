// The key index answers the equality part of a filter and tests the rest on
// the rows it finds: its answer must be the one of a plain scan, row for row.

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/filter.h"

#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

// 90 rows over every kind a filter meets, with NULLs, trailing blanks, an
// apostrophe and empty text.
DataSet table() {
    // The columns repeat with different periods, so values and nulls combine in many ways. Row 1,
    // for example, has EMPRESA 2, NEMPG 1, 'SOUZA', -18,75 and 29/01/2019, while row 0 is null in
    // all but ID and NEMPG. VALOR runs from -25,00 to 25,00 in steps of 6,25.
    DataSet ds;
    ds.addField("ID", FieldType::Integer);
    ds.addField("EMPRESA", FieldType::Integer);
    ds.addField("NEMPG", FieldType::Integer);
    ds.addField("Nome", FieldType::String, 30);
    ds.addField("VALOR", FieldType::Decimal, 0, 2);
    ds.addField("DATA", FieldType::Date);
    ds.createDataSet();
    const QString nomes[] = {"D'ÁVILA  ", "SOUZA", "", "   ", "souza", "AÇÃO"};
    for (int i = 0; i < 90; ++i) {
        ds.append();
        ds.fieldByName("ID").setValue(std::int64_t(i));
        // Both arms are wrapped in Value because the conditional operator needs a common type for
        // Null and the number.
        ds.fieldByName("EMPRESA").setValue(i % 11 == 0 ? Value(Null{}) : Value(std::int64_t(1 + i % 3)));
        ds.fieldByName("NEMPG").setValue(std::int64_t(i % 7));
        ds.fieldByName("NOME").setValue(i % 13 == 0 ? Value(Null{}) : Value(nomes[i % 6]));
        ds.fieldByName("VALOR").setValue(i % 17 == 0 ? Value(Null{}) : Value(Decimal((i % 9 - 4) * 625, 2)));
        ds.fieldByName("DATA").setValue(i % 5 == 0 ? Value(Null{}) : Value(QDate(2019, 1, 28).addDays(i % 6)));
        ds.post();
    }
    return ds;
}

// Walks the dataset through its cursor, so it sees the rows the active filter lets through, and
// leaves the cursor at the end.
std::vector<std::int64_t> visibleIds(DataSet& ds) {
    std::vector<std::int64_t> out;
    const int id = ds.fieldIndex("ID");
    for (ds.first(); !ds.eof(); ds.next())
        out.push_back(std::get<std::int64_t>(ds.value(id)));
    return out;
}

// The reference answer: tests the parsed expression on each physical row, whatever filter is
// active and without the index. The rows come in physical order, so comparing with visibleIds
// checks order as well as content. ID has to remain the first column, since it is read as element
// 0.
std::vector<std::int64_t> scannedIds(const DataSet& ds, const QString& filter) {
    const FilterExpr expr = FilterExpr::parse(filter, ds);
    std::vector<std::int64_t> out;
    for (int r = 0; r < ds.physicalRowCount(); ++r)
        if (expr.matches(ds.physicalRow(r)))
            out.push_back(std::get<std::int64_t>(ds.physicalRow(r)[0]));
    return out;
}

struct PlanCase {
    const char* name;
    const char* filter;
    bool indexed;  // answered from the key index (else scanned)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlanCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name << ": " << c.filter; }

class FilterPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FilterPlan, IndexGivesTheRowsOfAScan) {
    const PlanCase& c = GetParam();
    DataSet ds = table();
    const QString filter = QString::fromUtf8(c.filter);
    // An expression without branches has no equality part to look up and is scanned. Checking this
    // separately matters because both ways give the same rows, so a lost index would otherwise go
    // unnoticed.
    EXPECT_EQ(!FilterExpr::parse(filter, ds).branches().empty(), c.indexed);
    const auto expected = scannedIds(ds, filter);
    ds.setFilter(filter);
    ds.setFiltered(true);
    EXPECT_EQ(visibleIds(ds), expected);
    // A second filter on the same fields reuses the index built for the first.
    ds.setFilter(QStringLiteral("EMPRESA = 2"));
    ds.setFilter(filter);
    EXPECT_EQ(visibleIds(ds), expected);
}

// A filter is indexed when each alternative of its OR holds an equality to look up.
// 'union_with_rests' gives three: EMPRESA 1 with NEMPG 2, EMPRESA 3 with VALOR < 0 tested
// afterwards, and NEMPG 5. In 'or_with_a_range_is_scanned' the second alternative has no equality,
// so everything is scanned. Alternatives may overlap: row 9 has EMPRESA 1 and NEMPG 2 and
// satisfies two terms of 'union_of_overlapping_terms', yet must appear once.
const PlanCase kPlanCases[] = {
    {"equality_and_range", "EMPRESA = 1 AND VALOR > 0", true},
    {"equality_and_or_with_is_null", "EMPRESA = '1' AND (NOME IS NULL OR VALOR < 0)", true},
    {"two_equalities_and_is_null", "EMPRESA = 2 AND NEMPG = 3 AND DATA IS NULL", true},
    {"same_field_twice_contradicts", "EMPRESA = 1 AND EMPRESA = 2", true},
    {"same_field_twice_agrees", "EMPRESA = 1 AND NEMPG = 4 AND EMPRESA = '1'", true},
    {"equality_and_its_negation", "EMPRESA = 1 AND EMPRESA <> 1", true},
    {"equality_with_null_selects_nothing", "EMPRESA = NULL AND VALOR > 0", true},
    {"apostrophe_and_trailing_blanks", "NOME = 'D''ÁVILA' AND VALOR >= 0", true},
    {"empty_text_matches_blanks_not_null", "NOME = '' AND EMPRESA = 1", true},
    {"text_is_case_sensitive", "NOME = 'souza' OR NOME = 'AÇÃO'", true},
    {"not_of_unknown_stays_unknown", "EMPRESA = '1' AND NOT (VALOR > 0)", true},
    {"decimal_and_date_keys", "VALOR = '-18,75' AND DATA = '31/01/2019'", true},
    {"date_in_both_notations", "DATA = '2019-01-31' OR DATA = '01/02/2019'", true},
    {"union_of_equalities", "EMPRESA = 1 OR EMPRESA = 3", true},
    {"union_of_overlapping_terms", "EMPRESA = 1 OR NEMPG = 2 OR (EMPRESA = 1 AND NEMPG = 3)", true},
    {"union_with_rests", "(EMPRESA = 1 AND NEMPG = 2) OR (EMPRESA = 3 AND VALOR < 0) OR NEMPG = 5", true},
    {"literal_on_the_left", "1 = EMPRESA AND NEMPG = 2", true},
    {"field_against_field_in_rest", "EMPRESA = NEMPG AND NEMPG = 1", true},
    {"negated_equality_beside_key", "NOT (EMPRESA = 1) AND NEMPG = 2", true},
    {"nested_parentheses_flattened", "((EMPRESA = 2) AND (NEMPG = 1 AND (VALOR <> 0 OR DATA IS NULL)))", true},
    {"or_with_a_range_is_scanned", "EMPRESA = 1 OR VALOR > 0", false},
    {"range_only_is_scanned", "VALOR >= 0 AND DATA < '30/01/2019'", false},
    {"not_over_equalities_is_scanned", "NOT (EMPRESA = 1 AND NEMPG = 2)", false},
};

// The case names become test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Filters, FilterPlan, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilterPlan, FollowsEditsOfTheRows) {
    DataSet ds = table();
    const QString filter = QStringLiteral("EMPRESA = 2 AND (VALOR > 0 OR NOME IS NULL)");
    ds.setFilter(filter);
    ds.setFiltered(true);
    ASSERT_FALSE(ds.isEmpty());
    // This is row 7, the first with EMPRESA 2 and a positive VALOR, 18,75.
    ds.first();
    ds.edit();
    ds.fieldByName("VALOR").setValue(Decimal(-1, 0));
    // Both sides of the OR have to become false for the row to leave the filter, so the name is
    // set as well as the negative amount.
    ds.fieldByName("NOME").setValue(QStringLiteral("X"));
    ds.post();
    ds.append();
    ds.fieldByName("ID").setValue(std::int64_t(1000));
    ds.fieldByName("EMPRESA").setValue(std::int64_t(2));
    // NOME was not set and is null, so the new row satisfies the filter even without a VALOR.
    ds.post();
    EXPECT_EQ(visibleIds(ds), scannedIds(ds, filter));
    EXPECT_EQ(visibleIds(ds).back(), 1000);
}

QString nested(int levels, const QString& open, const QString& inner, const QString& close) {
    return open.repeated(levels) + inner + close.repeated(levels);
}

TEST(FilterDepth, RefusesNestingBeyondTheBoundWithAClearError) {
    DataSet ds = table();
    // Filtering is switched on first, so each setFilter below takes effect at once.
    ds.setFiltered(true);
    // At the bound: accepted and answered.
    ds.setFilter(nested(kMaxFilterDepth, "(", "EMPRESA = 1", ")"));
    EXPECT_EQ(visibleIds(ds), scannedIds(ds, "EMPRESA = 1"));
    // An even number of NOTs cancels out, which is why the plain equality is the expected answer.
    // With an odd bound this line would select the opposite rows.
    ds.setFilter(nested(kMaxFilterDepth, "NOT ", "EMPRESA = 1", ""));
    EXPECT_EQ(visibleIds(ds), scannedIds(ds, "EMPRESA = 1"));

    // The third filter repeats its opening only as often as the bound allows, but each repetition
    // opens two parentheses, so it nests twice as deep. The last one has neither an operand nor
    // closing parentheses and must still be refused for its depth.
    const QString tooDeep[] = {
        nested(kMaxFilterDepth + 1, "(", "EMPRESA = 1", ")"),
        nested(kMaxFilterDepth + 1, "NOT ", "EMPRESA = 1", ""),
        nested(kMaxFilterDepth, "(EMPRESA = 1 AND (", "NEMPG = 1", "))"),
        // Far beyond: refused before the stack runs out, unbalanced or not.
        nested(200000, "(", "EMPRESA = 1", ")"),
        nested(200000, "NOT (", "", ""),
    };
    for (const QString& f : tooDeep) {
        try {
            ds.setFilter(f);
            ADD_FAILURE() << "accepted a filter of " << f.size() << " characters";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Usage);
            EXPECT_TRUE(e.message().contains(QStringLiteral("acima de %1 níveis").arg(kMaxFilterDepth)))
                << e.message().toStdString();
            // The fourth filter alone has 400011 characters.
            EXPECT_LT(e.message().size(), 400) << "the message quotes the whole filter";
        }
    }
}

TEST(FilterDepth, LongFlatChainsAreNotNesting) {
    DataSet ds = table();
    QStringList terms;
    // NEMPG runs from 0 to 6, so the terms from 101 up match nothing and the result is that of
    // NEMPG = 1. That term occurs 6667 times, and still no row may be listed twice.
    for (int i = 0; i < 20000; ++i)
        terms << QStringLiteral("NEMPG = %1").arg(i % 3 == 0 ? 1 : 100 + i);
    const QString anyOf = terms.join(QStringLiteral(" OR "));
    ds.setFilter(anyOf);
    ds.setFiltered(true);
    EXPECT_EQ(visibleIds(ds), scannedIds(ds, "NEMPG = 1"));
    // The same for AND: 5000 tests beside a single equality, all at one level.
    ds.setFilter(QStringLiteral("EMPRESA = 1 AND ") + QStringList(5000, QStringLiteral("VALOR IS NOT NULL")).join(" AND "));
    EXPECT_EQ(visibleIds(ds), scannedIds(ds, "EMPRESA = 1 AND VALOR IS NOT NULL"));
}

}  // namespace
