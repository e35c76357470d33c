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
    // How the account was registered, as the account screens tell them apart: 0 with a password
    // (or any other way), 1 Google, 2 Apple, 3 Clever. The user records answer from their
    // registration channel (chanelOf); a user that knows none is a password account.
    virtual int chanel() const { return 0; }
    // The kind of account, for the sections the main screens offer: a learner, or an instructor
    // (a teacher, or a parent managing their children). None by default.
    virtual bool isStudent() const { return false; }
    virtual bool isInstructor() const { return false; }
    virtual bool isParent() const { return false; }

    // The number of a record's registration channel text ("google", "apple", "clever"); only an
    // instructor's Clever account counts as one, a learner's is a password account.
    static int chanelOf(const std::optional<QString>& registrationChannel, bool instructor);
};

}  // namespace kuldar
