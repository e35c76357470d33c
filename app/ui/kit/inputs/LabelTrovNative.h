#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace kuldar {

class Label;

// What the application adds to its labels: an estimate of the point size to which a label that
// shrinks its text will take a one-line text. The label does not report the size it drew at, so
// screens use the estimate to give several labels one common size.
class LabelTrovNative {
public:
    // The size at which `customText` (else the label's own text) fits on one line in the label's
    // current width: from the font's size down in steps of a quarter point, never below the label's
    // minimum scale factor of that size (nor below one point). `beSafeAndGoSmaller` takes one
    // step more. A label without width, or without any text, keeps its font's size.
    static double approximateAdjustedSingleLineFontSizeWithCustomText(const Label& label,
                                                                      const std::optional<QString>& customText,
                                                                      bool beSafeAndGoSmaller = false);

    // The same estimate for a font, a text and a width, for views that are no Label.
    static double singleLineFontSize(const QFont& font, const QString& text, double width, double minimumScaleFactor,
                                     bool beSafeAndGoSmaller);

    static constexpr double step = 0.25;
};

}  // namespace kuldar
