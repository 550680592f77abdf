/*
 * Turns a report definition into placed pages in two stages. makeUnits walks the rows of a section
 * and builds its bands as an ordered list of units, each with a copy of the group state that a
 * page started in its middle must repeat. placeUnit then puts the units down a lane, which holds
 * the current position, and starts or splits pages as room runs out. An ordinary section uses one
 * lane, a side-by-side region one lane per side. Page numbers are filled in last, as they need the
 * final page count.
 */
#include "platform/report/reportlayout.h"

#include "platform/report/reportformat.h"
#include "platform/report/textmetrics.h"

#include <algorithm>
#include <cmath>

namespace quarv::report {
namespace {

// Slack in mm for the room checks, so rounding in summed heights does not push a band that just
// fits to the next page.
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
        // A hidden element is dropped before it is measured, so it cannot make the band grow.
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
            const double inner = rect.width() - 2 * e.padding;
            TextLines tl = breakText(text, e.font, inner, e.wordWrap);
            // Wrapped texts gain lines instead of shrinking, and a cell whose padding leaves no
            // width is not fitted at all.
            if (!e.wordWrap && inner > 0) {
                // A text wider than its cell (a large amount, a long name) is
                // printed smaller, never over the next cell.
                bool fits = true;
                const FontSpec fitted = fitFont(tl.lines, e.font, inner, &fits);
                if (!(fitted == e.font)) {
                    item.font = fitted;
                    tl = breakText(text, fitted, inner, false);
                }
                item.clipped = !fits;
            }
            item.lines = tl.lines;
            item.lineHeight = tl.lineHeight;
            if (e.kind == ElementKind::PageNumber) {
                item.pageNumber = true;
                item.pattern = e.text;
            }
            if (e.grow) {
                // Three lines of 3.5 mm need 10.5 + 0.6 = 11.1 mm, so a 5 mm rectangle is raised
                // to 11.1; a taller one keeps its height.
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
            item.image = e.image;
            if (item.image.isNull())
                continue;
        }
        item.rect = rect;
        // Stretched elements follow the band's height and so must not help to set it. Others raise
        // it whenever they reach below the set height, even without grow.
        if (!e.stretchToBand)
            height = std::max(height, rect.bottom());
        items.emplace_back(std::move(item), e.stretchToBand);
    }
    // Stretching needs a second pass because the growth is known only now. A 5 mm band whose text
    // reaches down to 11.1 mm grows by 6.1: a stretched frame from 0 to 5 then ends at 11.1, and a
    // stretched rule at 5 moves to 11.1.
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
    // The cut starts at the room left and moves up to the top of the highest text line or picture
    // that would be sliced. With 10 mm of room and 4 mm lines starting at 0.3, 4.3 and 8.3, the
    // third would end at 12.3, so the cut is 8.3.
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
    // When the item in the way starts at the very top, nothing would be kept and the rest would be
    // as tall as before, so place would loop for ever. Cutting at the room instead makes the rest
    // shorter.
    if (cut <= kEpsilon)
        cut = avail;

    PlacedBand rest;
    rest.kind = band.kind;
    rest.section = band.section;
    rest.group = band.group;
    rest.row = band.row;
    rest.continued = true;
    // Measured from the cut, not from the room: a 12.6 mm band with 10 mm of room, cut at 8.3,
    // keeps 10 and passes on 4.3.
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
                // Both parts become top-aligned, because centring or bottom alignment in the new
                // rectangles would move the lines from where they were measured.
                tail.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                const double firstRestTop = top + first.size() * item.lineHeight;
                // The padding is taken off because linesTop adds it again, which puts the first
                // remaining line where the cut was.
                tail.rect.moveTop(std::max(0.0, firstRestTop - kVPad - cut));
                tail.rect.setHeight(second.size() * item.lineHeight + 2 * kVPad);
                rest.items.push_back(std::move(tail));
            }
            // Without a line above the cut the text goes wholly to the rest; with all lines above
            // it, nothing is passed on.
            if (!first.isEmpty()) {
                item.lines = first;
                item.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                item.rect.setBottom(std::min(item.rect.bottom(), avail));
                keep.push_back(std::move(item));
            }
            continue;
        }
        // A frame or vertical rule across the cut is drawn on both pages: the kept part reaches
        // down to the end of the room, the tail starts at the top of the rest.
        if (spans && item.rect.top() < cut && item.rect.bottom() > cut + kEpsilon) {
            PlacedItem tail = item;
            tail.rect.setTop(0);
            tail.rect.setBottom(item.rect.bottom() - cut);
            rest.items.push_back(std::move(tail));
            item.rect.setBottom(std::min(item.rect.bottom(), avail));
            keep.push_back(std::move(item));
            continue;
        }
        // An item without height, such as a horizontal rule, stays here as long as it lies within
        // the room, even below the cut.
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

