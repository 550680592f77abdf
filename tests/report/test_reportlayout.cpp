/*
 * Builds small report definitions, lays them out and checks the placed bands: how many pages there
 * are, where each band sits in millimetres and what it prints. Most tests start from the page made
 * by basic(), whose body runs from 30 to 277 mm, then replace the detail or add groups, a summary
 * or further sections before calling ReportLayout::layout. The resulting document is read back
 * through bodyBands(), texts() and the pages' own bandsOf().
 */
#include "platform/report/reportlayout.h"
#include "platform/report/textmetrics.h"
#include "tests/report/reporttestapp.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace quarv::report;
using quarv::db::Decimal;
using quarv::db::Value;

namespace {

// Positions come from adding up doubles, so they are compared within this tolerance in
// millimetres.
constexpr double kEps = 1e-6;

class ReportLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { reportTestApp(); }

    // Rows (KEY, NAME, VALUE) with VALUE in cents.
    static std::shared_ptr<MemoryRowSource> rows(const std::vector<std::tuple<QString, QString, int>>& data) {
        // The values of each row must follow this column order. 2050 becomes 20.50, since the
        // integer is taken at scale 2.
        auto src = std::make_shared<MemoryRowSource>(QStringList{"KEY", "NAME", "VALUE"});
        for (const auto& [k, n, v] : data)
            src->addRow({Value(k), Value(n), Value(Decimal(v, 2))});
        return src;
    }

    // Rows count from 1, so a row's printed text is also its position in the source. With n = 0
    // the source still has its column but no rows, which the empty report test relies on.
    static std::shared_ptr<MemoryRowSource> numbered(int n) {
        auto src = std::make_shared<MemoryRowSource>(QStringList{"N"});
        for (int i = 1; i <= n; ++i)
            src->addRow({Value(std::int64_t(i))});
        return src;
    }

    // A4 portrait, margins 10 mm, header 20 mm, footer 10 mm with "Página N de M".
    static ReportDefinition basic(std::shared_ptr<RowSource> src, double detailHeight) {
        // The detail band made here reads column N. A test whose source has no such column has to
        // replace the detail before laying the report out.
        ReportDefinition def;
        def.title = QStringLiteral("Teste");
        def.page.margins = QMarginsF(10, 10, 10, 10);
        Band header(20);
        header.add(Element::label(QRectF(0, 0, 100, 8), QStringLiteral("CABEÇALHO"), FontSpec::of(10, true)));
        def.pageHeader = header;
        Band footer(10);
        footer.add(Element::hline(0, 190, 1));
        footer.add(Element::pageNumber(QRectF(100, 2, 90, 6)));
        def.pageFooter = footer;
        Section sec;
        sec.source = std::move(src);
        sec.detail = Band(detailHeight);
        sec.detail.add(Element::field(QRectF(0, 0, 40, detailHeight), QStringLiteral("N")));
        def.sections.push_back(std::move(sec));
        return def;
    }

    // The pointers lead into page.bands, so they hold only as long as the document that owns the
    // page is neither destroyed nor reassigned. The bands keep their stored order, which the
    // sequence checks depend on.
    static std::vector<const PlacedBand*> bodyBands(const LayoutPage& page) {
        std::vector<const PlacedBand*> out;
        for (const PlacedBand& b : page.bands) {
            if (b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter)
                out.push_back(&b);
        }
        return out;
    }

    // Collects across all pages in page order, so a band repeated on several pages appears once
    // for each of them.
    static QStringList texts(const LayoutDocument& doc, BandKind kind) {
        QStringList out;
        for (const LayoutPage& p : doc.pages)
            for (const PlacedBand* b : p.bandsOf(kind))
                out << b->text();
        return out;
    }
};

