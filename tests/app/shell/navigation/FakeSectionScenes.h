#pragma once

namespace kuldar {
class SceneRegistry;
}

namespace kuldar::test {

// Fakes for every screen the container opens that a test did not register itself: its sections,
// its drawers and the connection screens; the driving screen is the real one with a recording robot.
class FakeSectionScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar::test
