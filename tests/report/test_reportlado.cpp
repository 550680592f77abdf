// Sub-reports side by side (Section::sides) and group headers that print the
// sums of their whole group before its rows.

#include "platform/report/reportlayout.h"
#include "tests/report/reporttestapp.h"

#include <gtest/gtest.h>

using namespace quarv::report;
using quarv::db::Decimal;
using quarv::db::Value;

namespace {

constexpr double kEps = 1e-6;
// A4 portrait, margins 10 mm: header 20 mm (10..30), footer 10 mm (277..287).
constexpr double kBodyTop = 30;
constexpr double kBodyBottom = 277;

class ReportSideBySideTest : public ::testing::Test {
protected:
    void SetUp() override { reportTestApp(); }

    // Rows (G, N, V): N from 1, G = the row's group (groupSize rows each), V = N cents.
    static std::shared_ptr<MemoryRowSource> rows(int n, int groupSize = 1000) {
        auto src = std::make_shared<MemoryRowSource>(QStringList{"G", "N", "V"});
        for (int i = 1; i <= n; ++i)
            src->addRow({Value(QStringLiteral("G%1").arg((i - 1) / groupSize + 1)), Value(std::int64_t(i)),
                         Value(Decimal(i, 2))});
        return src;
    }

    static Section side(std::shared_ptr<RowSource> src, double rowHeight, const QString& mark) {
        Section s;
        s.source = std::move(src);
        s.detail = Band(rowHeight);
        s.detail.add(Element::label(QRectF(0, 0, 10, rowHeight), mark));
        s.detail.add(Element::field(QRectF(10, 0, 30, rowHeight), QStringLiteral("N")));
        return s;
    }

    static Group group(const QString& mark, bool withHeader) {
        Group g;
        g.column = QStringLiteral("G");
        if (withHeader) {
            Band h(5);
            h.add(Element::label(QRectF(0, 0, 10, 5), mark + QStringLiteral("H")));
            h.add(Element::sum(QRectF(10, 0, 40, 5), QStringLiteral("V"), QStringLiteral("#,0.00")));
            g.header = h;
        }
        Band f(5);
        f.add(Element::label(QRectF(0, 0, 10, 5), mark + QStringLiteral("F")));
        f.add(Element::sum(QRectF(10, 0, 40, 5), QStringLiteral("V"), QStringLiteral("#,0.00")));
        g.footer = f;
        return g;
    }

    static ReportDefinition region(Section left, Section right) {
        ReportDefinition def;
        def.title = QStringLiteral("Lado a lado");
        def.page.margins = QMarginsF(10, 10, 10, 10);
        Band header(20);
        header.add(Element::label(QRectF(0, 0, 100, 8), QStringLiteral("CABEÇALHO")));
        def.pageHeader = header;
        Band footer(10);
        footer.add(Element::pageNumber(QRectF(100, 2, 90, 6)));
        def.pageFooter = footer;
        Section r;
        r.sides = {std::move(left), std::move(right)};
        r.sideOffsets = {0, 95};
        def.sections.push_back(std::move(r));
        return def;
    }

    // The body bands of one side on one page, top to bottom.
    static std::vector<const PlacedBand*> sideBands(const LayoutPage& page, int side) {
        std::vector<const PlacedBand*> out;
        for (const PlacedBand& b : page.bands)
            if (b.side == side)
                out.push_back(&b);
        return out;
    }

    // Every body band keeps clear of the page header and footer, and sits in its own column.
    static void expectInsideBody(const LayoutDocument& doc) {
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const PlacedBand& b : doc.pages[p].bands) {
                if (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter)
                    continue;
                EXPECT_GE(b.top, kBodyTop - kEps) << "page " << p + 1;
                EXPECT_LE(b.top + b.height, kBodyBottom + kEps) << "page " << p + 1;
                ASSERT_GE(b.side, 0);
                for (const PlacedItem& it : b.items)
                    EXPECT_NEAR(it.rect.left() < 105 ? 0 : 1, b.side, 0) << b.text().toStdString();
            }
        }
    }

    static void expectPageNumbers(const LayoutDocument& doc) {
        for (int p = 0; p < doc.pageCount(); ++p) {
            const auto footers = doc.pages[p].bandsOf(BandKind::PageFooter);
            ASSERT_EQ(footers.size(), 1u);
            EXPECT_EQ(footers[0]->text(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount()));
        }
    }
};

