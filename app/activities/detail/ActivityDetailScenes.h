#pragma once

namespace kuldar {

class SceneRegistry;

// The layouts of the detail pages' rows, which their data sources make by name, and the
// supported-robots modal ("Activities" / "SupportedRobotsViewController"), which the detail
// screens pop out.
class ActivityDetailScenes {
public:
    static void registerNibs();
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
