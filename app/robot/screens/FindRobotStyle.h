#pragma once

class QLabel;
class QWidget;

namespace kuldar {

class Button;

// The look the find-my-robot popup, its panels and the robot options sheet share: sentences and
// pill buttons in the application's fonts and blue.
class FindRobotStyle {
public:
    static constexpr int buttonHeight = 40;
    static constexpr int buttonMinimumWidth = 180;

    // A centred, wrapping sentence.
    static QLabel* makeMessageLabel(QWidget* parent);
    // A pill button 40 high: filled blue with white text, or outlined blue.
    static Button* makePillButton(QWidget* parent, bool filled);
};

}  // namespace kuldar
