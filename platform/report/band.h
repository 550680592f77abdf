#pragma once
// A horizontal region of the report: its height, its elements and when it is
// printed.

#include "platform/report/element.h"

#include <functional>
#include <vector>

namespace quarv::report {

struct Band {
    double height = 0;  // mm; the least height (taller when growing elements need it)
    std::vector<Element> elements;
    // none: always printed. False leaves the band out (and its space).
    std::function<bool(const BandContext&)> visible;
    // Start a new page before this band (unless the page is still empty).
    bool newPageBefore = false;

    Band() = default;
    explicit Band(double h) : height(h) {}
    Band& add(Element e) {
        elements.push_back(std::move(e));
        return *this;
    }
    Band& showIf(std::function<bool(const BandContext&)> rule) {
        visible = std::move(rule);
        return *this;
    }
};

}  // namespace quarv::report
