/*
 * Builds elements by filling a default Element with its kind and the members that kind needs; the
 * rest keeps the defaults of the struct. The layout later looks at the kind to decide which of
 * text, column, expression or image to read. The chainable modifiers then adjust the returned
 * copy.
 */
#include "platform/report/element.h"

namespace quarv::report {

QString defaultFontFamily() { return QStringLiteral("DejaVu Sans"); }

Element Element::label(const QRectF& rect, const QString& text, const FontSpec& font,
                       Qt::Alignment alignment) {
    Element e;
    e.kind = ElementKind::Text;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}

Element Element::field(const QRectF& rect, const QString& column, const FontSpec& font,
                       Qt::Alignment alignment, const QString& format) {
    Element e;
    e.kind = ElementKind::Field;
    e.rect = rect;
    e.column = column;
    e.font = font;
    e.alignment = alignment;
    e.format = format;
    return e;
}

Element Element::expr(const QRectF& rect, std::function<QString(const BandContext&)> fn,
                      const FontSpec& font, Qt::Alignment alignment) {
    Element e;
    e.kind = ElementKind::Expression;
    e.rect = rect;
    e.expression = std::move(fn);
    e.font = font;
    e.alignment = alignment;
    return e;
}

Element Element::sum(const QRectF& rect, const QString& column, const QString& format,
                     const FontSpec& font, Qt::Alignment alignment) {
    Element e;
    e.kind = ElementKind::Sum;
    e.rect = rect;
    e.column = column;
    e.format = format;
    e.font = font;
    e.alignment = alignment;
    return e;
}

// No format is taken here; one set on the result afterwards is applied by the layout, and an empty
// one prints the plain number.
Element Element::count(const QRectF& rect, const FontSpec& font, Qt::Alignment alignment) {
    Element e;
    e.kind = ElementKind::Count;
    e.rect = rect;
    e.font = font;
    e.alignment = alignment;
    return e;
}

Element Element::pageNumber(const QRectF& rect, const FontSpec& font, Qt::Alignment alignment,
                            const QString& pattern) {
    Element e;
    e.kind = ElementKind::PageNumber;
    e.rect = rect;
    e.text = pattern;
    e.font = font;
    e.alignment = alignment;
    return e;
}

Element Element::hline(double x1, double x2, double y, double penWidth) {
    Element e;
    e.kind = ElementKind::Line;
    // The height is exactly zero, and by that the layout knows a horizontal rule, which it moves
    // down instead of stretching.
    e.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    e.penWidth = penWidth;
    return e;
}

Element Element::vline(double x, double y1, double y2, double penWidth) {
    Element e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(QPointF(x, y1), QPointF(x, y2));
    e.penWidth = penWidth;
    return e;
}

Element Element::frame(const QRectF& rect, double penWidth) {
    Element e;
    e.kind = ElementKind::Rect;
    e.rect = rect;
    e.penWidth = penWidth;
    return e;
}

Element Element::picture(const QRectF& rect, const QImage& image) {
    Element e;
    e.kind = ElementKind::Image;
    e.rect = rect;
    e.image = image;
    return e;
}


// Layout breaks and fits the text of the kinds listed here. A new text kind must be added, or
// buildBand would take it for a picture and drop it for having no image.
bool Element::isText() const {
    switch (kind) {
    case ElementKind::Text:
    case ElementKind::Field:
    case ElementKind::Expression:
    case ElementKind::Sum:
    case ElementKind::Count:
    case ElementKind::PageNumber:
        return true;
    default:
        return false;
    }
}

}  // namespace quarv::report
