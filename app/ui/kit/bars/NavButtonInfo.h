#pragma once

#include "app/ui/kit/bars/NavButtonId.h"
#include "app/ui/kit/bars/NavButtonLevel.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// One section-bar button as the navigation container describes it. Its identity is its name:
// two records with the same name (or both without one) are equal, whatever else they hold.
struct NavButtonInfo {
    // The title under the icon and the accessible name.
    std::optional<QString> name;
    NavButtonId identifier = NavButtonId::none;
    // Images of the resource bundle; the selected one is drawn as a tinted template.
    std::optional<QString> unselectedImageName;
    std::optional<QString> selectedImageName;
    // Behind the selected button; none gives a clear highlight.
    std::optional<QColor> highlightColor;
    // Whether pressing the button makes it the selected one.
    bool selectable = true;
    NavButtonLevel navButtonLevel = NavButtonLevel::mainNav;
    std::function<void()> actionBlock;

    friend bool operator==(const NavButtonInfo& left, const NavButtonInfo& right) { return left.name == right.name; }
};

}  // namespace kuldar
