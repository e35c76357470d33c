/*
 * Holds the one robot delegate the application installed and bundles it with the shared audio
 * player, analytics and configuration. A bundle copies the pointer, so one made before an install
 * keeps the delegate it was given.
 */
#include "app/program/editor/EditorBridgeServices.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

namespace {

EditorRobotDelegate* installedRobot = nullptr;

}  // namespace

EditorBridgeServices EditorBridgeServices::application() {
    return EditorBridgeServices{installedRobot, &CanvasAudioPlayer::sharedInstance(), &AnalyticsManager::sharedInstance(),
                                &ConfigManager::sharedInstance()};
}

void EditorBridgeServices::installRobotDelegate(EditorRobotDelegate* delegate) { installedRobot = delegate; }

}  // namespace kuldar
