#pragma once

namespace kuldar {

// What the settings screen tells the screen that opened it (the main navigation container).
class SettingsViewControllerDelegate {
public:
    virtual ~SettingsViewControllerDelegate() = default;
    // The user has chosen and stored another server environment; the opener switches to it
    // (TargetPlatformHelper::currentTargetPlatformConfig). Nothing by default.
    virtual void willChangeTargetPlatform() {}
};

}  // namespace kuldar
