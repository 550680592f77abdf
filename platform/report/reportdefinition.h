#pragma once
// A banded report: page set-up, the bands printed on every page, and one or
// more sections, each with its own rows, groups, detail and summary.
//
//   page header    every page (optionally not on the first), at the top
//   title          first page only, below the page header
//   column header  per section, at its start and on each page it continues on
//   group header   when the group's key changes (outermost first)
//   detail         one per row
//   group footer   when the group ends (innermost first)
//   summary        after the section's last row
//   no data        instead of the detail when the section has no rows (the
//                  summary follows it when the section asks for it)
//   page footer    every page, at the bottom
//
// A section may instead hold sub-reports side by side (Section::sides).
//
// Sums and counts in a group band cover the group's rows, in the summary the
// section's rows, in the title/page bands the current section's rows.

#include "platform/report/band.h"
#include "platform/report/rowsource.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <memory>
#include <optional>

namespace quarv::report {

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};  // mm: left, top, right, bottom

    // Paper size in mm, turned for landscape.
    QSizeF paperSize() const;
    // Width between the left and right margins.
    double contentWidth() const { return paperSize().width() - margins.left() - margins.right(); }
};

struct Group {
    // The key: a column (compared as text) or an expression.
    QString column;
    std::function<QString(const BandContext&)> key;
    std::optional<Band> header;
    std::optional<Band> footer;
    bool newPage = false;       // each group (after the first) starts a page
    bool repeatHeader = false;  // the header again at the top of a page the group continues on
};

struct Section {
    std::shared_ptr<RowSource> source;  // none: a section without rows
    std::optional<Band> columnHeader;
    bool repeatColumnHeader = true;
    std::vector<Group> groups;  // outermost first
    Band detail;
    std::optional<Band> summary;
    std::optional<Band> noData;
    // Without rows, the summary still follows the no-data band (its sums
    // zero, its closing lines and signatures printed).
    bool summaryWithoutRows = false;
    bool newPage = false;  // starts on a new page (unless the page is still empty)

    // A region of sub-reports side by side instead of rows of its own: each
    // side (with its own rows, groups, column header and summary) is laid out
    // in its own column, `sideOffsets[i]` mm right of the left margin, and
    // all flow down the same pages. A page ends when the side that is
    // highest up has no room for its next band (with the bands kept together
    // with it); every side then goes on where it stopped on the next page,
    // under the page header and above the page footer. Sides advance in step:
    // the side whose position is highest up places its next band first, so
    // bands of equal height stand beside each other line by line.
    std::vector<Section> sides;
    std::vector<double> sideOffsets;
};

struct ReportDefinition {
    QString title;  // the document's name (preview caption, PDF title)
    PageSetup page;
    std::optional<Band> titleBand;
    std::optional<Band> pageHeader;
    bool pageHeaderOnFirstPage = true;
    std::optional<Band> pageFooter;
    std::vector<Section> sections;
};

}  // namespace quarv::report
