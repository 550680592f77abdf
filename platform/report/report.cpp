/*
 * Lays the definition out afresh on each call, so changes made through definition() show in the
 * next result.
 */
#include "platform/report/report.h"

#include "platform/report/reportlayout.h"
#include "platform/report/reportrenderer.h"

namespace quarv::report {

LayoutDocument Report::layout() const { return ReportLayout::layout(m_def); }

bool Report::exportPdf(const QString& path, QString* error) const {
    return ReportRenderer::exportPdf(layout(), path, error);
}

}  // namespace quarv::report
