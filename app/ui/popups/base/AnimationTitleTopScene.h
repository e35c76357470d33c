#pragma once

#include "app/platform/TraitCollection.h"

#include <QColor>
#include <QFont>

namespace kuldar {

class PopupViewControllerAnimation;

// The layout of the animation popup's card, top to bottom: the title, the animation, the detail
// text, the row of buttons and the link, each taking no room (and no gap) while its height is 0.
class AnimationTitleTopScene {
public:
    static constexpr double titleInset = 24;
    static constexpr double detailInset = 24;
    static constexpr double animationHeight = 150;
    // The largest height the detail text gets; a longer text scrolls.
    static constexpr double detailHeight = 220;
    static constexpr double buttonRowHeight = 44;
    static constexpr double urlButtonHeight = 30;
    static constexpr int buttonSpacing = 12;

    // Builds the widgets in the popup and connects its outlets.
    static void build(PopupViewControllerAnimation& popup);

    static QFont titleFont();
    static QFont detailFont();
    static QFont urlFont();
    // For the key window's style, as the colour table gives it.
    static QColor textColor();
    static QColor urlColor(InterfaceStyle style);
};

}  // namespace kuldar
