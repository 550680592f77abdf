/*
 * Paints laid-out pages through QPainter, both to raster images and to PDF. Item geometry arrives
 * in millimetres and is multiplied by kUnitsPerMm, so shapes and text share one coordinate system
 * whatever the device. pageImage and exportPdf each prepare a device and hand it to paintPage,
 * which maps the sheet onto a target rectangle and paints bands and their items in stored order,
 * later ones covering earlier ones.
 */
#include "platform/report/reportrenderer.h"

#include "platform/report/textmetrics.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace quarv::report {
namespace {

QRectF toUnits(const QRectF& mm) {
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm,
                  mm.height() * kUnitsPerMm);
}

void paintItem(QPainter& p, const PlacedItem& item) {
    const QRectF r = toUnits(item.rect);
    switch (item.kind) {
    case PlacedItem::Kind::Line: {
        // The width has a floor of one layout unit, so a line with penWidth 0 is still drawn,
        // whereas a rectangle with penWidth 0 gets no border.
        QPen pen(item.color, std::max(1.0, item.penWidth * kUnitsPerMm));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    case PlacedItem::Kind::Rect: {
        if (item.background.isValid())
            p.fillRect(r, item.background);
        if (item.penWidth > 0) {
            QPen pen(item.color, std::max(1.0, item.penWidth * kUnitsPerMm));
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        break;
    }
    case PlacedItem::Kind::Image: {
        if (item.image.isNull())
            break;
        // Fits the picture into the cell without distortion: 200 x 100 pixels in a 50 x 50 cell
        // become 50 x 25, then move down 12.5 to sit centred. Vertical alignment flags are not
        // consulted.
        QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        QRectF target(r.topLeft(), size);
        if (item.alignment.testFlag(Qt::AlignHCenter))
            target.moveLeft(r.left() + (r.width() - size.width()) / 2);
        else if (item.alignment.testFlag(Qt::AlignRight))
            target.moveRight(r.right());
        target.moveTop(r.top() + (r.height() - size.height()) / 2);
        p.drawImage(target, item.image);
        break;
    }
    case PlacedItem::Kind::Text: {
        if (item.background.isValid())
            p.fillRect(r, item.background);
        p.setFont(reportFont(item.font));
        p.setPen(item.color);
        const double pad = item.padding * kUnitsPerMm;
        const double lh = item.lineHeight * kUnitsPerMm;
        double y = item.linesTop() * kUnitsPerMm;
        const Qt::Alignment h = item.alignment & Qt::AlignHorizontal_Mask;
        if (item.clipped) {
            // Too wide even at the smallest size: cut at the cell's sides.
            p.save();
            // The clip extends one cell height above and below, so a 5 mm tall cell gets a 15 mm
            // tall clip and glyphs may overhang vertically. IntersectClip keeps a clip already set
            // on the painter.
            p.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), 3 * r.height()), Qt::IntersectClip);
        }
        for (const QString& line : item.lines) {
            const QRectF lineRect(r.left() + pad, y, std::max(0.0, r.width() - 2 * pad), lh);
            p.drawText(lineRect, int(h | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine), line);
            y += lh;
        }
        if (item.clipped)
            p.restore();
        break;
    }
    }
}

}  // namespace

void ReportRenderer::paintPage(QPainter& painter, const LayoutDocument& doc, int index, const QRectF& target) {
    if (index < 0 || index >= doc.pageCount())
        return;
    const QSizeF paper = doc.page.paperSize();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(target.topLeft());
    // From here on items can be painted in layout units. Width and height scale separately, so a
    // target with other proportions than the paper stretches the page.
    painter.scale(target.width() / (paper.width() * kUnitsPerMm), target.height() / (paper.height() * kUnitsPerMm));
    for (const PlacedBand& band : doc.pages[index].bands) {
        for (const PlacedItem& item : band.items)
            paintItem(painter, item);
    }
    painter.restore();
}

QImage ReportRenderer::pageImage(const LayoutDocument& doc, int index, double dpi) {
    const QSizeF paper = doc.page.paperSize();
    // Adding 0.5 rounds to the nearest pixel: A4 portrait, 210 x 297 mm, at 96 dpi gives 794 x
    // 1123.
    const QSize size(int(paper.width() / 25.4 * dpi + 0.5), int(paper.height() / 25.4 * dpi + 0.5));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    QPainter p(&image);
    paintPage(p, doc, index, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

bool ReportRenderer::exportPdf(const LayoutDocument& doc, const QString& path, QString* error) {
    {
        // QPdfWriter reports nothing when it cannot write: try the file first.
        QFile probe(path);
        // Opening for writing creates the file or empties an existing one. The enclosing block
        // closes the probe before QPdfWriter opens the same path.
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                             .arg(QFileInfo(path).absoluteFilePath(), probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("QUARV"));
    writer.setTitle(doc.title);
    // Set before painting begins, so that device units match layout units and the target below
    // covers the sheet at scale 1.
    writer.setResolution(int(kUnitsPerInch));
    const QSizeF paper = doc.page.paperSize();
    writer.setPageLayout(QPageLayout(QPageSize(doc.page.paper),
                                     doc.page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path);
        return false;
    }
    const QRectF target(0, 0, paper.width() * kUnitsPerMm, paper.height() * kUnitsPerMm);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The writer already starts on a first page, so an empty document still yields one blank
        // page.
        if (i > 0)
            writer.newPage();
        paintPage(painter, doc, i, target);
    }
    painter.end();
    return true;
}

}  // namespace quarv::report
