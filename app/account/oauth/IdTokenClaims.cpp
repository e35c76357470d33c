/*
 * Splits a token at its dots, decodes the middle part as JSON and copies three optional claims
 * into a GoogleUser that also carries the whole token.
 */
#include "app/account/oauth/IdTokenClaims.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace kuldar {

namespace {
std::optional<QString> textClaim(const QJsonObject& claims, const char* key) {
    const QJsonValue value = claims.value(QLatin1String(key));
    // A missing claim and one of another type, such as a number, both give nullopt.
    if (!value.isString()) return std::nullopt;
    return value.toString();
}
}  // namespace

std::optional<GoogleUser> IdTokenClaims::userOf(const QString& idToken) {
    const QStringList parts = idToken.split(QLatin1Char('.'));
    // A JWT is header.payload.signature. An empty string splits into one part, so a missing token
    // ends here.
    if (parts.size() != 3) return std::nullopt;
    // The decoder skips characters outside the alphabet instead of failing, so a damaged payload
    // is caught by the JSON object check below.
    const QByteArray payload = QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding);
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject claims = document.object();
    return GoogleUser{idToken, textClaim(claims, "email"), textClaim(claims, "given_name"), textClaim(claims, "family_name")};
}

}  // namespace kuldar
