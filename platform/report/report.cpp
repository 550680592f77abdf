#include "platform/report/report.h"

#include "platform/report/reportlayout.h"
#include "platform/report/reportrenderer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace quarv::report {

LayoutDocument Report::layout() const { return ReportLayout::layout(m_def); }

void Report::preview(QWidget* parent, bool maximized, ReportPreview::Zoom zoom) const {
    ReportPreview::showDocument(layout(), parent, maximized, zoom);
}

bool Report::print(QWidget* parent) const {
    const LayoutDocument doc = layout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return ReportRenderer::print(doc, printer);
}

bool Report::exportPdf(const QString& path, QString* error) const {
    return ReportRenderer::exportPdf(layout(), path, error);
}

}  // namespace quarv::report
