#pragma once
// A report ready to be shown: its definition, laid out on demand and sent to
// the preview, a printer or a PDF file.
//
//   quarv::report::Report rep(definition);
//   rep.preview(parentWidget);            // modal preview: print, save PDF
//   rep.exportPdf("/tmp/x.pdf", &error);  // straight to a file
//
// Building blocks: reportdefinition.h (bands, groups, sections, page set-up),
// element.h (texts, fields, sums, page numbers, rules, pictures),
// rowsource.h (rows from a dataset or from memory), reportformat.h (number
// and date formats), reportlayout.h (pages without painting),
// reportrenderer.h (painting), reportpreview.h (the preview window).

#include "platform/report/layoutdocument.h"
#include "platform/report/reportdefinition.h"
#include "platform/report/reportpreview.h"

class QWidget;

namespace quarv::report {

class Report {
public:
    Report() = default;
    explicit Report(ReportDefinition definition) : m_def(std::move(definition)) {}

    ReportDefinition& definition() { return m_def; }
    const ReportDefinition& definition() const { return m_def; }

    LayoutDocument layout() const;
    void preview(QWidget* parent, bool maximized = false,
                 ReportPreview::Zoom zoom = ReportPreview::Zoom::PageWidth) const;
    // Asks for a printer, then prints. False when cancelled or failed.
    bool print(QWidget* parent) const;
    bool exportPdf(const QString& path, QString* error = nullptr) const;

private:
    ReportDefinition m_def;
};

}  // namespace quarv::report
