#pragma once

#include "app/program/editor/EditorBridgeServices.h"

namespace kuldar {

class AnalyticsManager;
class AudioSession;
class CameraPermissions;
class EditorContentManager;
class EditorRobotManager;

// What an editor screen works with. None of it is owned; all of it outlives the screen.
struct EditorScreenServices {
    EditorRobotManager* robot = nullptr;
    EditorContentManager* content = nullptr;
    AnalyticsManager* analytics = nullptr;
    AudioSession* audio = nullptr;
    CameraPermissions* camera = nullptr;
    // What the screen's page bridge carries the page's requests out against.
    EditorBridgeServices bridge;

    // The application's: the robot manager (through RobotManagerEditorRunner), the content manager
    // (through ContentManagerEditorContent), the shared analytics manager, the audio session, the
    // computer's camera and the page's services.
    static EditorScreenServices application();
};

}  // namespace kuldar
