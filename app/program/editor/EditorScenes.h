#pragma once

#include <QString>

namespace kuldar {

class SceneRegistry;

// The program editor's screens that others reach through the scene registry, in the storyboard
// "Program": the editor screen ("EditorViewController", which the program screen embeds), its
// animation saving panel ("loadingMatrixAnimations"), the virtual-world browser
// ("VWWebBrowserViewController"), and the two browsers in their stacks as the editor screen's
// segues show them: "CanvasWeb" (the in-app browser) and "virtualWorldSegue". Its "sensorData"
// segue shows the scene "CanvasSensorData", which the sensor screens register.
class EditorScenes {
public:
    static inline const QString canvasWebNavigationScene = QStringLiteral("CanvasWebNavigation");
    static inline const QString virtualWorldNavigationScene = QStringLiteral("VWWebBrowserNavigation");
    static inline const QString sensorDataScene = QStringLiteral("CanvasSensorData");

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
