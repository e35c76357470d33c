#pragma once

namespace kuldar {

class SceneRegistry;

// The live sensor panel and its page, under the program screen's storyboard, and the chart
// lists' question whether the connected robot has a colour sensor.
class LiveSensorScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
