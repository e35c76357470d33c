#pragma once

namespace kuldar {

class SceneRegistry;

// The start-up flow's scenes: the storyboard "Onboarding"'s initial screen, a
// StartNavigationViewController around the scene "OnboardingLanding" (the accounts' landing page),
// and "Main" / "MainNav", the main screens ("Main" / "NewMain", which the main navigation
// container registers) in a stack.
struct StartupScenes {
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
