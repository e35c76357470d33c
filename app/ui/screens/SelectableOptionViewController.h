#pragma once

#include <QString>

namespace kuldar {

// What each settings picker provides besides being a SettingOptionsViewController: its scene
// identifier in the storyboard "ViRed" (its class name), and a static
// `createWithAnchorLocation(anchor)` that makes it as a popover anchored at the view (none when
// the storyboard gives no picker).
class SelectableOptionViewController {
public:
    virtual ~SelectableOptionViewController() = default;
    virtual QString storyboardIdentifier() const = 0;
};

}  // namespace kuldar