TEST_F(ReportLayoutTest, FixedRowsFillPagesAndNumberThem) {
    // Body: 297 - 10 - 10 - 20 (header) - 10 (footer) = 247 mm: 49 rows of 5 mm per page.
    const LayoutDocument doc = ReportLayout::layout(basic(numbered(120), 5));
    ASSERT_EQ(doc.pageCount(), 3);
    // 49 rows take 245 mm; a 50th would end at 250 and overrun the 247 mm body. That leaves 120 -
    // 98 = 22 rows for the last page.
    const int perPage[] = {49, 49, 22};
    // Runs on across pages instead of restarting, so a row lost or printed twice at a page break
    // shows up as a wrong number.
    int expectedRow = 1;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const LayoutPage& page = doc.pages[p];
        SCOPED_TRACE(p);
        // ASSERT rather than EXPECT, because the lines below index element 0 and must not run when
        // the band is missing.
        ASSERT_EQ(page.bandsOf(BandKind::PageHeader).size(), 1u);
        ASSERT_EQ(page.bandsOf(BandKind::PageFooter).size(), 1u);
        EXPECT_NEAR(page.bandsOf(BandKind::PageHeader)[0]->top, 10, kEps);
        const PlacedBand* footer = page.bandsOf(BandKind::PageFooter)[0];
        // 297 mm of paper less the 10 mm bottom margin: the footer is tied to the bottom of the
        // page, not to the last row.
        EXPECT_NEAR(footer->top + footer->height, 287, kEps);
        const auto details = page.bandsOf(BandKind::Detail);
        ASSERT_EQ(int(details.size()), perPage[p]);
        // The 10 mm margin plus the 20 mm header; each page starts again from here.
        double y = 30;
        for (const PlacedBand* d : details) {
            EXPECT_NEAR(d->top, y, kEps);
            EXPECT_LE(d->top + d->height, footer->top + kEps);
            EXPECT_EQ(d->text(), QString::number(expectedRow++));
            y += 5;
        }
        // Page 1 must already carry the total of 3, although that is settled only once the last
        // row has been placed.
        EXPECT_EQ(footer->text(), QStringLiteral("Página %1 de 3").arg(p + 1));
    }
}

TEST_F(ReportLayoutTest, EmptySourcePrintsHeaderAndFooterOnOneBlankPage) {
    // The same definition and source are laid out four times below, with one part added each time,
    // so every result differs from the one before by that part alone.
    ReportDefinition def = basic(numbered(0), 5);
    LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::PageHeader).size(), 1u);
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::Detail).size(), 0u);
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::PageFooter)[0]->text(), QStringLiteral("Página 1 de 1"));

    Band noData(8);
    noData.add(Element::label(QRectF(0, 0, 100, 8), QStringLiteral("Nenhum registro encontrado.")));
    def.sections[0].noData = noData;
    doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, BandKind::NoData), QStringList{"Nenhum registro encontrado."});
    // The summary is left out, unless the section asks for it: then it
    // follows the no-data band, its sums zero.
    Band summary(6);
    summary.add(Element::label(QRectF(0, 0, 30, 6), QStringLiteral("TOTAL")));
    summary.add(Element::sum(QRectF(30, 0, 40, 6), QStringLiteral("N"), QStringLiteral("#,0.00;-#,0.00")));
    def.sections[0].summary = summary;
    doc = ReportLayout::layout(def);
    // The summary is set by now, but a section without rows does not print it by default.
    EXPECT_TRUE(texts(doc, BandKind::Summary).isEmpty());
    def.sections[0].summaryWithoutRows = true;
    doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 1);
    // text() joins the items of a band with a space, here the label and the sum over no rows.
    EXPECT_EQ(texts(doc, BandKind::Summary), QStringList{"TOTAL 0,00"});
    // These pointers are taken after the last assignment to doc, since an earlier layout's bands
    // are gone once it is replaced.
    const PlacedBand* semDados = doc.pages[0].bandsOf(BandKind::NoData)[0];
    const PlacedBand* total = doc.pages[0].bandsOf(BandKind::Summary)[0];
    EXPECT_NEAR(total->top, semDados->top + semDados->height, kEps);
}

