#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace kuldar {

// An Apple ID the user let the application use: its stable identifier for this application, the
// identity token, and the e-mail and names Apple gives only at the first authorization.
struct AppleIdCredential {
    QString user;
    std::optional<QByteArray> identityToken;
    std::optional<QString> email;
    std::optional<QString> givenName;
    std::optional<QString> familyName;
};

// A saved password the platform offered instead.
struct ApplePasswordCredential {
    QString user;
};

// A credential of a kind this application does not ask for.
struct OtherAppleCredential {};

using AppleAuthorization = std::variant<AppleIdCredential, ApplePasswordCredential, OtherAppleCredential>;

}  // namespace kuldar
