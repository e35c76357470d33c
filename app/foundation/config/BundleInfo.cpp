/*
 * Looks up one text in the bundle's JSON information list, and turns a missing file or a read
 * error into an empty text and a warning.
 */
#include "app/foundation/config/BundleInfo.h"

#include "app/platform/Error.h"
#include "app/platform/JsonFile.h"
#include "app/platform/ResourceBundle.h"

#include <QDir>

namespace kuldar {

QString BundleInfo::value(const QString& key) {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    const QString path = bundle ? bundle->pathForResource(resourceName, QStringLiteral("json")) : QString();
    if (path.isEmpty()) {
        qWarning("The resource bundle has no information list (%s.json).", qPrintable(resourceName));
        return {};
    }
    try {
        // A key that is absent or holds something other than a text also gives an empty result,
        // but without a warning.
        return JsonFile::readObject(QDir::toNativeSeparators(path), QStringLiteral("information list"), 32).value(key).toString();
    } catch (const Error& error) {
        qWarning("%s.", qPrintable(error.message()));
        return {};
    }
}

}  // namespace kuldar
