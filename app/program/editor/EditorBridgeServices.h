#pragma once

namespace kuldar {

class AnalyticsManager;
class CanvasAudioPlayer;
class ConfigManager;
class EditorRobotDelegate;

// What an EditorBridge carries the page's requests out against. None of it is owned. Without a
// robot delegate the page's robot requests do nothing; the others must be there.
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
