#pragma once

#include <QString>

#include <optional>

namespace kuldar {

class Profile;

// What the shell needs to know of the signed-in user to pick its sections: the kind of account,
// in the account records' own terms (a student; an instructor, who may be a parent).
struct SignedInUser {
    bool isStudent = false;
    bool isInstructor = false;
    bool isParent = false;
};

// Where the shell and the content records read who is signed in. The accounts subsystem
// implements it over its account manager and installs it at start-up; until then nobody is
// signed in and no class code is set.
//
// Main thread only.
class SignedInUserSource {
public:
    virtual ~SignedInUserSource() = default;

    // The class code a student signed in with; none (or an empty text) when there is none.
    virtual std::optional<QString> currentClassCode() const = 0;
    // None while nobody is signed in.
    virtual std::optional<SignedInUser> currentUser() const = 0;
    // The signed-in user's record (name, picture, class), or none.
    virtual const Profile* currentProfile() const { return nullptr; }

    // The installed source, else one that answers nobody and no class code.
    static const SignedInUserSource& shared();
    // Not owned; it must outlive its installation. Null goes back to nobody signed in.
    static void install(const SignedInUserSource* source);
};

}  // namespace kuldar
