/*
 * Writes credentials as compact JSON text and reads them back. The directions differ on the expiry
 * date: toJson() leaves out a missing one, while fromJson() requires it, so credentials without a
 * date are not read back.
 */
#include "app/account/UserCredentials.h"

#include "app/foundation/util/JsonValueTransformer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

QString UserCredentials::toJson() const {
    QJsonObject object{{QStringLiteral("authToken"), authToken}, {QStringLiteral("accountType"), accountType}};
    if (expiryDate) object.insert(QStringLiteral("expiryDate"), JsonValueTransformer::jsonFromDate(*expiryDate));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<UserCredentials> UserCredentials::fromJson(const QString& text) {
    // Text that is not JSON, or is not an object at its top, gives an empty object here and fails
    // the key check below.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue token = object.value(QStringLiteral("authToken"));
    const QJsonValue type = object.value(QStringLiteral("accountType"));
    const QJsonValue expiry = object.value(QStringLiteral("expiryDate"));
    if (!token.isString() || !type.isString() || !expiry.isString()) return std::nullopt;
    const std::optional<QDateTime> date = JsonValueTransformer::dateFromString(expiry.toString());
    if (!date) return std::nullopt;
    return UserCredentials{token.toString(), date, type.toString()};
}

}  // namespace kuldar
