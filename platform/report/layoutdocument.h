#pragma once
// The report laid out into pages: every band placed, every text broken into
// its lines. Coordinates are millimetres from the paper's top-left corner.
// Painting reads only this; tests read it without painting.

#include "platform/report/element.h"
#include "platform/report/reportdefinition.h"

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <vector>

namespace quarv::report {

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, NoData, PageFooter };

struct PlacedItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QRectF rect;          // Line: from top-left to bottom-right
    QStringList lines;    // Text: the lines as printed
    double lineHeight = 0;
    double padding = 0;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double penWidth = 0.2;
    QColor color = Qt::black;
    QColor background;
    QImage image;
    // PageNumber texts are filled once the page count is known.
    bool pageNumber = false;
    // A one-line text wider than its rectangle even at the smallest size:
    // painted clipped to the rectangle, never over its neighbours.
    bool clipped = false;
    QString pattern;

    QString text() const { return lines.join(QLatin1Char('\n')); }
    // Vertical blank between a text's rectangle and its lines (mm).
    static constexpr double kVerticalPadding = 0.3;
    // Top of the first line of a text, after its vertical alignment.
    double linesTop() const;
};

struct PlacedBand {
    BandKind kind = BandKind::Detail;
    int section = -1;
    int group = -1;   // group level of group bands
    int side = -1;    // the side of a side-by-side region (-1 none)
    int row = -1;     // the row it was printed for (-1 none)
    bool continued = false;  // the rest of a band split over pages
    double top = 0;
    double height = 0;
    std::vector<PlacedItem> items;

    // The texts of the band, in element order, joined by blanks.
    QString text() const;
};

struct LayoutPage {
    std::vector<PlacedBand> bands;

    // Every text of the page, band by band, one band per line.
    QString text() const;
    std::vector<const PlacedBand*> bandsOf(BandKind kind) const;
};

struct LayoutDocument {
    QString title;
    PageSetup page;
    std::vector<LayoutPage> pages;
    // The preview opens maximised instead of at its default size.
    bool previewMaximized = false;

    int pageCount() const { return int(pages.size()); }
};

}  // namespace quarv::report
