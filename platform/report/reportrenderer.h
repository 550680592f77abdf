#pragma once
// Paints laid-out pages: on any QPainter (screen images, PDF; printers through
// ui/reportprinter.h).

#include "platform/report/layoutdocument.h"

#include <QImage>
#include <QString>

class QPainter;

namespace quarv::report {

class ReportRenderer {
public:
    // Paints page `index` into `target` (device coordinates of the painter),
    // which stands for the whole sheet of paper.
    static void paintPage(QPainter& painter, const LayoutDocument& doc, int index, const QRectF& target);
    // The page as a picture at a resolution (dots per inch), white background.
    static QImage pageImage(const LayoutDocument& doc, int index, double dpi);
    // Writes the document to a PDF file. False (with the reason) when the file
    // cannot be written.
    static bool exportPdf(const LayoutDocument& doc, const QString& path, QString* error = nullptr);
};

}  // namespace quarv::report
