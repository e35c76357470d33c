/*
 * Finds the managed configuration file, reads it as a JSON object and signals when it may have
 * changed. A watcher event puts the watches back and emits changed(), which carries no data: the
 * receiver calls read() for the new content. read() gives none when no usable file is there, and
 * the last path read and the last problem logged are remembered between calls so that a lasting
 * problem is not logged at every read.
 */
#include "app/foundation/core/ManagedConfigurationSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonDocument>
#include <QStandardPaths>

namespace kuldar {

ManagedConfigurationSource::ManagedConfigurationSource(QStringList candidates, QObject* parent)
    : QObject(parent), candidates_(std::move(candidates)), watcher_(new QFileSystemWatcher(this)) {
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ManagedConfigurationSource::pathChanged);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &ManagedConfigurationSource::pathChanged);
    watchCandidates();
}

QStringList ManagedConfigurationSource::systemCandidates() {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QStringList paths;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation)) {
        // Relative entries mean nothing in XDG_CONFIG_DIRS; they would follow the working folder.
        if (folder == own || QDir::isRelativePath(folder)) continue;
        paths.append(QDir::cleanPath(folder + QLatin1Char('/') + fileName));
    }
    return paths;
}

std::optional<QJsonObject> ManagedConfigurationSource::read() {
    QString path;
    // The first candidate that exists decides. If it cannot be opened or parsed, the later ones
    // are not tried.
    for (const QString& candidate : candidates_)
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    if (path.isEmpty()) {
        // Most installations have no managed configuration: only a file that went away is news.
        if (!lastReadPath_.isEmpty())
            reportOnce(QStringLiteral("The managed configuration %1 was removed; its last values stay in force until "
                                      "the application restarts.")
                           .arg(lastReadPath_));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportOnce(QStringLiteral("The managed configuration %1 cannot be read (%2); the previous values stay in force.")
                       .arg(path, file.errorString()));
        return std::nullopt;
    }
    QString reason;
    const std::optional<QJsonObject> managed = parse(file.readAll(), &reason);
    if (!managed) {
        reportOnce(QStringLiteral("The managed configuration %1 is malformed (%2); the previous values stay in force.")
                       .arg(path, reason));
        return std::nullopt;
    }
    lastReadPath_ = path;
    // Forgetting the problem after a good read lets the same one be logged again if it comes back.
    lastProblem_.clear();
    return managed;
}

std::optional<QJsonObject> ManagedConfigurationSource::parse(const QByteArray& bytes, QString* reason) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) return document.object();
    // A top-level array parses without an error, so it is refused with the second reason. The
    // caller may pass null when it needs no reason.
    if (reason)
        *reason = error.error != QJsonParseError::NoError ? QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)
                                                          : QStringLiteral("not a JSON object");
    return std::nullopt;
}

// A file replaced by renaming drops out of the watcher, and a folder may appear only now: every
// change puts back whatever can be watched.
void ManagedConfigurationSource::watchCandidates() {
    QStringList paths;
    for (const QString& candidate : candidates_) {
        const QFileInfo info(candidate);
        if (info.exists() && !watcher_->files().contains(candidate)) paths.append(candidate);
        // The folder is watched as well as the file, since a file that does not exist yet can only
        // be noticed through its folder. Candidates sharing a folder add it once.
        const QString folder = info.absolutePath();
        if (QFileInfo(folder).isDir() && !watcher_->directories().contains(folder) && !paths.contains(folder))
            paths.append(folder);
    }
    if (!paths.isEmpty()) watcher_->addPaths(paths);
}

void ManagedConfigurationSource::pathChanged() {
    // The watches are restored before the signal goes out, so a further change made while
    // receivers are reading can still be noticed.
    watchCandidates();
    emit changed();
}

void ManagedConfigurationSource::reportOnce(const QString& problem) {
    // Only the latest problem is compared, so two that alternate are both logged each time.
    if (problem == lastProblem_) return;
    lastProblem_ = problem;
    qWarning("%s", qPrintable(problem));
}

}  // namespace kuldar
