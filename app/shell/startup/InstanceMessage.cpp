#include "app/shell/startup/InstanceMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

const QString openKey = QStringLiteral("open");

}  // namespace

QByteArray InstanceMessage::encode(const QStringList& urls) {
    return QJsonDocument(QJsonObject{{openKey, QJsonArray::fromStringList(urls)}}).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> InstanceMessage::decode(const QByteArray& line) {
    if (line.size() > maximumSize) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue open = document.object().value(openKey);
    if (!open.isArray()) return std::nullopt;
    QStringList urls;
    for (const QJsonValue& url : open.toArray()) {
        if (!url.isString()) return std::nullopt;
        urls.append(url.toString());
    }
    return urls;
}

}  // namespace kuldar
