#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

namespace kuldar {

// The optional fields of a configuration entry that only the sign-in reads: where the desktop's
// Google sign-in asks for consent ("googleAuthorizationURL") and exchanges the code
// ("googleTokenURL"), Google's own when the entry names none, and the host of Clever's family
// (parent) accounts, which the Clever sign-in refuses ("cleverFamilyHost", none when empty).
struct SignInConfiguration {
    QUrl googleAuthorizationUrl;
    QUrl googleTokenUrl;
    QString cleverFamilyHost;

    static SignInConfiguration fromEntry(const QJsonObject& entry);
    // The entry of the active environment in the configurations list in force.
    static SignInConfiguration active();
};

}  // namespace kuldar
