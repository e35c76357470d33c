#pragma once

namespace kuldar {

class SceneRegistry;

// The main navigation container as "Main" / "NewMain" with its bars' embed segues, its drawers'
// segues and its way back to the sign-in choice. The screens its sections and segues open are
// registered by their own subsystems, under the names used here.
class NavContainerScenes {
public:
    static constexpr const char* mainSectionNavSegue = "mainSectionNavSegue";
    static constexpr const char* subSectionNavSegue = "subSectionNavSegue";

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
