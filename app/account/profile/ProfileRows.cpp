/*
 * Derives from a user record what the profile screen may show, keeping no state between calls.
 * Without a user the defaults stand, so everything stays hidden.
 */
#include "app/account/profile/ProfileRows.h"

#include "app/account/StudentModel.h"
#include "app/account/UserModel.h"
#include "app/foundation/core/Macros.h"

namespace kuldar {

namespace {

// A grade of "0" is the service's way of naming none.
bool hasGrade(const Profile& user) {
    const QString grade = user.studentGrade().value_or(QString()).trimmed();
    return !grade.isEmpty() && grade != QLatin1String("0");
}

}  // namespace

QString ProfileRows::greetingFor(const QString& name) {
    const QString hello = Macros::trovString(QStringLiteral("Hello"), QStringLiteral("Profile greeting"));
    if (name.isEmpty()) return hello + QLatin1Char('!');
    return hello + QLatin1Char(' ') + name + QLatin1Char('!');
}

ProfileRows ProfileRows::forUser(const Profile* user) {
    ProfileRows rows;
    if (!user) return rows;
    rows.signedIn = true;
    rows.greeting = greetingFor(UserModel::greetingName(*user));
    rows.deleteShown = user->canDeleteProfile();
    const auto* learner = dynamic_cast<const StudentModel*>(user);
    // A student counts as an adult only if the record is a StudentModel that says so; a failed
    // cast gives the restricted view.
    const bool adult = !user->isStudent() || (learner && learner->isAdult());
    rows.editShown = adult || !hasGrade(*user);
    // An adult without an address yields an empty string, not none.
    if (adult) rows.email = user->email().value_or(QString());
    return rows;
}

}  // namespace kuldar
