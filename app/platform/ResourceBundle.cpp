/*
 * Finds files inside the bundle folder and passes text lookups on to the table that Resources
 * holds. It relies on Resources::use() having set the root; before that there is no bundle.
 */
#include "app/platform/ResourceBundle.h"

#include "app/platform/Resources.h"
#include "app/platform/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace kuldar {

std::optional<ResourceBundle> ResourceBundle::nativeResourceBundle() {
    if (Resources::root().isEmpty()) return std::nullopt;
    const QString path = Resources::path(folderName);
    if (!QFileInfo(path).isDir()) return std::nullopt;
    return ResourceBundle(QDir::cleanPath(path));
}

QString ResourceBundle::pathForResource(const QString& name, const QString& extension, const QString& subdirectory) const {
    if (name.isEmpty()) return {};
    QString relative = subdirectory.isEmpty() ? name : subdirectory + QLatin1Char('/') + name;
    // The extension may come with or without its dot: "png" and ".png" both turn "icon" into
    // "icon.png".
    if (!extension.isEmpty()) relative += (extension.startsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + extension;
    // Names may come from downloaded content: one that climbs out of the bundle finds nothing.
    const QString path = QDir::cleanPath(path_ + QLatin1Char('/') + relative);
    // Both paths are cleaned, so the prefixes compare. The closing slash keeps out a sibling
    // folder whose name merely starts with the bundle's.
    if (!path.startsWith(path_ + QLatin1Char('/'))) return {};
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResourceBundle::localizedString(const QString& key) const { return Resources::strings().lookup(key); }

}  // namespace kuldar
