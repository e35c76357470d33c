#pragma once

namespace kuldar {

class SceneRegistry;

// The start-up flow's scenes: the storyboard "Onboarding"'s initial screen, a
// StartNavigationViewController around the scene "OnboardingLanding" (the accounts' landing page),
// and, until the main navigation container registers its own,
// the main screens' placeholder as "Main" / "NewMain" and, in a stack, "Main" / "MainNav".
struct StartupScenes {
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
