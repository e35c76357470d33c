#pragma once

#include <optional>

namespace kuldar {

// The service's codes with which a class-code registration refuses a name.
enum class RurorivadError {
    existingUser = 45,    // a learner of that first name and initial is in the class already
    archivedClass = 1801, // the teacher has archived the class
};

inline std::optional<RurorivadError> rurorivadErrorFromRawValue(int code) {
    if (code == int(RurorivadError::existingUser)) return RurorivadError::existingUser;
    if (code == int(RurorivadError::archivedClass)) return RurorivadError::archivedClass;
    return std::nullopt;
}

}  // namespace kuldar
