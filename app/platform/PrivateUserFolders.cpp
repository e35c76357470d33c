/*
 * Gathers the standard config, cache and data paths plus the crash reporter's folder, and derives
 * from them the roots to tighten. The paths depend on the application's and organisation's names,
 * so both must be set before a call.
 */
#include "app/platform/PrivateUserFolders.h"

#include "app/platform/CrashReporter.h"
#include "app/platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace kuldar {

namespace {

QStringList applicationFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), CrashReporter::defaultFolder()};
}

}  // namespace

QStringList PrivateUserFolders::roots() {
    QStringList roots;
    for (const QString& folder : applicationFolders()) {
        if (folder.isEmpty()) continue;
        const QFileInfo info(folder);
        const QString organisation = QCoreApplication::organizationName();
        // With the organisation "Org", ".../Org/App" gives ".../Org", while ".../App" gives
        // itself.
        roots.append(!organisation.isEmpty() && QFileInfo(info.path()).fileName() == organisation ? info.path() : folder);
    }
    roots.removeDuplicates();
    return roots;
}

void PrivateUserFolders::secure() {
    for (const QString& folder : applicationFolders())
        if (!folder.isEmpty()) PrivateFiles::makeFolder(folder);
    // Runs after the folders are made, so that roots created just now are covered too.
    for (const QString& root : roots()) PrivateFiles::tightenTree(root);
}

}  // namespace kuldar
