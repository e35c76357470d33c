#pragma once

#include <QSize>

namespace kuldar {

class AdjustableFontSolidButton;

// The look of an answer's action button ("Upload Photo", "Submit"): a blue pill with room around
// its title that grows with the title when the steps enlarge their fonts, from `minimum` up.
class StepAnswerButton {
public:
    static void style(AdjustableFontSolidButton& button, QSize minimum);
};

}  // namespace kuldar
