#pragma once

#include <QString>

namespace kuldar {

class SceneRegistry;

// The Clever page's scene, which the Clever flow makes by name.
class CleverScenes {
public:
    static inline const QString storyboard = QStringLiteral("Onboarding");
    static inline const QString scene = QStringLiteral("CleverWeb");

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
