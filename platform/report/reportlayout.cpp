#include "platform/report/reportlayout.h"

#include "platform/report/reportformat.h"
#include "platform/report/textmetrics.h"

#include <algorithm>
#include <cmath>

namespace quarv::report {
namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kVPad = PlacedItem::kVerticalPadding;

QString elementText(const Element& e, const BandContext& ctx) {
    switch (e.kind) {
    case ElementKind::Text:
        return e.text;
    case ElementKind::Field:
        return ctx.text(e.column, e.format);
    case ElementKind::Expression:
        return e.expression ? e.expression(ctx) : QString();
    case ElementKind::Sum: {
        const db::Decimal total = ctx.sum(e.column);
        return e.format.isEmpty() ? total.toString() : formatDecimal(total, e.format);
    }
    case ElementKind::Count:
        return e.format.isEmpty() ? QString::number(ctx.count())
                                  : formatDecimal(db::Decimal::fromInt(ctx.count()), e.format);
    case ElementKind::PageNumber:
        // Measured with wide numbers; the real ones are put in at the end.
        return QString(e.text).arg(9999).arg(9999);
    default:
        return {};
    }
}

// Builds a band for a context: items relative to the band's top, x from the
// paper's left edge.
PlacedBand buildBand(const Band& band, BandKind kind, const BandContext& ctx, double left) {
    PlacedBand out;
    out.kind = kind;
    out.row = ctx.row();
    double height = band.height;
    std::vector<std::pair<PlacedItem, bool>> items;  // item, stretched
    for (const Element& e : band.elements) {
        if (e.visible && !e.visible(ctx))
            continue;
        PlacedItem item;
        item.font = e.font;
        item.alignment = e.alignment;
        item.penWidth = e.penWidth;
        item.color = e.color;
        item.background = e.background;
        item.padding = e.padding;
        QRectF rect = e.rect.translated(left, 0);
        if (e.isText()) {
            item.kind = PlacedItem::Kind::Text;
            const QString text = elementText(e, ctx);
            const TextLines tl = breakText(text, e.font, rect.width() - 2 * e.padding, e.wordWrap);
            item.lines = tl.lines;
            item.lineHeight = tl.lineHeight;
            if (e.kind == ElementKind::PageNumber) {
                item.pageNumber = true;
                item.pattern = e.text;
            }
            if (e.grow) {
                const double needed = tl.lines.size() * tl.lineHeight + 2 * kVPad;
                if (needed > rect.height())
                    rect.setHeight(needed);
            }
        } else if (e.kind == ElementKind::Line) {
            item.kind = PlacedItem::Kind::Line;
        } else if (e.kind == ElementKind::Rect) {
            item.kind = PlacedItem::Kind::Rect;
        } else {
            item.kind = PlacedItem::Kind::Image;
            if (e.kind == ElementKind::Image) {
                item.image = e.image;
            } else {
                const db::Value v = ctx.value(e.column);
                if (const auto* bytes = std::get_if<QByteArray>(&v))
                    item.image = QImage::fromData(*bytes);
            }
            if (item.image.isNull())
                continue;
        }
        item.rect = rect;
        if (!e.stretchToBand)
            height = std::max(height, rect.bottom());
        items.emplace_back(std::move(item), e.stretchToBand);
    }
    const double growth = height - band.height;
    for (auto& [item, stretched] : items) {
        if (stretched && growth > 0) {
            if (item.kind == PlacedItem::Kind::Line && item.rect.height() == 0)
                item.rect.translate(0, growth);  // a horizontal rule moves down with the bottom
            else
                item.rect.setBottom(item.rect.bottom() + growth);
        }
        out.items.push_back(std::move(item));
    }
    out.height = height;
    return out;
}

// Splits a band (band-relative coordinates) that does not fit into `avail`:
// the band keeps what fits, the result holds the rest, moved to its top.
PlacedBand splitBand(PlacedBand& band, double avail) {
    double cut = avail;
    for (const PlacedItem& item : band.items) {
        if (item.kind == PlacedItem::Kind::Text) {
            const double top = item.linesTop();
            for (int k = 0; k < item.lines.size(); ++k) {
                const double lt = top + k * item.lineHeight;
                if (lt < avail - kEpsilon && lt + item.lineHeight > avail + kEpsilon)
                    cut = std::min(cut, lt);
            }
        } else if (item.kind == PlacedItem::Kind::Image) {
            if (item.rect.top() < avail && item.rect.bottom() > avail + kEpsilon)
                cut = std::min(cut, item.rect.top());
        }
    }
    if (cut <= kEpsilon)
        cut = avail;

    PlacedBand rest;
    rest.kind = band.kind;
    rest.section = band.section;
    rest.group = band.group;
    rest.row = band.row;
    rest.continued = true;
    rest.height = std::max(0.0, band.height - cut);

    std::vector<PlacedItem> keep;
    for (PlacedItem& item : band.items) {
        const bool spans = item.kind == PlacedItem::Kind::Line || item.kind == PlacedItem::Kind::Rect;
        if (item.kind == PlacedItem::Kind::Text && item.rect.top() < cut && item.rect.bottom() > cut + kEpsilon) {
            const double top = item.linesTop();
            QStringList first, second;
            for (int k = 0; k < item.lines.size(); ++k) {
                const double lt = top + k * item.lineHeight;
                (lt < cut - kEpsilon ? first : second) << item.lines[k];
            }
            if (!second.isEmpty()) {
                PlacedItem tail = item;
                tail.lines = second;
                tail.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                const double firstRestTop = top + first.size() * item.lineHeight;
                tail.rect.moveTop(std::max(0.0, firstRestTop - kVPad - cut));
                tail.rect.setHeight(second.size() * item.lineHeight + 2 * kVPad);
                rest.items.push_back(std::move(tail));
            }
            if (!first.isEmpty()) {
                item.lines = first;
                item.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                item.rect.setBottom(std::min(item.rect.bottom(), avail));
                keep.push_back(std::move(item));
            }
            continue;
        }
        if (spans && item.rect.top() < cut && item.rect.bottom() > cut + kEpsilon) {
            PlacedItem tail = item;
            tail.rect.setTop(0);
            tail.rect.setBottom(item.rect.bottom() - cut);
            rest.items.push_back(std::move(tail));
            item.rect.setBottom(std::min(item.rect.bottom(), avail));
            keep.push_back(std::move(item));
            continue;
        }
        if (item.rect.top() < cut - kEpsilon || (item.rect.top() < avail && item.rect.height() <= kEpsilon)) {
            keep.push_back(std::move(item));
        } else {
            item.rect.translate(0, -cut);
            rest.items.push_back(std::move(item));
        }
    }
    band.items = std::move(keep);
    band.height = avail;
    return rest;
}

class Paginator {
public:
    explicit Paginator(const ReportDefinition& def) : m_def(def) {
        m_doc.title = def.title;
        m_doc.page = def.page;
        m_paper = def.page.paperSize();
        m_left = def.page.margins.left();
        m_top = def.page.margins.top();
        if (m_def.pageFooter)
            m_footerReserve = buildBand(*m_def.pageFooter, BandKind::PageFooter, BandContext(), m_left).height;
        m_bottom = m_paper.height() - def.page.margins.bottom() - m_footerReserve;
    }

