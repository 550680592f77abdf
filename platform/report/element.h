#pragma once
// One printable element of a band: a text, a data field, an expression, a sum
// or count, the page number, a rule, a frame or a picture. Positions and sizes
// are millimetres, relative to the band's top-left corner (x from the left
// margin of the page).

#include "platform/report/bandcontext.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>

namespace quarv::report {

// Family of the report texts.
QString defaultFontFamily();

struct FontSpec {
    QString family = defaultFontFamily();
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    static FontSpec of(double pointSize, bool bold = false) {
        FontSpec f;
        f.pointSize = pointSize;
        f.bold = bold;
        return f;
    }
    bool operator==(const FontSpec&) const = default;
};

// "Página 3 de 7".
inline const char* const kPaginaDe = "Página %1 de %2";

enum class ElementKind {
    Text,        // fixed text
    Field,       // a column of the current row, through `format`
    Expression,  // computed from the band's context
    Sum,         // the sum of a column over the band's scope, through `format`
    Count,       // the number of rows of the band's scope
    PageNumber,  // `text` with %1 = page number, %2 = page count
    Line,        // a rule from the rectangle's top-left to its bottom-right corner
    Rect,        // a frame (and/or a filled background)
    Image        // a fixed picture, scaled into the rectangle keeping its proportions
};

struct Element {
    ElementKind kind = ElementKind::Text;
    QRectF rect;
    QString text;
    QString column;
    QString format;
    std::function<QString(const BandContext&)> expression;
    std::function<bool(const BandContext&)> visible;  // none: always printed
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool grow = false;           // taller when its text needs more lines; the band grows too
    // Keeps its distance to the band's bottom when the band grows: frames and
    // vertical rules get taller, a horizontal rule moves down.
    bool stretchToBand = false;
    double padding = 0.5;        // mm between a text and the sides of its rectangle
    double penWidth = 0.2;       // mm, rules and frames
    QColor color = Qt::black;
    QColor background;           // invalid: transparent
    QImage image;

    // ---- building ----
    static Element label(const QRectF& rect, const QString& text, const FontSpec& font = {},
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static Element field(const QRectF& rect, const QString& column, const FontSpec& font = {},
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                         const QString& format = {});
    static Element expr(const QRectF& rect, std::function<QString(const BandContext&)> fn,
                        const FontSpec& font = {},
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static Element sum(const QRectF& rect, const QString& column, const QString& format,
                       const FontSpec& font = {},
                       Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    static Element count(const QRectF& rect, const FontSpec& font = {},
                         Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    static Element pageNumber(const QRectF& rect, const FontSpec& font = {},
                              Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter,
                              const QString& pattern = QString::fromUtf8(kPaginaDe));
    static Element hline(double x1, double x2, double y, double penWidth = 0.2);
    static Element vline(double x, double y1, double y2, double penWidth = 0.2);
    static Element frame(const QRectF& rect, double penWidth = 0.2);
    static Element picture(const QRectF& rect, const QImage& image);

    // ---- modifiers (chainable) ----
    Element& wrap() { wordWrap = true; grow = true; return *this; }
    Element& stretched() { stretchToBand = true; return *this; }
    Element& showIf(std::function<bool(const BandContext&)> rule) { visible = std::move(rule); return *this; }
    Element& filled(const QColor& c) { background = c; return *this; }

    bool isText() const;
};

}  // namespace quarv::report
