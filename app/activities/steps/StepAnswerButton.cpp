/*
 * Applies one shared look to answer buttons, with the given minimum size setting the corner
 * rounding.
 */
#include "app/activities/steps/StepAnswerButton.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

namespace kuldar {

void StepAnswerButton::style(AdjustableFontSolidButton& button, QSize minimum) {
    constexpr double vertical = 6;
    constexpr double horizontal = 18;
    button.setTitleFont(TrovFont::mediumTrovFontOfSize(15));
    button.setFillColor(QColor(TrovColor::quevBlue()));
    button.setTitleColor(QColor(Qt::white));
    // Half the minimum height gives round ends: a minimum of 150 by 34 gives a radius of 17. The
    // radius is not recomputed here if the button grows taller.
    button.setCornerRadius(minimum.height() / 2.0);
    button.setContentEdgeInsets({vertical, horizontal, vertical, horizontal});
    button.setMinimumSize(minimum);
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace kuldar