// The rows of the group a level is in, last being one past the end. open turns true only after the
// row that starts the group has its unit, and repeatHeaders skips groups that are not open.
struct ActiveGroup {
    int first = 0;
    int last = 0;
    bool open = false;
};

// A step of a section's flow: the bands placed together (a row's group
// headers and detail, a group footer, the summary...), with what a new page
// in its middle must repeat.
struct Unit {
    std::vector<PlacedBand> bands;
    std::vector<char> breakBefore;  // per band: a new page before it (unless the page is empty)
    bool breakFirst = false;        // a new page before the unit (unless the page is empty)
    bool keep = false;              // the bands kept together on one page
    bool columnHeader = false;      // the section's column header (never split)
    int row = 0;                    // the row being printed (page header and footer context)
    // Repeated on a page started while the unit is placed.
    std::vector<ActiveGroup> groups;
    // False in the column header's own unit, so a page started to make room for that header does
    // not print it twice.
    bool repeatColumnHeader = false;

    double height() const {
        double h = 0;
        for (const PlacedBand& b : bands)
            h += b.height;
        return h;
    }
};

// A column of the page that a section flows down: the whole width for an
// ordinary section, one side of a side-by-side region.
struct Lane {
    const Section* sec = nullptr;
    int section = -1;
    int side = -1;
    double left = 0;  // paper x of the column's left edge
    std::vector<Unit> units;
    // Moves on only after the unit is placed, because repeatHeaders reads the group state of
    // units[next] when a page starts in the unit's middle.
    std::size_t next = 0;
    double y = 0;
    double bodyTop = 0;
    // While true, requested page breaks are skipped, which keeps blank pages out. Repeated headers
    // do not change it.
    bool bodyEmpty = true;

    bool done() const { return next >= units.size(); }
    const RowSource* source() const { return sec ? sec->source.get() : nullptr; }
};

// Keeps a reference to the definition, which must outlive it, and serves for one run, since run()
// moves the document out.
class Paginator {
public:
    explicit Paginator(const ReportDefinition& def) : m_def(def) {
        m_doc.title = def.title;
        m_doc.page = def.page;
        m_paper = def.page.paperSize();
        m_left = def.page.margins.left();
        m_top = def.page.margins.top();
        // The footer is measured with an empty context, as the body needs its lower limit before
        // any row is known. On upright A4 with the default margins and a 10 mm footer, m_bottom is
        // 297 - 6.35 - 10 = 280.65.
        if (m_def.pageFooter)
            m_footerReserve = buildBand(*m_def.pageFooter, BandKind::PageFooter, BandContext(), m_left).height;
        m_bottom = m_paper.height() - def.page.margins.bottom() - m_footerReserve;
        m_lanes.emplace_back();
        m_lanes[0].left = m_left;
    }

    LayoutDocument run() {
        if (m_def.titleBand) {
            startPage();
            // The title leaves the body marked empty, so a first section that asks for a new page
            // still starts below it on the same page.
            place(m_lanes[0], build(*m_def.titleBand, BandKind::Title, pageContext(), m_left), true);
        }
        for (int s = 0; s < int(m_def.sections.size()); ++s) {
            if (m_def.sections[s].sides.empty())
                runSection(s);
            else
                runRegion(s);
        }
        // Without a title or sections there is still one page, with its header and footer.
        if (m_doc.pages.empty())
            startPage();
        finishPage();
        fillPageNumbers();
        return std::move(m_doc);
    }

private:
    // Page header and footer see the first column's section and row.
    BandContext pageContext() const {
        const int n = m_ctxSource ? m_ctxSource->rowCount() : 0;
        const int row = n == 0 ? -1 : std::clamp(m_ctxRow, 0, n - 1);
        return BandContext(m_ctxSource, row, 0, n);
    }

