#pragma once

#include <QString>

namespace kuldar {

class SceneRegistry;

// The recorded sensor screens in the storyboard "Program": "CanvasSensorData" (the "Sensor Data"
// screen in a stack of its own, which the editor screen's "sensorData" segue presents),
// "sensorPageController" (the full-screen chart pages) and "fullScreenSensorController" (one page).
class SensorDataScenes {
public:
    static inline const QString canvasSensorDataScene = QStringLiteral("CanvasSensorData");
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
