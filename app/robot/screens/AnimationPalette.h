#pragma once

#include <QJsonObject>

#include <optional>

namespace kuldar {

// One colour of an LED-matrix picture's palette, 0 to 255 a component on the robot ("r", "g",
// "b" in JSON). Every component may be absent.
struct AnimationPalette {
    std::optional<int> red;
    std::optional<int> green;
    std::optional<int> blue;

    // None when a key holds something other than a whole number.
    static std::optional<AnimationPalette> fromJson(const QJsonObject& object);
    // Only the components present.
    QJsonObject toJson() const;

    bool operator==(const AnimationPalette&) const = default;
};

}  // namespace kuldar