    LayoutDocument run() {
        if (m_def.titleBand) {
            startPage();
            place(build(*m_def.titleBand, BandKind::Title, pageContext()), true);
        }
        for (int s = 0; s < int(m_def.sections.size()); ++s)
            runSection(s);
        if (m_doc.pages.empty())
            startPage();
        finishPage();
        fillPageNumbers();
        return std::move(m_doc);
    }

private:
    struct ActiveGroup {
        int first = 0;
        int last = 0;
        bool open = false;
    };

    const Section& section() const { return m_def.sections[m_section]; }
    const RowSource* source() const { return m_section >= 0 ? section().source.get() : nullptr; }
    int rowCount() const { return source() ? source()->rowCount() : 0; }

    BandContext pageContext() const {
        const int n = rowCount();
        const int row = n == 0 ? -1 : std::clamp(m_row, 0, n - 1);
        return BandContext(source(), row, 0, n);
    }

    PlacedBand build(const Band& band, BandKind kind, const BandContext& ctx, int group = -1) {
        PlacedBand b = buildBand(band, kind, ctx, m_left);
        b.section = m_section;
        b.group = group;
        return b;
    }

    bool visible(const Band& band, const BandContext& ctx) const { return !band.visible || band.visible(ctx); }

    double bodyHeight() const { return m_bottom - m_bodyTop; }

