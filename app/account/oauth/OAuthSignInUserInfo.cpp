/*
 * Carries a service's name and identity token to the account sign-in, and turns the same name into
 * a word for analytics.
 */
#include "app/account/oauth/OAuthSignInUserInfo.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/PropertyValue.h"


namespace kuldar {

OAuthSignInUserInfo::OAuthSignInUserInfo(QString service, QString oAuthToken, std::optional<QString> email,
                                         std::optional<QString> displayName, std::optional<QString> firstName,
                                         std::optional<QString> lastName)
    : service(std::move(service)),
      token(std::move(oAuthToken)),
      email(std::move(email)),
      displayName(std::move(displayName)),
      firstName(std::move(firstName)),
      lastName(std::move(lastName)) {}

std::optional<QString> OAuthSignInUserInfo::analyticsServiceName() const {
    // The match is exact: "applemacos" gives the apple word, while "apple" or "Google" would give
    // none.
    if (service == googleService) return Analytics::word(&PropertyValue::google);
    if (service == appleService) return Analytics::word(&PropertyValue::apple);
    return std::nullopt;
}

QVariantMap OAuthSignInUserInfo::loginParams() const {
    // Only the name and the token go into the body; the email and the names stay behind for other
    // readers.
    return {{QStringLiteral("channel"), service}, {QStringLiteral("token"), token}};
}

}  // namespace kuldar
