/*
 * Works out where the first line of a placed text starts and gives bands and pages back as plain
 * text.
 */
#include "platform/report/layoutdocument.h"

#include <algorithm>

namespace quarv::report {

double PlacedItem::linesTop() const {
    const double block = lines.size() * lineHeight;
    const double free = rect.height() - block;
    // A block with 0.6 mm or less to spare ignores its alignment: with 0.4 mm free it starts 0.2
    // mm down, and one taller than its rectangle starts at the top edge.
    if (free <= 2 * kVerticalPadding || alignment.testFlag(Qt::AlignTop))
        return rect.top() + std::min(kVerticalPadding, std::max(0.0, free / 2));
    if (alignment.testFlag(Qt::AlignBottom))
        return rect.bottom() - kVerticalPadding - block;
    return rect.top() + free / 2;
}

QString PlacedBand::text() const {
    QStringList parts;
    for (const PlacedItem& item : items) {
        if (item.kind == PlacedItem::Kind::Text && !item.lines.isEmpty())
            parts << item.lines.join(QLatin1Char(' '));
    }
    return parts.join(QLatin1Char(' '));
}

QString LayoutPage::text() const {
    QStringList out;
    for (const PlacedBand& band : bands)
        out << band.text();
    return out.join(QLatin1Char('\n'));
}

std::vector<const PlacedBand*> LayoutPage::bandsOf(BandKind kind) const {
    std::vector<const PlacedBand*> out;
    for (const PlacedBand& band : bands) {
        // The pointers refer into bands and dangle once that vector changes.
        if (band.kind == kind)
            out.push_back(&band);
    }
    return out;
}

}  // namespace quarv::report