    void startPage() {
        m_doc.pages.emplace_back();
        m_y = m_top;
        if (m_def.pageHeader && (m_doc.pages.size() > 1 || m_def.pageHeaderOnFirstPage)) {
            const BandContext ctx = pageContext();
            if (visible(*m_def.pageHeader, ctx))
                put(build(*m_def.pageHeader, BandKind::PageHeader, ctx));
        }
        if (m_inSection) {
            const Section& sec = section();
            if (sec.columnHeader && sec.repeatColumnHeader && m_columnHeaderPrinted) {
                const BandContext ctx = pageContext();
                if (visible(*sec.columnHeader, ctx))
                    put(build(*sec.columnHeader, BandKind::ColumnHeader, ctx));
            }
            for (int level = 0; level < int(sec.groups.size()); ++level) {
                const Group& g = sec.groups[level];
                const ActiveGroup& a = m_groups[level];
                if (!a.open || !g.repeatHeader || !g.header)
                    continue;
                const BandContext ctx(source(), a.first, a.first, a.last);
                if (visible(*g.header, ctx))
                    put(build(*g.header, BandKind::GroupHeader, ctx, level));
            }
        }
        m_bodyTop = m_y;
        m_bodyEmpty = true;
    }

    void finishPage() {
        if (m_doc.pages.empty() || !m_def.pageFooter)
            return;
        const BandContext ctx = pageContext();
        if (!visible(*m_def.pageFooter, ctx))
            return;
        PlacedBand footer = build(*m_def.pageFooter, BandKind::PageFooter, ctx);
        const double y = m_paper.height() - m_def.page.margins.bottom() - footer.height;
        shift(footer, y);
        m_doc.pages.back().bands.push_back(std::move(footer));
    }

    void newPage() {
        finishPage();
        startPage();
    }

    static void shift(PlacedBand& band, double y) {
        band.top = y;
        for (PlacedItem& item : band.items)
            item.rect.translate(0, y);
    }

    // Puts a band at the current position without any page check.
    void put(PlacedBand band) {
        shift(band, m_y);
        m_y += band.height;
        m_doc.pages.back().bands.push_back(std::move(band));
    }

    // Places a body band: on a new page when it does not fit, split over pages
    // when it is taller than a whole page.
    void place(PlacedBand band, bool keepBodyEmpty = false) {
        if (m_doc.pages.empty())
            startPage();
        if (m_y + band.height > m_bottom + kEpsilon && !m_bodyEmpty)
            newPage();
        while (m_y + band.height > m_bottom + kEpsilon) {
            const double avail = m_bottom - m_y;
            if (avail <= kEpsilon) {
                // Nothing fits under the headers: print it anyway rather than lose it.
                break;
            }
            PlacedBand rest = splitBand(band, avail);
            put(std::move(band));
            m_bodyEmpty = false;
            newPage();
            band = std::move(rest);
        }
        put(std::move(band));
        if (!keepBodyEmpty)
            m_bodyEmpty = false;
    }

    // Starts a new page first when the bands together do not fit on this one
    // but would on an empty page (a group header is not left alone at the bottom).
    void keepTogether(const std::vector<PlacedBand>& bands) {
        double total = 0;
        for (const PlacedBand& b : bands)
            total += b.height;
        if (!m_bodyEmpty && m_y + total > m_bottom + kEpsilon && total <= bodyHeight() + kEpsilon)
            newPage();
    }

    QString groupKey(int level, int row) const {
        const Group& g = section().groups[level];
        const BandContext ctx(source(), row, row, row + 1);
        if (g.key)
            return g.key(ctx);
        return ctx.text(g.column);
    }

