#pragma once

#include "app/platform/TraitCollection.h"

#include <QString>

#include <optional>

namespace kuldar {

// The robot-connection animations, the only ones with a variant for the dark style.
enum class AnimationName { connecting, connectionFailed, connectionSucceeded };

// "animation_connecting", "animation_connection_failed", "animation_connection_succeeded".
QString rawValue(AnimationName name);
// None for any other text.
std::optional<AnimationName> animationNameFromRawValue(const QString& raw);
// The raw value, with "_dark" appended in the dark style only.
QString resourceName(AnimationName name, InterfaceStyle style);

}  // namespace kuldar
