#pragma once

namespace kuldar {

class AnalyticsManager;
class CanvasAudioPlayer;
class ConfigManager;
class EditorRobotDelegate;

// What an EditorBridge carries the page's requests out against. None of it is owned. Any of it
// may be missing: the page's requests that need a missing service are dropped.
struct EditorBridgeServices {
    EditorRobotDelegate* robot = nullptr;
    CanvasAudioPlayer* audio = nullptr;
    AnalyticsManager* analytics = nullptr;
    const ConfigManager* configuration = nullptr;

    // The application's: the installed robot delegate, and the shared audio player, analytics
    // and configuration.
    static EditorBridgeServices application();
    // The application installs its delegate at start; null removes it.
    static void installRobotDelegate(EditorRobotDelegate* delegate);
};

}  // namespace kuldar
