#pragma once

namespace kuldar {

class SceneRegistry;

// The section bars' scenes of the storyboard "Main", which the navigation container embeds:
// "MainSectionNav" (a MainSectionNavViewController) and "SubSectionNav" (a
// SubSectionNavViewController), each laid out for the idiom and without buttons.
class SectionNavScenes {
public:
    static inline constexpr const char* mainSectionNav = "MainSectionNav";
    static inline constexpr const char* subSectionNav = "SubSectionNav";

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