TEST_F(ReportLayoutTest, WrappedTextGrowsTheBandAndKeepsEveryWord) {
    QString longText;
    for (int i = 1; i <= 60; ++i)
        longText += QStringLiteral("palavra%1 ").arg(i);
    // Without the trim, a trailing space would be left in the original that joining the wrapped
    // lines could not give back.
    longText = longText.trimmed();
    auto src = std::make_shared<MemoryRowSource>(QStringList{"CODE", "TEXT"});
    src->addRow({Value(QStringLiteral("M.COB.0001")), Value(longText)});
    src->addRow({Value(QStringLiteral("M.COB.0002")), Value(QStringLiteral("curto"))});

    ReportDefinition def = basic(src, 5);
    Band detail(5);
    detail.add(Element::field(QRectF(0, 0, 25, 5), QStringLiteral("CODE")));
    detail.add(Element::field(QRectF(25, 0, 60, 5), QStringLiteral("TEXT")).wrap());
    // Drawn 5 mm long but marked stretched, so it has to reach the bottom of the band once the
    // text makes it grow.
    detail.add(Element::vline(25, 0, 5).stretched());
    def.sections[0].detail = detail;

    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto details = doc.pages[0].bandsOf(BandKind::Detail);
    ASSERT_EQ(details.size(), 2u);
    // Placed items keep the order in which they were added to the band: 0 is the code, 1 the text
    // and 2 the vertical rule.
    const PlacedItem& wrapped = details[0]->items[1];
    // Makes sure the text really wrapped; on a single line the checks below would prove little.
    ASSERT_GT(wrapped.lines.size(), 3);
    // Lines break at spaces, so joining them with one space must restore the text exactly, with no
    // word dropped, split or repeated.
    EXPECT_EQ(wrapped.lines.join(QLatin1Char(' ')), longText);
    // The usable width is the 60 mm field less the padding on both sides. The 0.01 allows for
    // small differences in measuring text.
    for (const QString& line : wrapped.lines)
        EXPECT_LE(textWidth(line, wrapped.font), 60 - 2 * wrapped.padding + 0.01) << line.toStdString();
    // The grown height is exactly that of the lines plus the padding above and below, with no
    // slack left in the band.
    const double needed = wrapped.lines.size() * wrapped.lineHeight + 2 * PlacedItem::kVerticalPadding;
    EXPECT_NEAR(details[0]->height, needed, kEps);
    // The rule follows the band; the next row starts below the grown one.
    const PlacedItem& rule = details[0]->items[2];
    EXPECT_NEAR(rule.rect.bottom(), details[0]->top + details[0]->height, kEps);
    EXPECT_NEAR(details[1]->top, details[0]->top + details[0]->height, kEps);
    // The growth belongs to one row only: the short text goes back to the declared 5 mm.
    EXPECT_NEAR(details[1]->height, 5, kEps);
}

TEST_F(ReportLayoutTest, TextTallerThanAPageContinuesOnTheNextWithoutLosingLines) {
    QString longText;
    for (int i = 1; i <= 160; ++i)
        longText += QStringLiteral("Linha %1\n").arg(i);
    // Drops the final newline so that the text equals its lines joined by newlines, as compared at
    // the end.
    longText.chop(1);
    auto src = std::make_shared<MemoryRowSource>(QStringList{"TEXT"});
    src->addRow({Value(longText)});
    ReportDefinition def = basic(src, 5);
    Band detail(5);
    detail.add(Element::field(QRectF(0, 0, 80, 5), QStringLiteral("TEXT")).wrap());
    // Has no text but is split along with the band, so its bottom edge is checked on each page
    // too.
    detail.add(Element::vline(0, 0, 5).stretched());
    def.sections[0].detail = detail;

    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_GE(doc.pageCount(), 2);
    QStringList all;
    for (const LayoutPage& page : doc.pages) {
        const PlacedBand* footer = page.bandsOf(BandKind::PageFooter)[0];
        for (const PlacedBand* d : page.bandsOf(BandKind::Detail)) {
            EXPECT_LE(d->top + d->height, footer->top + kEps);
            for (const PlacedItem& item : d->items) {
                // The band, the item's box and the lines of text are checked one by one, since a
                // box could fit while its lines ran into the footer.
                EXPECT_LE(item.rect.bottom(), footer->top + kEps);
                if (item.kind == PlacedItem::Kind::Text) {
                    EXPECT_LE(item.linesTop() + item.lines.size() * item.lineHeight, footer->top + kEps);
                    // Gathers the lines in page order, so the final comparison catches lines lost,
                    // doubled or swapped at a page break.
                    all << item.lines;
                }
            }
        }
    }
    EXPECT_EQ(all.join(QLatin1Char('\n')), longText);
    // The part carried over to page 2 is marked, which tells it from the start of a new row.
    EXPECT_TRUE(doc.pages[1].bandsOf(BandKind::Detail)[0]->continued);
}

