#pragma once
// Sends laid-out pages to a printer. Lives beside the preview: the printer
// classes come with the widget toolkit, which the report core does without.

#include "platform/report/layoutdocument.h"

class QPrinter;

namespace quarv::report {

class ReportPrinter {
public:
    // Prints the document (the printer's page range is honoured). False when
    // the printer could not be started.
    static bool print(const LayoutDocument& doc, QPrinter& printer);
};

}  // namespace quarv::report
