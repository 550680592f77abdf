/*
 * Paints the selected pages of a laid-out document, one per sheet, scaled to the full paper
 * rectangle.
 */
#include "platform/report/ui/reportprinter.h"

#include "platform/report/reportrenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace quarv::report {

bool ReportPrinter::print(const LayoutDocument& doc, QPrinter& printer) {
    // The page setup must be complete before the painter begins. It takes paper and orientation
    // from the document, replacing those chosen in the dialog.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(doc.page.paper), doc.page.orientation,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(doc.title);
    int from = 1;
    int to = doc.pageCount();
    // A range of 8 to 20 in a document of 10 pages prints 8 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(doc.pageCount(), printer.toPage() > 0 ? printer.toPage() : doc.pageCount());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF target = printer.paperRect(QPrinter::DevicePixel);
    bool first = true;
    for (int i = from; i <= to; ++i) {
        // begin() has already opened the first sheet.
        if (!first)
            printer.newPage();
        first = false;
        ReportRenderer::paintPage(painter, doc, i - 1, QRectF(QPointF(0, 0), target.size()));
    }
    painter.end();
    return true;
}

}  // namespace quarv::report
