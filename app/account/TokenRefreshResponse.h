#pragma once

#include "app/content/models/BaseModel.h"

#include <QDateTime>

#include <optional>

namespace kuldar {

// The token refresh's reply: the new key and when it expires.
class TokenRefreshResponse : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // None unless the reply holds both as readable values.
    static std::optional<TokenRefreshResponse> fromJson(const QJsonValue& reply);

    QString key() const { return text(QStringLiteral("key")).value_or(QString()); }
    QDateTime expirationDate() const { return date(QStringLiteral("expirationDate")).value_or(QDateTime()); }
};

}  // namespace kuldar
