// Texts that do not fit their cell: a row of adjacent amount cells, laid out
// and painted, never puts one cell's text over the next. Each case is a row
// of cell widths and amounts; the text of every cell must lie inside its
// cell (printed smaller when needed), and the painted page must have no ink
// in the blank between two cells.

#include "platform/report/reportformat.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportrenderer.h"
#include "platform/report/textmetrics.h"
#include "tests/report/reporttestapp.h"

#include <gtest/gtest.h>

using namespace quarv::report;
using quarv::db::Decimal;
using quarv::db::Value;

namespace {

const QString kAmount = QStringLiteral("#,0.00;-#,0.00");

struct FitCase {
    const char* name;
    std::vector<double> widths;  // mm, left to right, side by side
    std::vector<const char*> values;  // amounts as the database gives them
    double pointSize;
    bool bold;
    bool shrinks;  // some cell has to be printed smaller
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CellFit : public ::testing::TestWithParam<FitCase> {
protected:
    void SetUp() override { reportTestApp(); }

    // One detail row of the values, cells right-aligned, no rules drawn.
    static ReportDefinition row(const FitCase& c, double height) {
        QStringList columns;
        std::vector<Value> values;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            columns << QStringLiteral("C%1").arg(i);
            values.emplace_back(*Decimal::parse(QString::fromLatin1(c.values[i])));
        }
        auto src = std::make_shared<MemoryRowSource>(columns);
        src->addRow(values);
        ReportDefinition def;
        def.page.orientation = QPageLayout::Landscape;
        def.page.margins = QMarginsF(10, 10, 10, 10);
        Section s;
        s.source = src;
        s.detail = Band(height);
        double x = 0;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            s.detail.add(Element::field(QRectF(x, 0, c.widths[i], height), columns[int(i)],
                                        FontSpec::of(c.pointSize, c.bold), Qt::AlignRight | Qt::AlignVCenter, kAmount));
            x += c.widths[i];
        }
        def.sections.push_back(std::move(s));
        return def;
    }
};

