#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// An identity another service vouched for, as the account service takes it: the service's name
// (sent as the sign-in's "channel") and its identity token, with what the sign-up forms start
// from. Google and Apple sign-ins fill it alike.
class OAuthSignInUserInfo {
public:
    static inline const QString googleService = QStringLiteral("google");
    static inline const QString appleService = QStringLiteral("applemacos");

    OAuthSignInUserInfo() = default;
    OAuthSignInUserInfo(QString service, QString oAuthToken, std::optional<QString> email, std::optional<QString> displayName,
                        std::optional<QString> firstName, std::optional<QString> lastName);

    QString service;
    QString token;
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;

    // The analytics word of the service: "google", "apple", none for any other.
    std::optional<QString> analyticsServiceName() const;
    // {"channel": service, "token": token}, the body of the OAuth sign-in.
    QVariantMap loginParams() const;
};

}  // namespace kuldar
