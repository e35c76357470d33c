/*
 * Finds the size at which a text fits on one line by measuring its width at smaller and smaller
 * point sizes. The version for a Label only picks the text and passes on the label's font, full
 * width and scale factor, while Label's painting calls singleLineFontSize directly with its inner
 * width.
 */
#include "app/ui/kit/inputs/LabelTrovNative.h"

#include "app/ui/kit/inputs/Label.h"

#include <QFontMetricsF>

#include <algorithm>

namespace kuldar {

namespace {

double widthOf(const QString& text, QFont font, double pointSize) {
    font.setPointSizeF(pointSize);
    return QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace

double LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(const Label& label,
                                                                           const std::optional<QString>& customText,
                                                                           bool beSafeAndGoSmaller) {
    const QString text = customText ? *customText : label.text();
    // Only a null text returns here; an empty one measures zero wide and can still take the extra
    // smaller step.
    if (!customText && label.text().isNull()) return label.font().pointSizeF();
    return singleLineFontSize(label.font(), text, label.width(), label.minimumScaleFactor(), beSafeAndGoSmaller);
}

double LabelTrovNative::singleLineFontSize(const QFont& font, const QString& text, double width, double minimumScaleFactor,
                                           bool beSafeAndGoSmaller) {
    const double original = font.pointSizeF();
    const double least = std::max(original * minimumScaleFactor, 1.0);
    if (width <= 0) return std::max(original, least);
    double size = original;
    if (width < widthOf(text, font, size)) {
        while (size > least) {
            size -= step;
            if (width >= widthOf(text, font, size)) break;
        }
    }
    if (beSafeAndGoSmaller && size > least) size -= step;
    // The last step can pass the limit: 10 points with factor 0.97 go to 9.75, then 9.5, and come
    // back up to 9.7.
    return std::max(size, least);
}

}  // namespace kuldar
