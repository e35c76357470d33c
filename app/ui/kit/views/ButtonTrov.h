#pragma once

namespace kuldar {

class Button;

// Arrangements of a button's image and title, and two looks buttons share. Each reads the
// image's and the title's frames as they are laid out when it runs.
class ButtonTrov {
public:
    // The image 5 points after the title.
    static void rightAlignImageWithText(Button* button);
    // The image 5 points before the title.
    static void leftAlignImageWithText(Button* button);
    // The image above the title, `padding` points between them.
    static void centerVerticallyWithPadding(Button* button, float padding);
    // Corner radius 5, quevLightGray behind it, quevGray while held.
    static void styleForStatelessRobotButton(Button* button);
    // The title shrinks to fit the width, centred on its middle.
    static void allowFontSizeAdjustmentAndCenterBaselines(Button* button);
};

}  // namespace kuldar
