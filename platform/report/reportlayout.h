#pragma once
// Lays a report definition out into pages: band placement, growing texts,
// group breaks, page breaks and "Página N de M". Needs a Qt GUI application
// (for fonts) but paints nothing.

#include "platform/report/layoutdocument.h"
#include "platform/report/reportdefinition.h"

namespace quarv::report {

class ReportLayout {
public:
    static LayoutDocument layout(const ReportDefinition& definition);
};

}  // namespace quarv::report