    void runSection(int s) {
        m_section = s;
        m_row = 0;
        const Section& sec = section();
        if (m_doc.pages.empty())
            startPage();
        if ((sec.newPage && !m_bodyEmpty) || (sec.columnHeader && sec.columnHeader->newPageBefore && !m_bodyEmpty))
            newPage();
        m_inSection = true;
        m_columnHeaderPrinted = false;
        const int n = rowCount();
        const int levels = int(sec.groups.size());
        m_groups.assign(levels, ActiveGroup{});

        if (sec.columnHeader) {
            const BandContext ctx = pageContext();
            if (visible(*sec.columnHeader, ctx)) {
                PlacedBand header = build(*sec.columnHeader, BandKind::ColumnHeader, ctx);
                if (m_y + header.height > m_bottom + kEpsilon && !m_bodyEmpty)
                    newPage();
                put(std::move(header));
            }
            m_columnHeaderPrinted = true;
        }

        if (n == 0) {
            if (sec.noData) {
                const BandContext ctx(source(), -1, 0, 0);
                if (visible(*sec.noData, ctx))
                    place(build(*sec.noData, BandKind::NoData, ctx));
            }
            m_inSection = false;
            return;
        }

        // breaks[r]: the outermost level whose key changes at row r (levels: none).
        std::vector<int> breaks(n, levels);
        if (levels > 0) {
            std::vector<QString> previous(levels);
            for (int r = 0; r < n; ++r) {
                int changed = levels;
                for (int level = 0; level < levels; ++level) {
                    QString key = groupKey(level, r);
                    if ((r == 0 || key != previous[level]) && changed == levels)
                        changed = level;
                    previous[level] = std::move(key);
                }
                breaks[r] = r == 0 ? 0 : changed;
            }
        }
        auto groupEnd = [&](int level, int start) {
            int r = start + 1;
            while (r < n && breaks[r] > level)
                ++r;
            return r;
        };

        for (int r = 0; r < n; ++r) {
            m_row = r;
            const int changed = breaks[r];
            if (r > 0) {
                for (int level = levels - 1; level >= changed; --level)
                    closeGroup(level, r - 1);
            }
            std::vector<PlacedBand> opening;
            bool pageBreak = false;
            for (int level = changed; level < levels; ++level) {
                const Group& g = sec.groups[level];
                ActiveGroup& a = m_groups[level];
                a.first = r;
                a.last = groupEnd(level, r);
                a.open = false;  // repeated on a new page only once printed
                if (g.newPage && r > 0)
                    pageBreak = true;
                if (!g.header)
                    continue;
                const BandContext ctx(source(), r, a.first, a.last);
                if (!visible(*g.header, ctx))
                    continue;
                opening.push_back(build(*g.header, BandKind::GroupHeader, ctx, level));
                if (g.header->newPageBefore && r > 0)
                    pageBreak = true;
            }
            const BandContext detailCtx(source(), r, r, r + 1);
            const bool detailShown = visible(sec.detail, detailCtx);
            if (detailShown)
                opening.push_back(build(sec.detail, BandKind::Detail, detailCtx));
            if (pageBreak && !m_bodyEmpty)
                newPage();
            if (opening.size() > 1)
                keepTogether(opening);
            for (PlacedBand& b : opening) {
                if (b.kind == BandKind::Detail && sec.detail.newPageBefore && !m_bodyEmpty)
                    newPage();
                place(std::move(b));
            }
            for (int level = changed; level < levels; ++level)
                m_groups[level].open = true;
        }
        for (int level = levels - 1; level >= 0; --level)
            closeGroup(level, n - 1);

        if (sec.summary) {
            const BandContext ctx(source(), n - 1, 0, n);
            if (visible(*sec.summary, ctx)) {
                if (sec.summary->newPageBefore && !m_bodyEmpty)
                    newPage();
                place(build(*sec.summary, BandKind::Summary, ctx));
            }
        }
        m_inSection = false;
    }

    void closeGroup(int level, int lastRow) {
        const Group& g = section().groups[level];
        ActiveGroup& a = m_groups[level];
        if (g.footer) {
            const BandContext ctx(source(), lastRow, a.first, a.last);
            if (visible(*g.footer, ctx)) {
                if (g.footer->newPageBefore && !m_bodyEmpty)
                    newPage();
                place(build(*g.footer, BandKind::GroupFooter, ctx, level));
            }
        }
        a.open = false;
    }

    void fillPageNumbers() {
        const int count = m_doc.pageCount();
        for (int p = 0; p < count; ++p) {
            for (PlacedBand& band : m_doc.pages[p].bands) {
                for (PlacedItem& item : band.items) {
                    if (!item.pageNumber)
                        continue;
                    const QString text = QString(item.pattern).arg(p + 1).arg(count);
                    item.lines = breakText(text, item.font, item.rect.width() - 2 * item.padding, false).lines;
                }
            }
        }
    }

    const ReportDefinition& m_def;
    LayoutDocument m_doc;
    QSizeF m_paper;
    double m_left = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_footerReserve = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    bool m_bodyEmpty = true;
    int m_section = -1;
    int m_row = 0;
    bool m_inSection = false;
    bool m_columnHeaderPrinted = false;
    std::vector<ActiveGroup> m_groups;
};

}  // namespace

LayoutDocument ReportLayout::layout(const ReportDefinition& definition) {
    return Paginator(definition).run();
}

}  // namespace quarv::report
