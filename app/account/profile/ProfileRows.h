#pragma once

#include <QString>

#include <optional>

namespace kuldar {

class Profile;

// What the profile screen shows of a user: the greeting, the e-mail row, and which account
// buttons stand. A guest (no user) gets no greeting, no e-mail and neither Edit nor Delete.
struct ProfileRows {
    QString greeting;
    // The e-mail row's address; none hides the row.
    std::optional<QString> email;
    bool editShown = false;
    bool deleteShown = false;
    // The one button signs out a user and signs a guest in.
    bool signedIn = false;

    // Adult learners, teachers and parents see their address and Edit; a learner who is not an
    // adult sees no address, and Edit only while the class names no grade.
    static ProfileRows forUser(const Profile* user);
    // "Hello <name>!"; "Hello!" for a user without a name.
    static QString greetingFor(const QString& name);
};

}  // namespace kuldar