TEST_P(CellFit, NoCellPrintsOverItsNeighbour) {
    const FitCase& c = GetParam();
    ASSERT_EQ(c.widths.size(), c.values.size());
    const double height = 5;
    const LayoutDocument doc = ReportLayout::layout(row(c, height));
    ASSERT_EQ(doc.pageCount(), 1);
    const auto details = doc.pages[0].bandsOf(BandKind::Detail);
    ASSERT_EQ(details.size(), 1u);
    const PlacedBand& band = *details[0];
    ASSERT_EQ(band.items.size(), c.values.size());

    bool smaller = false;
    for (std::size_t i = 0; i < band.items.size(); ++i) {
        const PlacedItem& item = band.items[i];
        SCOPED_TRACE(c.values[i]);
        // The whole amount is printed, never cut short.
        ASSERT_EQ(item.lines.size(), 1);
        EXPECT_EQ(item.lines[0], formatDecimal(*Decimal::parse(QString::fromLatin1(c.values[i])), kAmount));
        // Its ink lies between the cell's paddings, at the size it is printed.
        const double inner = item.rect.width() - 2 * item.padding;
        EXPECT_LE(textWidth(item.lines[0], item.font), inner + 1e-6) << item.font.pointSize << " pt";
        EXPECT_FALSE(item.clipped);
        EXPECT_GE(item.font.pointSize, kMinFitPointSize);
        EXPECT_LE(item.font.pointSize, c.pointSize);
        EXPECT_EQ(item.font.bold, c.bold);
        smaller = smaller || item.font.pointSize < c.pointSize;
    }
    EXPECT_EQ(smaller, c.shrinks);

    // The painted row: no dark pixel in the blank 0.3 mm either side of a
    // border between two cells.
    const double dpi = 600;
    const QImage page = ReportRenderer::pageImage(doc, 0, dpi);
    const double px = dpi / 25.4;
    const int top = int(band.top * px), bottom = int((band.top + height) * px);
    double border = doc.page.margins.left();
    for (std::size_t i = 0; i + 1 < c.widths.size(); ++i) {
        border += c.widths[i];
        for (int x = int((border - 0.3) * px); x <= int((border + 0.3) * px); ++x)
            for (int y = top; y < bottom; ++y)
                ASSERT_GT(qGray(page.pixel(x, y)), 200) << "ink at the border after cell " << i << ", x " << x;
    }
    // Something was painted in every cell (the amounts are there).
    double left = doc.page.margins.left();
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
        bool ink = false;
        for (int x = int(left * px); x < int((left + c.widths[i]) * px) && !ink; ++x)
            for (int y = top; y < bottom && !ink; ++y)
                ink = qGray(page.pixel(x, y)) < 128;
        EXPECT_TRUE(ink) << "cell " << i;
        left += c.widths[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CellFit,
    ::testing::Values(
        FitCase{"SmallAmountsKeepTheirSize", {25, 25, 25}, {"1234.56", "-0.05", "999999.99"}, 7, false, false},
        FitCase{"NineDigitTotalsInNineteenMillimetres",
                {19, 19, 19, 19, 19, 19, 19, 19},
                {"73038522.00", "64000.00", "-999999999.99", "999999999.99", "123456789.01", "0.00", "-64000.00",
                 "458123907.45"},
                7, true, true},
        FitCase{"WidestAmountWithSign", {18, 18}, {"-9999999999.99", "9999999999.99"}, 7, true, true},
        FitCase{"WidestAmountInAWideColumn", {40, 40}, {"-9999999999.99", "9999999999.99"}, 7, true, false},
        FitCase{"MixedWidths", {12, 30, 16, 22}, {"99999999.99", "-9999999999.99", "1234567.89", "-123456789.00"}, 8,
                false, true}),
    [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

// A cell too narrow for its text even at the smallest size is cut at its
// sides when painted, so the neighbour stays clean.
TEST(CellFitNarrow, TooNarrowEvenAtTheSmallestSizeIsClippedToItsCell) {
    reportTestApp();
    auto src = std::make_shared<MemoryRowSource>(QStringList{"A", "B"});
    src->addRow({Value(Decimal::fromInt(9999999999)), Value(Decimal::fromInt(1))});
    ReportDefinition def;
    def.page.margins = QMarginsF(10, 10, 10, 10);
    Section s;
    s.source = src;
    s.detail = Band(5);
    s.detail.add(Element::field(QRectF(0, 0, 6, 5), QStringLiteral("A"), FontSpec::of(8), Qt::AlignLeft | Qt::AlignVCenter,
                                kAmount));
    s.detail.add(Element::field(QRectF(6, 0, 30, 5), QStringLiteral("B"), FontSpec::of(8), Qt::AlignRight | Qt::AlignVCenter,
                                kAmount));
    def.sections.push_back(std::move(s));
    const LayoutDocument doc = ReportLayout::layout(def);
    const PlacedBand& band = *doc.pages[0].bandsOf(BandKind::Detail)[0];
    const PlacedItem& narrow = band.items[0];
    EXPECT_TRUE(narrow.clipped);
    EXPECT_DOUBLE_EQ(narrow.font.pointSize, kMinFitPointSize);
    EXPECT_FALSE(band.items[1].clipped);

    const double dpi = 600, px = dpi / 25.4;
    const QImage page = ReportRenderer::pageImage(doc, 0, dpi);
    const int top = int(band.top * px), bottom = int((band.top + 5) * px);
    // Between the narrow cell's right side and the right-aligned "1,00" of
    // the next cell there is nothing but paper.
    for (int x = int((10 + 6.05) * px); x < int((10 + 6 + 20) * px); ++x)
        for (int y = top; y < bottom; ++y)
            ASSERT_GT(qGray(page.pixel(x, y)), 200) << "x " << x;
}

}  // namespace
