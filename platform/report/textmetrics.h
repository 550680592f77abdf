#pragma once
// Fonts and text measurement of the reports. Layout and painting use the same
// fonts, sized in pixels of a fixed fine grid, so that a text broken into lines
// when laid out fits the same way on screen, paper and PDF.

#include "platform/report/element.h"

#include <QFont>
#include <QStringList>

namespace quarv::report {

// Units of the painting grid per millimetre (1200 per inch).
inline constexpr double kUnitsPerInch = 1200.0;
inline constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;

QFont reportFont(const FontSpec& spec);

struct TextLines {
    QStringList lines;
    double lineHeight = 0;  // mm
};

// Breaks a text into lines for a width in mm: at its line ends ("\r\n", "\n"
// or "\r"), and, with wordWrap, between words (or inside a word longer than
// the width). An empty text gives one empty line.
TextLines breakText(const QString& text, const FontSpec& font, double width, bool wordWrap);

// Width in mm of one line of text.
double textWidth(const QString& text, const FontSpec& font);

// The smallest size a text is shrunk to so that it fits its cell (points).
inline constexpr double kMinFitPointSize = 3.5;

// The font at which every line fits `width` mm: the font itself when the
// lines fit; otherwise the same font at the largest size (down to
// kMinFitPointSize) at which they do. `fits` (optional) tells whether they
// fit at the size returned.
FontSpec fitFont(const QStringList& lines, const FontSpec& font, double width, bool* fits = nullptr);


}  // namespace quarv::report
