/*
 * Puts together the set of pointers an editor screen works with in the running application, from
 * shared managers and adapters built over them.
 */
#include "app/program/editor/EditorScreenServices.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/platform/AudioSession.h"
#include "app/program/editor/ContentManagerEditorContent.h"
#include "app/program/editor/DeviceCameraPermissions.h"
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/robot/RobotManager.h"

namespace kuldar {

EditorScreenServices EditorScreenServices::application() {
    // Function statics are made on the first call and shared by later ones, so the addresses
    // returned stay valid after the call and two editor screens get the same adapters.
    static RobotManagerEditorRunner runner(RobotManager::sharedInstance());
    static ContentManagerEditorContent content(ContentManager::sharedInstance());
    static DeviceCameraPermissions camera;
    return EditorScreenServices{&runner, &content, &AnalyticsManager::sharedInstance(),
                                &AudioSession::sharedInstance(), &camera, EditorBridgeServices::application()};
}

}  // namespace kuldar
