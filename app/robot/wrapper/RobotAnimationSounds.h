#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The sounds that go with the TX-5D's animations, which the computer plays for it. The program
// runtime, above the wrapper, implements it from its asset list and installs it at start-up.
// Main thread only.
class RobotAnimationSounds {
public:
    virtual ~RobotAnimationSounds() = default;

    // The name of the sound for an animation identifier (a category's identifier picks one of
    // its sounds at random, "Random" any sound); none when the identifier has none.
    virtual std::optional<QString> soundForAnimation(const QString& identifier) = 0;

    // The installed list, or none: then animations have no sound. Not owned.
    static RobotAnimationSounds* shared();
    static void setShared(RobotAnimationSounds* sounds);
};

}  // namespace kuldar
