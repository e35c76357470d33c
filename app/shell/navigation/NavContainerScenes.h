#pragma once

namespace kuldar {

class SceneRegistry;

// The main navigation container as "Main" / "NewMain" with its bars' embed segues and its
// drawers' segues, and a placeholder for every screen it opens whose subsystem is not built yet
// (registered only when nobody registered the scene before; a later registration replaces it).
class NavContainerScenes {
public:
    static constexpr const char* mainSectionNavSegue = "mainSectionNavSegue";
    static constexpr const char* subSectionNavSegue = "subSectionNavSegue";

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
