/*
 * Checks what a report definition turns into: the text and page count of an exported PDF, the
 * bands of a layout, and the pixels of a rendered page. The PDF checks run the external programs
 * pdftotext and pdfinfo, so both must be on the path. Three of the four tests share one report
 * definition and change only its row source, which must have the columns DESCRICAO and VALOR. The
 * fixture prepares the application and a temporary folder before each test.
 */
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportrenderer.h"
#include "tests/report/reporttestapp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace quarv::report;
using quarv::db::Decimal;
using quarv::db::FieldType;
using quarv::db::Value;

namespace {

// The lone dash sends the text to standard output. A program that cannot start or takes over 30
// seconds gives a marker text that matches no expected text, so the checks on it fail.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the number after "Pages:" in pdfinfo's output. Without such a line, as when the program
// did not run, the result is -1, which equals no real page count.
int pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The amount column starts at 140 and is 40 wide in header, detail and summary alike; move all
// three together or the figures leave their heading. The source is moved into the section.
ReportDefinition invoiceLike(std::shared_ptr<RowSource> src) {
    ReportDefinition def;
    def.title = QStringLiteral("Relação de Teste");
    Band header(14);
    header.add(Element::label(QRectF(0, 0, 150, 7), QStringLiteral("RELAÇÃO ANALÍTICA DE EMPENHOS"),
                              FontSpec::of(10, true)));
    header.add(Element::pageNumber(QRectF(150, 0, 47, 7)));
    header.add(Element::label(QRectF(0, 7, 40, 7), QStringLiteral("Descrição"), FontSpec::of(8, true)));
    header.add(Element::label(QRectF(140, 7, 40, 7), QStringLiteral("Valor"), FontSpec::of(8, true), Qt::AlignRight));
    def.pageHeader = header;
    Band footer(6);
    footer.add(Element::hline(0, 197, 0.5));
    footer.add(Element::label(QRectF(0, 1, 197, 5), QStringLiteral("Fornecedor do Sistema Ltda. - Configurações fiscais")));
    def.pageFooter = footer;
    Section sec;
    sec.source = std::move(src);
    sec.detail = Band(5);
    sec.detail.add(Element::field(QRectF(0, 0, 140, 5), QStringLiteral("DESCRICAO")).wrap());
    sec.detail.add(Element::field(QRectF(140, 0, 40, 5), QStringLiteral("VALOR"), {}, Qt::AlignRight | Qt::AlignTop,
                                  QStringLiteral("#,0.00;-#,0.00")));
    sec.summary = Band(6);
    sec.summary->add(Element::label(QRectF(0, 0, 40, 6), QStringLiteral("TOTAL")));
    sec.summary->add(Element::sum(QRectF(140, 0, 40, 6), QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")));
    def.sections.push_back(std::move(sec));
    return def;
}

class ReportPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        reportTestApp();
        ASSERT_TRUE(m_dir.isValid());
    }
    QTemporaryDir m_dir;
};

TEST_F(ReportPdfTest, PdfHoldsTheTextsPagesAndPageNumbers) {
    auto src = std::make_shared<MemoryRowSource>(QStringList{"DESCRICAO", "VALOR"});
    // 80 rows of 5 mm or more need at least 400 mm, so the detail must break over pages.
    // Decimal(123450, 2) is 1234.50: the second argument counts the decimal places.
    for (int i = 1; i <= 80; ++i)
        src->addRow({Value(QStringLiteral("Aquisição de material número %1 — ação").arg(i)), Value(Decimal(123450, 2))});
    Report report(invoiceLike(src));
    const LayoutDocument doc = report.layout();
    ASSERT_GE(doc.pageCount(), 2);

    const QString path = m_dir.filePath(QStringLiteral("relatorio.pdf"));
    QString error;
    ASSERT_TRUE(report.exportPdf(path, &error)) << error.toStdString();
    // exportPdf is given no layout, so this also checks that the file breaks into as many pages as
    // doc.
    EXPECT_EQ(pdfPages(path), doc.pageCount());
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("RELAÇÃO ANALÍTICA DE EMPENHOS"))) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de %1").arg(doc.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(doc.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Aquisição de material número 80")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(text.contains(QStringLiteral("98.760,00")));  // 80 x 1.234,50
    // Ligatures would give back "ﬁ" instead of "fi".
    EXPECT_EQ(text.count(QStringLiteral("Fornecedor do Sistema Ltda. - Configurações fiscais")), doc.pageCount());
}

