/*
 * Finds the vocabulary's JSON file in the resource bundle and reads it into a map. The two steps
 * share no state; the empty path that stands for a missing bundle comes out of load() as none.
 */
#include "app/analytics/AnalyticsResource.h"

#include "app/analytics/Analytics.h"
#include "app/platform/ResourceBundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

QString AnalyticsResource::path() {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    if (!bundle) return {};
    return bundle->pathForResource(Analytics::resourceName, Analytics::resourceType);
}

std::optional<QVariantMap> AnalyticsResource::load(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A top-level array parses without error, so the object test is needed to refuse it.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object().toVariantMap();
}

}  // namespace kuldar
