/*
 * Builds the paths of capture files and library files. Captures get a random unique name in the
 * recorder's folder, while library names come from the current time and are checked against the
 * files already there.
 */
#include "app/activities/media/recorder/RecordingFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace kuldar {

namespace {
// Made on first use, so installFolder works however early it is called.
QString& installed() {
    static QString folder;
    return folder;
}
}  // namespace

QString RecordingFiles::folder() {
    if (!installed().isEmpty()) return installed();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Recordings"));
}

void RecordingFiles::installFolder(const QString& folder) { installed() = folder; }

QString RecordingFiles::newCapturePath(const QString& suffix) {
    const QDir dir(folder());
    // Makes missing parent folders too, and does nothing when the folder exists.
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QStringLiteral("capture-%1.%2").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), suffix));
}

QString RecordingFiles::libraryPathFor(const QString& libraryFolder, const QString& suffix) {
    const QDir dir(libraryFolder);
    const QString stem = QStringLiteral("Kuldar Quev %1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    QString path = dir.filePath(QStringLiteral("%1.%2").arg(stem, suffix));
    // With both the plain name and "(2)" taken, n reaches 3 and "(3)" is returned.
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1 (%2).%3").arg(stem).arg(n).arg(suffix));
    return path;
}

}  // namespace kuldar
