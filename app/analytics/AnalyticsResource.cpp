#include "app/analytics/AnalyticsResource.h"

#include "app/analytics/Analytics.h"
#include "app/platform/Resources.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {
// The application's resource bundle inside the resources folder.
const QString bundleFolder = QStringLiteral("trov-resources.bundle");
}  // namespace

QString AnalyticsResource::path() {
    if (Resources::root().isEmpty()) return {};
    const QString bundle = Resources::path(bundleFolder);
    if (!QFileInfo(bundle).isDir()) return {};
    const QString file = bundle + QLatin1Char('/') + Analytics::resourceName + QLatin1Char('.') + Analytics::resourceType;
    return QFileInfo(file).isFile() ? file : QString();
}

std::optional<QVariantMap> AnalyticsResource::load(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object().toVariantMap();
}

}  // namespace kuldar
