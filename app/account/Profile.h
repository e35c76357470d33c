#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The signed-in user, as other subsystems see them. The accounts subsystem's learner and teacher
// records implement it.
class Profile {
public:
    virtual ~Profile() = default;
    // The name to show for the user, if they have one.
    virtual std::optional<QString> displayName() const = 0;
    // The address of the user's picture, if they have one.
    virtual std::optional<QString> profilePictureUrl() const = 0;
};

}  // namespace kuldar
