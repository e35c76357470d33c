/*
 * Turns the connection animations into their resource texts and back, with rawValue as the one
 * table both directions use.
 */
#include "app/ui/popups/base/AnimationName.h"

namespace kuldar {

QString rawValue(AnimationName name) {
    switch (name) {
    case AnimationName::connecting: return QStringLiteral("animation_connecting");
    case AnimationName::connectionFailed: return QStringLiteral("animation_connection_failed");
    case AnimationName::connectionSucceeded: return QStringLiteral("animation_connection_succeeded");
    }
    return {};
}

std::optional<AnimationName> animationNameFromRawValue(const QString& raw) {
    // A new enumerator has to be added to this list as well as to the switch, or its text comes
    // back as none.
    for (AnimationName name : {AnimationName::connecting, AnimationName::connectionFailed, AnimationName::connectionSucceeded})
        if (rawValue(name) == raw) return name;
    return std::nullopt;
}

QString resourceName(AnimationName name, InterfaceStyle style) {
    return style == InterfaceStyle::Dark ? rawValue(name) + QStringLiteral("_dark") : rawValue(name);
}

}  // namespace kuldar