TEST_F(ReportSideBySideTest, SidesOfUnequalLengthShareThePagesAndTheNumbering) {
    // 49 rows of 5 mm fit in the 247 mm body. Left 100 rows, right 30; then
    // the reverse: the longer side goes on alone, whichever it is.
    for (const bool leftLonger : {true, false}) {
        SCOPED_TRACE(leftLonger ? "left longer" : "right longer");
        const int nLeft = leftLonger ? 100 : 30, nRight = leftLonger ? 30 : 100;
        const LayoutDocument doc =
            ReportLayout::layout(region(side(rows(nLeft), 5, "E"), side(rows(nRight), 5, "D")));
        ASSERT_EQ(doc.pageCount(), 3);
        expectInsideBody(doc);
        expectPageNumbers(doc);
        const int longSide = leftLonger ? 0 : 1, shortSide = 1 - longSide;
        const int perPage[] = {49, 49, 2};
        int expected = 1;
        for (int p = 0; p < 3; ++p) {
            const auto bands = sideBands(doc.pages[p], longSide);
            ASSERT_EQ(int(bands.size()), perPage[p]) << "page " << p + 1;
            for (std::size_t i = 0; i < bands.size(); ++i) {
                EXPECT_NEAR(bands[i]->top, kBodyTop + 5 * i, kEps);
                EXPECT_EQ(bands[i]->row + 1, expected++);
            }
            EXPECT_EQ(sideBands(doc.pages[p], shortSide).size(), p == 0 ? 30u : 0u);
        }
        // Row i of one side stands beside row i of the other.
        const auto l = sideBands(doc.pages[0], 0), r = sideBands(doc.pages[0], 1);
        for (int i = 0; i < 30; ++i)
            EXPECT_NEAR(l[i]->top, r[i]->top, kEps);
    }
}

TEST_F(ReportSideBySideTest, TheSideThatRunsOutOfRoomEndsThePageAndEachSideGoesOnWhereItStopped) {
    // Left rows of 5 mm, right rows of 10 mm: the right side has no room for
    // its 25th row (240 + 10 > 247) once the left has gone past it (49 rows).
    const LayoutDocument doc = ReportLayout::layout(region(side(rows(60), 5, "E"), side(rows(30), 10, "D")));
    ASSERT_EQ(doc.pageCount(), 2);
    expectInsideBody(doc);
    expectPageNumbers(doc);
    EXPECT_EQ(sideBands(doc.pages[0], 0).size(), 49u);
    EXPECT_EQ(sideBands(doc.pages[0], 1).size(), 24u);
    const auto l2 = sideBands(doc.pages[1], 0), r2 = sideBands(doc.pages[1], 1);
    ASSERT_EQ(l2.size(), 11u);
    ASSERT_EQ(r2.size(), 6u);
    EXPECT_EQ(l2.front()->row, 49);
    EXPECT_EQ(r2.front()->row, 24);
    EXPECT_NEAR(l2.front()->top, kBodyTop, kEps);
    EXPECT_NEAR(r2.front()->top, kBodyTop, kEps);
}

TEST_F(ReportSideBySideTest, GroupFootersFallOnEachSidesOwnLinesWithTheirOwnSums) {
    // Left groups of 3 rows, right groups of 5, both with footers; summaries
    // (grand totals) at each side's end.
    Section left = side(rows(9, 3), 5, "E");
    left.groups.push_back(group("E", false));
    Section right = side(rows(10, 5), 5, "D");
    right.groups.push_back(group("D", false));
    for (Section* s : {&left, &right}) {
        Band sum(5);
        sum.add(Element::label(QRectF(0, 0, 10, 5), QStringLiteral("TG")));
        sum.add(Element::sum(QRectF(10, 0, 40, 5), QStringLiteral("V"), QStringLiteral("#,0.00")));
        s->summary = sum;
    }
    const LayoutDocument doc = ReportLayout::layout(region(std::move(left), std::move(right)));
    ASSERT_EQ(doc.pageCount(), 1);
    expectInsideBody(doc);
    const LayoutPage& page = doc.pages[0];
    auto footers = [&](int s) {
        std::vector<std::pair<double, QString>> out;
        for (const PlacedBand* b : sideBands(page, s))
            if (b->kind == BandKind::GroupFooter || b->kind == BandKind::Summary)
                out.emplace_back(b->top - kBodyTop, b->text());
        return out;
    };
    // Left: 3 rows + footer, three times: footers at 15, 35, 55; summary at 60.
    const std::vector<std::pair<double, QString>> esquerda = {
        {15, "EF 0,06"}, {35, "EF 0,15"}, {55, "EF 0,24"}, {60, "TG 0,45"}};
    // Right: 5 rows + footer, twice: footers at 25 and 55; summary at 60.
    const std::vector<std::pair<double, QString>> direita = {{25, "DF 0,15"}, {55, "DF 0,40"}, {60, "TG 0,55"}};
    const auto e = footers(0), d = footers(1);
    ASSERT_EQ(e.size(), esquerda.size());
    ASSERT_EQ(d.size(), direita.size());
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_NEAR(e[i].first, esquerda[i].first, kEps);
        EXPECT_EQ(e[i].second, esquerda[i].second);
    }
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_NEAR(d[i].first, direita[i].first, kEps);
        EXPECT_EQ(d[i].second, direita[i].second);
    }
}

