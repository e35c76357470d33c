#include "app/content/cms/CMSVersionDocument.h"

#include "app/content/cms/CMSContentVersion.h"

#include <QJsonArray>
#include <QList>

#include <algorithm>

namespace kuldar {

std::optional<QString> CMSVersionDocument::hostedVersion(const QJsonObject& document) {
    QList<QString> texts;
    for (const QJsonValue& entry : document.value(QLatin1String("versions")).toArray())
        if (entry.isString()) texts.append(entry.toString());
    if (texts.isEmpty()) return std::nullopt;
    QList<std::pair<CMSContentVersion, QString>> versions;
    for (const QString& text : std::as_const(texts)) versions.append({CMSContentVersion::initWithString(text), text});
    std::stable_sort(versions.begin(), versions.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    return versions.constLast().second;
}

QMap<QString, QUrl> CMSVersionDocument::fileAddresses(const QJsonObject& document) {
    QMap<QString, QUrl> addresses;
    const QJsonValue firstVariant = document.value(QLatin1String("variants")).toArray().at(0);
    for (const QJsonValue& asset : firstVariant.toObject().value(QLatin1String("assets")).toArray()) {
        const QJsonValue url = asset.toObject().value(QLatin1String("url"));
        if (!url.isString()) continue;
        const QUrl address(url.toString(), QUrl::StrictMode);
        if (!address.isValid() || address.isRelative()) continue;
        addresses.insert(url.toString().contains(QLatin1String("metadata")) ? metadataKey : mainKey, address);
    }
    return addresses;
}

}  // namespace kuldar
