#pragma once

#include <optional>

namespace kuldar {

// The switch rows of the preference popup; the raw value is the row's index in the table and in
// preferenceStates.
enum class PreferenceType { noUserDataMode = 0, disableCommunityActivitiesTab = 1 };

// None for any integer but the two rows'.
inline std::optional<PreferenceType> preferenceTypeFromRawValue(int rawValue) {
    switch (rawValue) {
    case 0: return PreferenceType::noUserDataMode;
    case 1: return PreferenceType::disableCommunityActivitiesTab;
    default: return std::nullopt;
    }
}

inline int rawValue(PreferenceType type) { return static_cast<int>(type); }

}  // namespace kuldar
