#include "app/account/UserCredentials.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace kuldar {

// Date and time are read apart and joined in UTC: read together, Qt would take them in local
// time, where an hour skipped by a clock change does not exist.
std::optional<QDateTime> UserCredentials::dateFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2) return std::nullopt;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

QString UserCredentials::textFromDate(const QDateTime& date) {
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString UserCredentials::toJson() const {
    QJsonObject object{{QStringLiteral("authToken"), authToken}, {QStringLiteral("accountType"), accountType}};
    if (expiryDate) object.insert(QStringLiteral("expiryDate"), textFromDate(*expiryDate));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<UserCredentials> UserCredentials::fromJson(const QString& text) {
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue token = object.value(QStringLiteral("authToken"));
    const QJsonValue type = object.value(QStringLiteral("accountType"));
    const QJsonValue expiry = object.value(QStringLiteral("expiryDate"));
    if (!token.isString() || !type.isString() || !expiry.isString()) return std::nullopt;
    const std::optional<QDateTime> date = dateFromText(expiry.toString());
    if (!date) return std::nullopt;
    return UserCredentials{token.toString(), date, type.toString()};
}

}  // namespace kuldar