TEST_F(ReportSideBySideTest, APageBreakInsideAGroupRepeatsItsHeaderAndTheFooterSumsTheWholeGroup) {
    // Left: one group of 60 rows with a repeated header showing the group's
    // sum ahead of its rows, and a footer; right: 10 rows.
    Section left = side(rows(60, 60), 5, "E");
    Group g = group("E", true);
    g.repeatHeader = true;
    left.groups.push_back(g);
    const LayoutDocument doc = ReportLayout::layout(region(std::move(left), side(rows(10), 5, "D")));
    ASSERT_EQ(doc.pageCount(), 2);
    expectInsideBody(doc);
    expectPageNumbers(doc);
    const QString soma = QStringLiteral("18,30");  // 1 + ... + 60 cents
    const auto p1 = sideBands(doc.pages[0], 0), p2 = sideBands(doc.pages[1], 0);
    ASSERT_EQ(p1.front()->kind, BandKind::GroupHeader);
    EXPECT_EQ(p1.front()->text(), QStringLiteral("EH ") + soma);
    EXPECT_EQ(p1.size(), 49u);  // the header and 48 rows
    ASSERT_EQ(p2.front()->kind, BandKind::GroupHeader);
    EXPECT_EQ(p2.front()->text(), QStringLiteral("EH ") + soma);
    EXPECT_EQ(p2[1]->row, 48);
    EXPECT_EQ(p2.back()->kind, BandKind::GroupFooter);
    EXPECT_EQ(p2.back()->text(), QStringLiteral("EF ") + soma);
    EXPECT_EQ(sideBands(doc.pages[0], 1).size(), 10u);
    EXPECT_TRUE(sideBands(doc.pages[1], 1).empty());
}

TEST_F(ReportSideBySideTest, GroupHeadersSeeTheWholeGroupBeforeItsRowsArePrinted) {
    // An ordinary section: two levels, headers with the sums of rows not yet
    // printed (the inner groups of 4 rows, the outer of 12), each group
    // running over a page break.
    auto src = std::make_shared<MemoryRowSource>(QStringList{"A", "B", "V"});
    for (int i = 1; i <= 120; ++i)
        src->addRow({Value(QStringLiteral("A%1").arg((i - 1) / 60)), Value(QStringLiteral("B%1").arg((i - 1) / 4)),
                     Value(Decimal(i, 2))});
    ReportDefinition def = region(Section{}, Section{});
    def.sections.clear();
    Section s;
    s.source = src;
    s.detail = Band(5);
    s.detail.add(Element::field(QRectF(0, 0, 30, 5), QStringLiteral("V")));
    for (const char* col : {"A", "B"}) {
        Group g;
        g.column = QString::fromLatin1(col);
        Band h(5);
        h.add(Element::label(QRectF(0, 0, 10, 5), g.column));
        h.add(Element::sum(QRectF(10, 0, 40, 5), QStringLiteral("V"), QStringLiteral("#,0.00")));
        h.add(Element::count(QRectF(50, 0, 20, 5)));
        g.header = h;
        s.groups.push_back(g);
    }
    def.sections.push_back(std::move(s));
    const LayoutDocument doc = ReportLayout::layout(def);
    ASSERT_GE(doc.pageCount(), 3);
    int outer = 0, inner = 0;
    for (const LayoutPage& p : doc.pages) {
        for (const PlacedBand* b : p.bandsOf(BandKind::GroupHeader)) {
            const int first = b->row + 1;  // the group's first value in cents
            const int n = b->group == 0 ? 60 : 4;
            const int total = n * first + n * (n - 1) / 2;
            const QString expected = QStringLiteral("%1 %2,%3 %4")
                                         .arg(b->group == 0 ? "A" : "B")
                                         .arg(total / 100)
                                         .arg(total % 100, 2, 10, QLatin1Char('0'))
                                         .arg(n);
            EXPECT_EQ(b->text(), expected);
            (b->group == 0 ? outer : inner)++;
        }
    }
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 30);
}

}  // namespace
