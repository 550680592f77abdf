/*
 * Takes the upright size from Qt and swaps its sides for landscape, so A4 becomes 297 by 210 mm.
 */
#include "platform/report/reportdefinition.h"

namespace quarv::report {

QSizeF PageSetup::paperSize() const {
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        return size.transposed();
    return size;
}

}  // namespace quarv::report
