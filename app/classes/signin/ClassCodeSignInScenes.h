#pragma once

namespace kuldar {

class SceneRegistry;

// The class-code sign-in's scenes in the storyboard "Onboarding": "RurorivadLoginViewController"
// (where the students' entry leads with a code) and "StudentListNav", the learner list in its
// stack; and the way on to the class's main screens, "rurorivadMain".
class ClassCodeSignInScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