    PlacedBand build(const Band& band, BandKind kind, const BandContext& ctx, double left, int section = -1,
                     int side = -1, int group = -1) const {
        PlacedBand b = buildBand(band, kind, ctx, left);
        b.section = section;
        b.side = side;
        b.group = group;
        return b;
    }

    static bool visible(const Band& band, const BandContext& ctx) { return !band.visible || band.visible(ctx); }

    // The steps of a section, its bands built for a column at `left`.
    std::vector<Unit> makeUnits(const Section& sec, int index, int side, double left) const {
        std::vector<Unit> out;
        const RowSource* src = sec.source.get();
        const int n = src ? src->rowCount() : 0;
        const int levels = int(sec.groups.size());
        std::vector<ActiveGroup> groups(levels);
        bool headerPrinted = false;
        // Copies the group state as it stands, so the moment of the call matters: what is open now
        // is what a page started during this unit repeats.
        auto unit = [&](int row) {
            Unit u;
            u.row = row;
            u.groups = groups;
            u.repeatColumnHeader = headerPrinted;
            return u;
        };
        auto add = [](Unit& u, PlacedBand b, bool breakBefore) {
            u.bands.push_back(std::move(b));
            u.breakBefore.push_back(breakBefore);
        };

        bool sectionBreak = sec.newPage || (sec.columnHeader && sec.columnHeader->newPageBefore);
        // A break asked for here is a unit of its own without bands; placing it does no more than
        // start the page.
        if (sectionBreak) {
            Unit u = unit(0);
            u.breakFirst = true;
            out.push_back(std::move(u));
        }
        if (sec.columnHeader) {
            const BandContext ctx(src, n == 0 ? -1 : 0, 0, n);
            if (visible(*sec.columnHeader, ctx)) {
                Unit u = unit(0);
                u.columnHeader = true;
                add(u, build(*sec.columnHeader, BandKind::ColumnHeader, ctx, left, index, side), false);
                out.push_back(std::move(u));
            }
            // Set even when the rule hides the header here, since repeatHeaders asks the rule
            // again on later pages.
            headerPrinted = true;
        }

        // Groups and detail are skipped without rows; both bands below get an empty scope with row
        // -1, so their fields are NULL and their sums zero.
        if (n == 0) {
            if (sec.noData) {
                const BandContext ctx(src, -1, 0, 0);
                if (visible(*sec.noData, ctx)) {
                    Unit u = unit(0);
                    add(u, build(*sec.noData, BandKind::NoData, ctx, left, index, side), false);
                    out.push_back(std::move(u));
                }
            }
            if (sec.summary && sec.summaryWithoutRows) {
                const BandContext ctx(src, -1, 0, 0);
                if (visible(*sec.summary, ctx)) {
                    Unit u = unit(0);
                    add(u, build(*sec.summary, BandKind::Summary, ctx, left, index, side), sec.summary->newPageBefore);
                    out.push_back(std::move(u));
                }
            }
            return out;
        }

        auto groupKey = [&](int level, int row) {
            const Group& g = sec.groups[level];
            const BandContext ctx(src, row, row, row + 1);
            return g.key ? g.key(ctx) : ctx.text(g.column);
        };
        // breaks[r]: the outermost level whose key changes at row r (levels: none).
        std::vector<int> breaks(n, levels);
        if (levels > 0) {
            std::vector<QString> previous(levels);
            for (int r = 0; r < n; ++r) {
                int changed = levels;
                // The outermost change wins, but previous is updated at every level, or the next
                // row would be compared with an old key. Keys A/1, A/2, B/2 on two levels give
                // breaks 0, 1, 0: the third row starts a new inner group though its inner key is
                // the same.
                for (int level = 0; level < levels; ++level) {
                    QString key = groupKey(level, r);
                    if ((r == 0 || key != previous[level]) && changed == levels)
                        changed = level;
                    previous[level] = std::move(key);
                }
                breaks[r] = r == 0 ? 0 : changed;
            }
        }
        // Gives one past the group's last row, found by a change at this level or further out.
        // Looking ahead lets a header's sums cover the whole group. With breaks 0, 1, 0, level 0
        // from row 0 ends at 2 and level 1 ends at 1.
        auto groupEnd = [&](int level, int start) {
            int r = start + 1;
            while (r < n && breaks[r] > level)
                ++r;
            return r;
        };
        auto closeGroup = [&](int level, int lastRow, int row) {
            const Group& g = sec.groups[level];
            ActiveGroup& a = groups[level];
            if (g.footer) {
                const BandContext ctx(src, lastRow, a.first, a.last);
                if (visible(*g.footer, ctx)) {
                    Unit u = unit(row);
                    add(u, build(*g.footer, BandKind::GroupFooter, ctx, left, index, side, level),
                        g.footer->newPageBefore);
                    out.push_back(std::move(u));
                }
            }
            // Cleared only after the footer's unit has taken its copy, so a footer pushed to a new
            // page still gets its group header repeated above it.
            a.open = false;
        };

        for (int r = 0; r < n; ++r) {
            const int changed = breaks[r];
            if (r > 0) {
                // Must come before the new bounds are set, because the footers still read the old
                // ones.
                for (int level = levels - 1; level >= changed; --level)
                    closeGroup(level, r - 1, r);
            }
            bool pageBreak = false;
            for (int level = changed; level < levels; ++level) {
                ActiveGroup& a = groups[level];
                a.first = r;
                a.last = groupEnd(level, r);
                a.open = false;  // repeated on a new page only once printed
            }
            // Taken once the changed levels are marked closed: outer groups that go on can be
            // repeated on a new page, while the changed ones print their headers in this unit.
            Unit u = unit(r);
            for (int level = changed; level < levels; ++level) {
                const Group& g = sec.groups[level];
                const ActiveGroup& a = groups[level];
                if (g.newPage && r > 0)
                    pageBreak = true;
                if (!g.header)
                    continue;
                const BandContext ctx(src, r, a.first, a.last);
                if (!visible(*g.header, ctx))
                    continue;
                add(u, build(*g.header, BandKind::GroupHeader, ctx, left, index, side, level), false);
                if (g.header->newPageBefore && r > 0)
                    pageBreak = true;
            }
            const BandContext detailCtx(src, r, r, r + 1);
            if (visible(sec.detail, detailCtx))
                add(u, build(sec.detail, BandKind::Detail, detailCtx, left, index, side), sec.detail.newPageBefore);
            u.breakFirst = pageBreak;
            u.keep = u.bands.size() > 1;
            // A row whose bands are all hidden still needs its unit when a group asked for a new
            // page, or that break would be lost.
            if (!u.bands.empty() || pageBreak)
                out.push_back(std::move(u));
            for (int level = changed; level < levels; ++level)
                groups[level].open = true;
        }
        for (int level = levels - 1; level >= 0; --level)
            closeGroup(level, n - 1, n - 1);

        // All groups are closed by now, so a summary moved to a new page repeats the column header
        // but no group header.
        if (sec.summary) {
            const BandContext ctx(src, n - 1, 0, n);
            if (visible(*sec.summary, ctx)) {
                Unit u = unit(n - 1);
                add(u, build(*sec.summary, BandKind::Summary, ctx, left, index, side), sec.summary->newPageBefore);
                out.push_back(std::move(u));
            }
        }
        return out;
    }

