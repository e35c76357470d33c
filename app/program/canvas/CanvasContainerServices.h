#pragma once

#include "app/platform/Error.h"

#include <functional>
#include <optional>

namespace kuldar {

class AnalyticsManager;
class CanvasActivities;
class CanvasContent;
class CanvasProtocol;
class CanvasRobotControl;

// What the program screen works against. The application's are the robot manager, the content
// manager, the shared analytics manager and the editor page's ping; tests give their own.
struct CanvasContainerServices {
    using PingCallback = std::function<void(const std::optional<Error>&)>;

    CanvasRobotControl* robot = nullptr;
    CanvasContent* content = nullptr;
    AnalyticsManager* analytics = nullptr;
    // Activity mode only.
    CanvasActivities* activities = nullptr;
    // Pings the canvas's page; false when the canvas has no page to ping.
    std::function<bool(CanvasProtocol&, PingCallback)> ping;

    static CanvasContainerServices application();
};

}  // namespace kuldar
