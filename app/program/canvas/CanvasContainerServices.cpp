/*
 * Builds the set of services the canvas screen works with in the running application, from the
 * shared managers and adapters that live as long as the process.
 */
#include "app/program/canvas/CanvasContainerServices.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/program/canvas/ApplicationCanvasActivities.h"
#include "app/program/canvas/ContentManagerCanvasContent.h"
#include "app/program/canvas/RobotManagerCanvasControl.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/program/editor/EditorBridge.h"
#include "app/robot/RobotManager.h"

namespace kuldar {

// The adapters are static because the returned struct holds plain pointers to them; each call
// gives a new struct that points to the same objects.
CanvasContainerServices CanvasContainerServices::application() {
    static RobotManagerCanvasControl robot(RobotManager::sharedInstance());
    static ContentManagerCanvasContent content(ContentManager::sharedInstance());
    static ApplicationCanvasActivities activities;
    CanvasContainerServices services;
    services.activities = &activities;
    services.robot = &robot;
    services.content = &content;
    services.analytics = &AnalyticsManager::sharedInstance();
    // False means there was no bridge or web view and the callback will not be called; true means
    // only that the ping was handed on.
    services.ping = [](CanvasProtocol& canvas, PingCallback callback) {
        EditorBridge* bridge = canvas.editorBridge();
        if (!bridge || !bridge->webView()) return false;
        bridge->pingCanvas(std::move(callback));
        return true;
    };
    return services;
}

}  // namespace kuldar
