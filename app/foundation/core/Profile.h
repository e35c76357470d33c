#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kuldar {

// The signed-in user, as other subsystems see them: a learner's record (StudentModel) or a
// teacher's or parent's (InstructorModel). Members a record does not know answer none or NO.
class Profile {
public:
    virtual ~Profile() = default;
    // The address of the user's picture, if they have one.
    virtual std::optional<QString> profilePictureUrl() const = 0;
    // The name to show for the user, if they have one.
    virtual std::optional<QString> displayName() const = 0;
    virtual std::optional<QString> email() const { return std::nullopt; }
    virtual std::optional<QString> identifier() const { return std::nullopt; }
    // A learner's class name (the translated "None" without one), grade and class id as text.
    virtual std::optional<QString> studentClass() const { return std::nullopt; }
    virtual std::optional<QString> studentGrade() const { return std::nullopt; }
    virtual std::optional<QString> fullName() const { return std::nullopt; }
    virtual std::optional<QString> studentClassId() const { return std::nullopt; }
    // The permission groups ("Post comments", "Public creators", "Guardian").
    virtual QStringList userGroups() const { return {}; }
    // The kind of account, for the sections the main screens offer: a learner, or an instructor
    // (a teacher, or a parent managing their children). None by default.
    virtual bool isStudent() const { return false; }
    virtual bool isInstructor() const { return false; }
    virtual bool isParent() const { return false; }
    virtual bool canPostPublicly() const { return false; }
    virtual bool canPostComments() const { return false; }
    virtual bool canDeleteProfile() const { return false; }
    // What the account deletion asks the user to confirm.
    virtual QString deleteProfileString() const { return {}; }
    // The user's kind as analytics names it ("learner", "educator", "parent"), none when the
    // vocabulary lacks it.
    virtual std::optional<QString> analyticsType() const { return std::nullopt; }
    // How the account was registered, as the account screens tell them apart: 0 with a password
    // (or any other way), 1 Google, 2 Apple, 3 Clever. The user records answer from their
    // registration channel (chanelOf); a user that knows none is a password account.
    virtual int chanel() const { return 0; }

    // The number of a record's registration channel text ("google", "apple", "clever"); only an
    // instructor's Clever account counts as one, a learner's is a password account.
    static int chanelOf(const std::optional<QString>& registrationChannel, bool instructor);
};

}  // namespace kuldar