TEST_F(ReportLayoutTest, GroupsBreakOnKeyWithHeadersFootersAndSums) {
    auto src = rows({{"A", "a1", 1000}, {"A", "a2", 2050}, {"B", "b1", 5}, {"C", "c1", 100}, {"C", "c2", 200},
                     {"C", "c3", 300}});
    ReportDefinition def = basic(src, 5);
    Section& sec = def.sections[0];
    sec.detail = Band(5);
    sec.detail.add(Element::field(QRectF(0, 0, 30, 5), QStringLiteral("NAME")));
    sec.detail.add(Element::field(QRectF(30, 0, 30, 5), QStringLiteral("VALUE"), {}, Qt::AlignRight,
                                  QStringLiteral("#,0.00;-#,0.00")));
    // Filled in completely before push_back, which copies it; later changes to g would not reach
    // the section.
    Group g;
    g.column = QStringLiteral("KEY");
    g.header = Band(6);
    g.header->add(Element::expr(QRectF(0, 0, 60, 6), [](const BandContext& c) {
        return QStringLiteral("Grupo %1").arg(c.text(QStringLiteral("KEY")));
    }));
    g.footer = Band(6);
    g.footer->add(Element::count(QRectF(0, 0, 20, 6)));
    g.footer->add(Element::sum(QRectF(30, 0, 30, 6), QStringLiteral("VALUE"), QStringLiteral("#,0.00;-#,0.00")));
    sec.groups.push_back(g);
    sec.summary = Band(6);
    sec.summary->add(Element::label(QRectF(0, 0, 20, 6), QStringLiteral("TOTAL")));
    sec.summary->add(Element::sum(QRectF(30, 0, 30, 6), QStringLiteral("VALUE"), QStringLiteral("#,0.00;-#,0.00")));

    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList sequence;
    for (const PlacedBand* b : bodyBands(doc.pages[0]))
        sequence << b->text();
    // Each footer counts and sums only its own group, as with A: 2 rows, 10.00 + 20.50 = 30.50.
    // The summary covers them all: 30.50 + 0.05 + 6.00 = 36.55.
    const QStringList expected{"Grupo A", "a1 10,00", "a2 20,50", "2 30,50",
                               "Grupo B", "b1 0,05",  "1 0,05",
                               "Grupo C", "c1 1,00",  "c2 2,00",  "c3 3,00", "3 6,00",
                               "TOTAL 36,55"};
    EXPECT_EQ(sequence, expected);
}

