#pragma once
// A report ready to be shown: its definition, laid out on demand and written
// to a PDF file, or handed to the preview as pages.
//
//   quarv::report::Report rep(definition);
//   quarv::ui().previewReport(rep.layout());  // modal preview: print, save PDF
//   rep.exportPdf("/tmp/x.pdf", &error);       // straight to a file
//
// Building blocks: reportdefinition.h (bands, groups, sections, page set-up),
// element.h (texts, fields, sums, page numbers, rules, pictures),
// rowsource.h (rows from a dataset or from memory), reportformat.h (number
// and date formats), reportlayout.h (pages without painting),
// reportrenderer.h (painting, PDF). The windows are in ui/: reportpreview.h
// (the preview window) and reportprinter.h (printing).

#include "platform/report/layoutdocument.h"
#include "platform/report/reportdefinition.h"

namespace quarv::report {

class Report {
public:
    Report() = default;
    explicit Report(ReportDefinition definition) : m_def(std::move(definition)) {}

    ReportDefinition& definition() { return m_def; }
    const ReportDefinition& definition() const { return m_def; }

    LayoutDocument layout() const;
    bool exportPdf(const QString& path, QString* error = nullptr) const;

private:
    ReportDefinition m_def;
};

}  // namespace quarv::report