TEST_F(ReportPdfTest, UnwritablePathIsReportedNotIgnored) {
    Report report(invoiceLike(std::make_shared<MemoryRowSource>(QStringList{"DESCRICAO", "VALOR"})));
    QString error;
    EXPECT_FALSE(report.exportPdf(m_dir.filePath(QStringLiteral("nao/existe/x.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Não foi possível gravar"))) << error.toStdString();
}

TEST_F(ReportPdfTest, DataSetRowsFollowItsFilterAndOrderAndLeaveTheCursor) {
    quarv::db::DataSet ds;
    ds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 100);
    ds.addField(QStringLiteral("VALOR"), FieldType::Decimal, 0, 2);
    ds.createDataSet();
    const char* names[] = {"primeiro", "segundo", "terceiro"};
    for (int i = 0; i < 3; ++i) {
        ds.append();
        ds.fieldByName(u"DESCRICAO").setString(QString::fromUtf8(names[i]));
        ds.fieldByName(u"VALOR").setValue(Decimal((i + 1) * 100, 2));
        ds.post();
    }
    // Puts the cursor on the middle record, so a source that walks the data and stops at either
    // end is caught by the recordNo check below.
    ds.setRecordNo(2);
    DataSetRowSource all(ds);
    EXPECT_EQ(all.rowCount(), 3);
    EXPECT_EQ(ds.recordNo(), 2);
    // Source rows count from 0, so row 2 is the third; the lower-case name must find the field
    // declared in capitals.
    EXPECT_EQ(std::get<QString>(all.value(2, all.columnIndex(u"descricao"))), QStringLiteral("terceiro"));

    // The filter drops the 2,00 record and leaves 1,00 + 3,00 = 4,00 for the summary; a total over
    // the whole data set would be 6,00.
    ds.setFilter(QStringLiteral("DESCRICAO <> 'segundo'"));
    ds.setFiltered(true);
    auto filtered = std::make_shared<DataSetRowSource>(ds);
    ASSERT_EQ(filtered->rowCount(), 2);
    const LayoutDocument doc = Report(invoiceLike(filtered)).layout();
    QStringList details;
    for (const PlacedBand* b : doc.pages[0].bandsOf(BandKind::Detail))
        details << b->text();
    EXPECT_EQ(details, (QStringList{"primeiro 1,00", "terceiro 3,00"}));
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::Summary)[0]->text(), QStringLiteral("TOTAL 4,00"));
}

TEST_F(ReportPdfTest, PageImageShowsPictureAndText) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ReportDefinition def;
    def.page.margins = QMarginsF(10, 10, 10, 10);
    def.pageHeader = Band(20);
    def.pageHeader->add(Element::picture(QRectF(0, 0, 40, 20), logo));
    def.pageHeader->add(Element::label(QRectF(50, 0, 100, 10), QStringLiteral("ESTADO DE GOIÁS"), FontSpec::of(12, true)));
    const LayoutDocument doc = ReportLayout::layout(def);
    const QImage page = ReportRenderer::pageImage(doc, 0, 72);
    // 10 mm margin at 72 dpi is about 28 pixels; the logo fills 40 x 20 mm from there.
    EXPECT_EQ(page.pixelColor(28 + 20, 28 + 10), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
    int dark = 0;
    // The label starts at 10 + 50 = 60 mm, about pixel 170, and its 10 mm height spans about 28 to
    // 56. The scan begins at 145, past the logo's right edge near 142, so the logo's pixels are
    // not counted.
    for (int x = 145; x < 420; ++x)
        for (int y = 28; y < 56; ++y)
            dark += page.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 50);
}

}  // namespace
