/*
 * Resolves the staging folder, an override if set or else one in the cache, under a mutex.
 */
#include "app/platform/ExportStaging.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace kuldar {

namespace {
QMutex mutex;  // exports are written off the main thread
std::optional<QString> overridden;
}  // namespace

QString ExportStaging::directory() {
    const QMutexLocker lock(&mutex);
    if (overridden) return *overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("exports"));
}

void ExportStaging::setDirectory(const std::optional<QString>& directory) {
    const QMutexLocker lock(&mutex);
    overridden = directory;
}

bool ExportStaging::holds(const QUrl& file) {
    if (!file.isLocalFile()) return false;
    // Only files directly in the folder count, not those in subfolders. No lock is held here,
    // because directory() takes it itself.
    return QFileInfo(file.toLocalFile()).absolutePath() == QDir(directory()).absolutePath();
}

}  // namespace kuldar