    void startPage() {
        m_doc.pages.emplace_back();
        double y = m_top;
        if (m_def.pageHeader && (m_doc.pages.size() > 1 || m_def.pageHeaderOnFirstPage)) {
            const BandContext ctx = pageContext();
            if (visible(*m_def.pageHeader, ctx)) {
                PlacedBand b = build(*m_def.pageHeader, BandKind::PageHeader, ctx, m_left);
                shift(b, y);
                y += b.height;
                m_doc.pages.back().bands.push_back(std::move(b));
            }
        }
        for (Lane& lane : m_lanes) {
            lane.y = y;
            // A lane without a section or past its last unit repeats nothing; repeatHeaders would
            // otherwise read a unit that is not there.
            if (lane.sec && !lane.done())
                repeatHeaders(lane);
            // Taken after the repeated headers, so a page that holds nothing else still counts as
            // empty.
            lane.bodyTop = lane.y;
            lane.bodyEmpty = true;
        }
    }

    // The column header and the open groups' headers again at the top of a page.
    void repeatHeaders(Lane& lane) {
        const Section& sec = *lane.sec;
        const Unit& u = lane.units[lane.next];
        const RowSource* src = lane.source();
        const int n = src ? src->rowCount() : 0;
        if (sec.columnHeader && sec.repeatColumnHeader && u.repeatColumnHeader) {
            const BandContext ctx(src, n == 0 ? -1 : std::clamp(u.row, 0, n - 1), 0, n);
            if (visible(*sec.columnHeader, ctx))
                put(lane, build(*sec.columnHeader, BandKind::ColumnHeader, ctx, lane.left, lane.section, lane.side));
        }
        for (int level = 0; level < int(sec.groups.size()) && level < int(u.groups.size()); ++level) {
            const Group& g = sec.groups[level];
            const ActiveGroup& a = u.groups[level];
            if (!a.open || !g.repeatHeader || !g.header)
                continue;
            // Uses the group's first row and full range, so the repeated header shows the values
            // it had at the start of the group.
            const BandContext ctx(src, a.first, a.first, a.last);
            if (visible(*g.header, ctx))
                put(lane, build(*g.header, BandKind::GroupHeader, ctx, lane.left, lane.section, lane.side, level));
        }
    }

