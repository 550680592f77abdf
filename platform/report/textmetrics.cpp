/*
 * Turns font specifications into QFont objects and measures text with them on a grid of 1200 units
 * per inch, giving widths and line heights in millimetres. Measuring, shrinking to fit and line
 * breaking get their fonts from reportFont(), so their results agree with each other. Shrinking
 * measures again at each trial size, while breaking lets QTextLayout choose the break positions.
 */
#include "platform/report/textmetrics.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace quarv::report {

// Points become grid pixels: 10 pt gives 10 * 1200 / 72 = 166.67, rounded to 167. The floor of 1
// is there because QFont refuses a pixel size of zero or less.
QFont reportFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPixelSize(std::max(1, int(std::lround(spec.pointSize * kUnitsPerInch / 72.0))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a PDF must give back "fi" as two letters when its text is copied or searched.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double textWidth(const QString& text, const FontSpec& spec) {
    const QFontMetricsF fm(reportFont(spec));
    return fm.horizontalAdvance(text) / kUnitsPerMm;
}

FontSpec fitFont(const QStringList& lines, const FontSpec& font, double width, bool* fits) {
    constexpr double kTolerance = 1e-6;
    auto widest = [&lines](const FontSpec& f) {
        double w = 0;
        for (const QString& line : lines)
            w = std::max(w, textWidth(line, f));
        return w;
    };
    const double natural = widest(font);
    // A font already at or below the minimum size is returned unchanged even when the text is too
    // wide; only `fits` reports that.
    if (natural <= width + kTolerance || font.pointSize <= kMinFitPointSize) {
        if (fits)
            *fits = natural <= width + kTolerance;
        return font;
    }
    // Widths grow with the size almost in proportion: start from the
    // proportional size, then step down in tenths of a point until it fits.
    FontSpec f = font;
    // Rounds down to a tenth: 10 pt text 50 mm wide in a 43.3 mm cell starts at 8.6 pt, not 8.66.
    f.pointSize = std::max(kMinFitPointSize, std::floor(font.pointSize * width / natural * 10.0) / 10.0);
    double w = widest(f);
    while (w > width + kTolerance && f.pointSize > kMinFitPointSize) {
        f.pointSize = std::max(kMinFitPointSize, f.pointSize - 0.1);
        w = widest(f);
    }
    if (fits)
        *fits = w <= width + kTolerance;
    return f;
}


TextLines breakText(const QString& text, const FontSpec& spec, double width, bool wordWrap) {
    const QFont font = reportFont(spec);
    const QFontMetricsF fm(font);
    TextLines out;
    out.lineHeight = fm.lineSpacing() / kUnitsPerMm;

    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = text.split(lineEnd);
    const double widthUnits = std::max(1.0, width * kUnitsPerMm);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph is added directly, so blank lines keep their height.
        if (!wordWrap || paragraph.isEmpty()) {
            out.lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(widthUnits);
            // Spaces left at a break are dropped so that they do not shift right-aligned or
            // centred lines.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out.lines << piece;
        }
        layout.endLayout();
    }
    if (out.lines.isEmpty())
        out.lines << QString();
    return out;
}

}  // namespace quarv::report