TEST_F(ReportLayoutTest, NestedGroupsCloseInnerFirstAndNewPagePerOuterGroup) {
    auto src = std::make_shared<MemoryRowSource>(QStringList{"OUTER", "INNER", "V"});
    // INNER is "y" on both sides of the change from OUTER 1 to 2. The inner group must still close
    // and reopen there, because a break in an outer group ends the groups inside it.
    const char* data[][2] = {{"1", "x"}, {"1", "x"}, {"1", "y"}, {"2", "y"}, {"2", "y"}};
    for (auto& d : data)
        src->addRow({Value(QString::fromUtf8(d[0])), Value(QString::fromUtf8(d[1])), Value(Decimal(100, 2))});
    ReportDefinition def = basic(src, 5);
    Section& sec = def.sections[0];
    sec.detail = Band(5);
    // The order of the groups sets the nesting: the first one pushed is the outermost.
    for (const char* column : {"OUTER", "INNER"}) {
        Group g;
        g.column = QString::fromUtf8(column);
        // Only the outer group asks for a new page. The first group does not leave a blank page
        // ahead of it, so two outer groups make two pages.
        g.newPage = g.column == QLatin1String("OUTER");
        g.header = Band(5);
        // column is captured by value and points to a string literal, so the lambda stays valid
        // when layout calls it after the loop has ended.
        g.header->add(Element::expr(QRectF(0, 0, 50, 5), [column](const BandContext& c) {
            return QStringLiteral("H%1=%2").arg(QString::fromUtf8(column), c.text(QString::fromUtf8(column)));
        }));
        g.footer = Band(5);
        g.footer->add(Element::expr(QRectF(0, 0, 50, 5), [column](const BandContext& c) {
            // count() and sum() answer for the group whose footer is being printed, so the same
            // lambda gives 2 rows for an inner group and 3 for the outer one around it.
            return QStringLiteral("F%1 %2 %3").arg(QString::fromUtf8(column)).arg(c.count()).arg(c.sum(QStringLiteral("V")).toString());
        }));
        sec.groups.push_back(g);
    }
    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 2);
    auto seq = [&](int p) {
        QStringList out;
        for (const PlacedBand* b : bodyBands(doc.pages[p])) {
            // Detail bands have no elements here and would only add empty strings to the sequence.
            if (b->kind != BandKind::Detail)
                out << b->text();
        }
        return out;
    };
    // The inner footer comes before the outer one, and the outer totals add up the inner: 2 + 1 =
    // 3 rows and 2.00 + 1.00 = 3.00.
    EXPECT_EQ(seq(0), (QStringList{"HOUTER=1", "HINNER=x", "FINNER 2 2,00", "HINNER=y", "FINNER 1 1,00",
                                   "FOUTER 3 3,00"}));
    EXPECT_EQ(seq(1), (QStringList{"HOUTER=2", "HINNER=y", "FINNER 2 2,00", "FOUTER 2 2,00"}));
}

TEST_F(ReportLayoutTest, ColumnHeaderAndRepeatedGroupHeaderOnEveryPageTitleOnlyOnFirst) {
    ReportDefinition def = basic(numbered(100), 5);
    def.titleBand = Band(10);
    def.titleBand->add(Element::label(QRectF(0, 0, 100, 10), QStringLiteral("TÍTULO")));
    Section& sec = def.sections[0];
    sec.columnHeader = Band(6);
    sec.columnHeader->add(Element::label(QRectF(0, 0, 40, 6), QStringLiteral("Número")));
    Group g;
    // A group can take its key from a function instead of a column. This constant key puts all 100
    // rows in one group, so any later group header is a repeat and not a new group.
    g.key = [](const BandContext&) { return QStringLiteral("único"); };
    g.repeatHeader = true;
    g.header = Band(5);
    g.header->add(Element::label(QRectF(0, 0, 40, 5), QStringLiteral("Grupo")));
    sec.groups.push_back(g);

    const LayoutDocument doc = ReportLayout::layout(def);
    // Page 1 has 247 - 10 - 6 - 5 = 226 mm for rows, which holds 45. Later pages have no title and
    // hold 47 in 236 mm, so 45 + 47 + 8 makes the 100.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(texts(doc, BandKind::Title), QStringList{"TÍTULO"});
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::Title).size(), 1u);
    int rows = 0;
    for (const LayoutPage& page : doc.pages) {
        const auto body = bodyBands(page);
        // Guards the indexing below, which reaches body[2] on the first page.
        ASSERT_GE(body.size(), 3u);
        size_t i = 0;
        // Only the first page opens with the title, which shifts the two headers that follow by
        // one place.
        if (&page == &doc.pages[0]) {
            EXPECT_EQ(body[i++]->kind, BandKind::Title);
        }
        EXPECT_EQ(body[i++]->kind, BandKind::ColumnHeader);
        EXPECT_EQ(body[i++]->kind, BandKind::GroupHeader);
        rows += int(page.bandsOf(BandKind::Detail).size());
    }
    EXPECT_EQ(rows, 100);
}

