/*
 * Keeps a size-capped log file and routes non-fatal errors into it as ordinary lines. Configuring
 * opens the log first and installs the signal recorder on the same folder only if that worked. One
 * mutex guards the file and the limit; it is not recursive, so the public methods take it and the
 * rotation relies on its caller holding it.
 */
#include "app/platform/CrashReporter.h"

#include "app/platform/Error.h"
#include "app/platform/FatalSignalRecorder.h"
#include "app/platform/LogText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

namespace kuldar {

namespace {
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownerOnlyFolder = ownerOnly | QFile::ExeOwner;
}  // namespace

CrashReporter& CrashReporter::shared() {
    static CrashReporter* reporter = new CrashReporter;  // lives as long as the process
    return *reporter;
}

QString CrashReporter::defaultFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules say a relative path there is to be ignored.
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    // Empty names are skipped, so no doubled slash appears in the path.
    for (const QString& part : {QCoreApplication::organizationName(), QCoreApplication::applicationName()})
        if (!part.isEmpty()) base += QLatin1Char('/') + part;
    return base;
}

void CrashReporter::configure() {
    const QString folder = defaultFolder();
    if (!openLog(folder)) {
        qWarning("The log folder %s cannot be written; this run leaves no log.", qPrintable(folder));
        return;
    }
    FatalSignalRecorder::install(folder);
    log(QStringLiteral("Session started: %1 (process %2)")
            .arg(QCoreApplication::applicationName(), QString::number(QCoreApplication::applicationPid())));
}

bool CrashReporter::openLog(const QString& folder) {
    const std::lock_guard lock(mutex_);
    // A file must be closed before it gets another name. If a later step fails it stays closed,
    // and logging then does nothing.
    file_.close();
    if (!QDir().mkpath(folder)) return false;
    QFile::setPermissions(folder, ownerOnlyFolder);
    file_.setFileName(folder + QLatin1Char('/') + logFileName);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    file_.setPermissions(ownerOnly);
    return true;
}

QString CrashReporter::logPath() const {
    const std::lock_guard lock(mutex_);
    return file_.isOpen() ? file_.fileName() : QString();
}

void CrashReporter::setLogSizeLimit(qint64 bytes) {
    const std::lock_guard lock(mutex_);
    limit_ = bytes;
}

void CrashReporter::log(const QString& line) {
    QString text = line;
    // Keeps one entry to one line.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray entry =
        (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8();
    const std::lock_guard lock(mutex_);
    if (!file_.isOpen()) return;
    // With a limit of 1000, a file of 950 bytes and an entry of 60 rotate first. An empty file
    // takes an entry of whatever size, since rotating it would gain nothing.
    if (file_.size() > 0 && file_.size() + entry.size() > limit_) rotate();
    file_.write(entry);
    // Unbuffered, so the last lines before a crash are on disk.
    file_.flush();
}

void CrashReporter::recordError(const QString& domain, int code, const QVariantMap& userInfo) {
    log(QStringLiteral("Non-fatal error: ") + LogText::describe(Error(domain, code, {}, {}, userInfo)));
}

// Call with the mutex held. If reopening fails the file stays closed and later entries are
// dropped.
void CrashReporter::rotate() {
    const QString path = file_.fileName();
    const QString previous = path + QStringLiteral(".1");
    file_.close();
    // Renaming does not overwrite an existing file, so the older log has to go first.
    QFile::remove(previous);
    QFile::rename(path, previous);
    file_.setFileName(path);
    if (file_.open(QIODevice::WriteOnly | QIODevice::Append)) file_.setPermissions(ownerOnly);
}

}  // namespace kuldar