    void finishPage() {
        if (m_doc.pages.empty() || !m_def.pageFooter)
            return;
        const BandContext ctx = pageContext();
        if (!visible(*m_def.pageFooter, ctx))
            return;
        PlacedBand footer = build(*m_def.pageFooter, BandKind::PageFooter, ctx, m_left);
        const double y = m_paper.height() - m_def.page.margins.bottom() - footer.height;
        shift(footer, y);
        m_doc.pages.back().bands.push_back(std::move(footer));
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // Turns band-relative positions into paper positions. It adds y to the items, so it must run
    // just once for a band.
    static void shift(PlacedBand& band, double y) {
        band.top = y;
        for (PlacedItem& item : band.items)
            item.rect.translate(0, y);
    }

    // Puts a band at the column's position without any page check.
    void put(Lane& lane, PlacedBand band) {
        shift(band, lane.y);
        lane.y += band.height;
        m_doc.pages.back().bands.push_back(std::move(band));
    }

    // Places a body band: on a new page when it does not fit, split over pages
    // when it is taller than a whole page.
    void place(Lane& lane, PlacedBand band, bool keepBodyEmpty = false) {
        if (m_doc.pages.empty())
            startPage();
        if (lane.y + band.height > m_bottom + kEpsilon && !lane.bodyEmpty)
            newPage();
        // Still too tall on an empty page, so it goes out in pieces: with 260 mm of body, a 600 mm
        // band gives 260, 260 and 80 when the cuts slice no line or picture.
        while (lane.y + band.height > m_bottom + kEpsilon) {
            const double avail = m_bottom - lane.y;
            if (avail <= kEpsilon) {
                // Nothing fits under the headers: print it anyway rather than lose it.
                break;
            }
            PlacedBand rest = splitBand(band, avail);
            put(lane, std::move(band));
            lane.bodyEmpty = false;
            newPage();
            band = std::move(rest);
        }
        put(lane, std::move(band));
        if (!keepBodyEmpty)
            lane.bodyEmpty = false;
    }

    // Starts a new page first when the bands together do not fit on this one
    // but would on an empty page (a group header is not left alone at the bottom).
    void keepTogether(Lane& lane, const Unit& u) {
        const double total = u.height();
        // The bodyTop of this page is taken for the next one's. At 270 with a limit of 280, an 8
        // mm header and a 5 mm detail would end at 283, so both move on. Bands too tall for an
        // empty page stay, and place breaks them up.
        if (!lane.bodyEmpty && lane.y + total > m_bottom + kEpsilon && total <= m_bottom - lane.bodyTop + kEpsilon)
            newPage();
    }

    void placeUnit(Lane& lane, std::size_t laneIndex) {
        Unit& u = lane.units[lane.next];
        // Set before the breaks below, so the header of a page started for this unit already sees
        // its row.
        if (laneIndex == 0)
            m_ctxRow = u.row;
        // Goes through put instead of place, so it is not split and bodyEmpty stays as it was: a
        // column header alone does not count as content when the next unit asks for a break.
        if (u.columnHeader) {
            PlacedBand& header = u.bands.front();
            if (lane.y + header.height > m_bottom + kEpsilon && !lane.bodyEmpty)
                newPage();
            put(lane, std::move(header));
            return;
        }
        if (u.breakFirst && !lane.bodyEmpty)
            newPage();
        if (u.keep)
            keepTogether(lane, u);
        for (std::size_t i = 0; i < u.bands.size(); ++i) {
            if (u.breakBefore[i] && !lane.bodyEmpty)
                newPage();
            place(lane, std::move(u.bands[i]));
        }
    }

    void runSection(int s) {
        const Section& sec = m_def.sections[s];
        Lane& lane = m_lanes[0];
        lane.sec = &sec;
        lane.section = s;
        lane.side = -1;
        lane.left = m_left;
        lane.units = makeUnits(sec, s, -1, m_left);
        lane.next = 0;
        // Set before the first page starts, because its header reads this source.
        m_ctxSource = lane.source();
        m_ctxRow = 0;
        if (m_doc.pages.empty())
            startPage();
        while (!lane.done()) {
            placeUnit(lane, 0);
            ++lane.next;
        }
    }

    void runRegion(int s) {
        const Section& region = m_def.sections[s];
        if (m_doc.pages.empty())
            startPage();
        // Done before the lanes are replaced, as each side takes its starting position and empty
        // state from the single lane.
        if (region.newPage && !m_lanes[0].bodyEmpty)
            newPage();
        const Lane flow = m_lanes[0];
        m_lanes.clear();
        for (int i = 0; i < int(region.sides.size()); ++i) {
            Lane lane;
            lane.sec = &region.sides[i];
            lane.section = s;
            lane.side = i;
            lane.left = m_left + (i < int(region.sideOffsets.size()) ? region.sideOffsets[i] : 0);
            lane.units = makeUnits(*lane.sec, s, i, lane.left);
            lane.y = flow.y;
            lane.bodyTop = flow.bodyTop;
            lane.bodyEmpty = flow.bodyEmpty;
            m_lanes.push_back(std::move(lane));
        }
        if (m_lanes.empty()) {
            m_lanes.push_back(flow);
            return;
        }
        m_ctxSource = m_lanes[0].source();
        m_ctxRow = 0;
        for (;;) {
            // The side highest up goes first.
            int pick = -1;
            // Another side must be higher by more than the slack to win, so level sides go in
            // index order. Two sides at 50 pick the first; after its 5 mm band they stand at 55
            // and 50, and the second is next.
            for (int i = 0; i < int(m_lanes.size()); ++i)
                if (!m_lanes[i].done() && (pick < 0 || m_lanes[i].y < m_lanes[pick].y - kEpsilon))
                    pick = i;
            if (pick < 0)
                break;
            Lane& lane = m_lanes[pick];
            const Unit& u = lane.units[lane.next];
            bool anyBreak = u.breakFirst;
            for (char b : u.breakBefore)
                anyBreak = anyBreak || b;
            // The unit must fit whole, whether or not it is marked keep. Picking starts over after
            // the new page because all positions have changed; every side is empty then, so the
            // same unit cannot ask again.
            if (!lane.bodyEmpty && (anyBreak || lane.y + u.height() > m_bottom + kEpsilon)) {
                // This side has no room: the page ends for every side.
                newPage();
                continue;
            }
            // A unit too tall for an empty page is split in here, which takes the other sides to
            // the new page as well.
            placeUnit(lane, std::size_t(pick));
            ++lane.next;
        }
        Lane after = flow;
        after.sec = nullptr;
        after.units.clear();
        after.next = 0;
        after.y = m_lanes[0].y;
        after.bodyTop = m_lanes[0].bodyTop;
        after.bodyEmpty = true;
        for (const Lane& lane : m_lanes) {
            // What follows the region goes on below its lowest side: sides ending at 120 and 180
            // give 180. The page counts as empty only when every side is.
            after.y = std::max(after.y, lane.y);
            after.bodyEmpty = after.bodyEmpty && lane.bodyEmpty;
        }
        m_lanes.clear();
        m_lanes.push_back(std::move(after));
    }

    void fillPageNumbers() {
        const int count = m_doc.pageCount();
        for (int p = 0; p < count; ++p) {
            for (PlacedBand& band : m_doc.pages[p].bands) {
                for (PlacedItem& item : band.items) {
                    if (!item.pageNumber)
                        continue;
                    const QString text = QString(item.pattern).arg(p + 1).arg(count);
                    // Only the lines are replaced. Font, line height and rectangle stay as
                    // measured with 9999, so nothing on the finished page moves.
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
    std::vector<Lane> m_lanes;
    const RowSource* m_ctxSource = nullptr;
    int m_ctxRow = 0;
};

}  // namespace

LayoutDocument ReportLayout::layout(const ReportDefinition& definition) {
    return Paginator(definition).run();
}

}  // namespace quarv::report