TEST_F(ReportLayoutTest, GroupHeaderIsNotLeftAloneAtThePageBottom) {
    // 48 rows of group "A" leave 7 mm: room for the 6 mm header of "B" but not its first row.
    std::vector<std::tuple<QString, QString, int>> data;
    for (int i = 0; i < 47; ++i)
        data.emplace_back(QStringLiteral("A"), QStringLiteral("a"), 1);
    data.emplace_back(QStringLiteral("B"), QStringLiteral("b"), 1);
    ReportDefinition def = basic(rows(data), 5);
    Section& sec = def.sections[0];
    sec.detail = Band(5);
    sec.detail.add(Element::field(QRectF(0, 0, 30, 5), QStringLiteral("NAME")));
    Group g;
    g.column = QStringLiteral("KEY");
    g.header = Band(6);
    g.header->add(Element::field(QRectF(0, 0, 30, 6), QStringLiteral("KEY")));
    sec.groups.push_back(g);
    // page 1: header A (6) + 47 rows (235) = 241 of 247; header B (6) fits, its row does not.
    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 2);
    const auto second = bodyBands(doc.pages[1]);
    // The header moves over together with its row, making two bands. Had it stayed on page 1, the
    // row would stand here alone.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->kind, BandKind::GroupHeader);
    EXPECT_EQ(second[0]->text(), QStringLiteral("B"));
}

TEST_F(ReportLayoutTest, VisibilityRulesAndSectionsOnNewPages) {
    auto src = rows({{"S", "mostra", 1}, {"N", "esconde", 2}, {"S", "mostra2", 3}});
    ReportDefinition def = basic(src, 5);
    Section& first = def.sections[0];
    first.detail = Band(5);
    first.detail.add(Element::field(QRectF(0, 0, 30, 5), QStringLiteral("NAME")));
    // The rule is run for each row with that row's values. A row that fails it places no band at
    // all, so it does not show up as an empty string either.
    first.detail.showIf([](const BandContext& c) { return c.text(QStringLiteral("KEY")) == QLatin1String("S"); });
    first.summary = Band(5);
    // Here the rule sits on one element, not on the band: the label goes but the rest of the
    // summary still prints.
    first.summary->add(Element::label(QRectF(0, 0, 30, 5), QStringLiteral("assinatura")).showIf([](const BandContext&) {
        return false;
    }));
    first.summary->add(Element::count(QRectF(40, 0, 30, 5)));

    Section second;
    second.source = rows({{"X", "segunda", 1}});
    // The first section fills only 15 mm, so without this the second would have room to follow on
    // the same page.
    second.newPage = true;
    second.detail = Band(5);
    second.detail.add(Element::field(QRectF(0, 0, 30, 5), QStringLiteral("NAME")));
    // Adding to def.sections can move its elements and leave the reference first dangling, so
    // everything done through first has to come before this.
    def.sections.push_back(second);

    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_EQ(doc.pageCount(), 2);
    QStringList page1;
    for (const PlacedBand* b : bodyBands(doc.pages[0]))
        page1 << b->text();
    // The count is 3 though only two rows are printed: hiding a row's band does not take the row
    // out of the totals. The hidden label leaves no stray space before the number.
    EXPECT_EQ(page1, (QStringList{"mostra", "mostra2", "3"}));
    EXPECT_EQ(texts(doc, BandKind::Detail).last(), QStringLiteral("segunda"));
    EXPECT_EQ(doc.pages[1].bandsOf(BandKind::Detail).size(), 1u);
    // Page numbers and the total run through the whole report and do not restart with each
    // section.
    EXPECT_EQ(doc.pages[1].bandsOf(BandKind::PageFooter)[0]->text(), QStringLiteral("Página 2 de 2"));
}

TEST_F(ReportLayoutTest, LandscapeLetterUsesItsOwnPaper) {
    ReportDefinition def = basic(numbered(3), 5);
    def.page.paper = QPageSize::Letter;
    def.page.orientation = QPageLayout::Landscape;
    const LayoutDocument doc = ReportLayout::layout(def);
    // Letter is 215.9 by 279.4 mm upright, so landscape swaps the two sides. The wider 0.1
    // tolerance leaves room for rounding in the paper size.
    EXPECT_NEAR(doc.page.paperSize().width(), 279.4, 0.1);
    EXPECT_NEAR(doc.page.paperSize().height(), 215.9, 0.1);
    const PlacedBand* footer = doc.pages[0].bandsOf(BandKind::PageFooter)[0];
    // The footer has to end at 205.9 mm, the height of the turned paper less the bottom margin,
    // and not at the 287 mm of upright A4.
    EXPECT_NEAR(footer->top + footer->height, 215.9 - 10, 0.1);
}

}  // namespace
