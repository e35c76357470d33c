#include "app/programs/ProgramImporter.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/ContentStoreFile.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

ProgramImporter& ProgramImporter::sharedInstance() {
    static ProgramImporter importer(QDir(ContentStoreFile::defaultDataFolder()).filePath(QStringLiteral("Inbox")));
    return importer;
}

ProgramImporter::ProgramImporter(QString inboxFolder) : inboxFolder_(std::move(inboxFolder)) {}

// A file larger than any program is refused at once, by its size, so that nothing copies or reads it.
void ProgramImporter::setImportURL(const QUrl& url) {
    if (!isProgramFileUrl(url) || !QFileInfo(url.toLocalFile()).isFile()) return;
    try {
        BoundedFile::checkSize(url.toLocalFile(), BoundedFile::programFileLimit, QStringLiteral("program file"));
    } catch (const Error& error) {
        qWarning("%s", qUtf8Printable(error.message()));
        return;
    }
    importURL_ = url;
}

bool ProgramImporter::hasProgramToImport() const { return !contentsOfInbox().isEmpty(); }

// Only a local file's own path: a text with its scheme cut off could name anything.
QString ProgramImporter::macOSFilePath() const { return importURL_.isLocalFile() ? importURL_.toLocalFile() : QString(); }

QStringList ProgramImporter::contentsOfInbox() const {
    const QString opened = macOSFilePath();
    if (!opened.isEmpty() && QFileInfo(opened).isFile()) {
        QDir().mkpath(inboxFolder_);
        // The URL's last component, escapes kept, can hold no separator.
        const QString name = importURL_.fileName(QUrl::FullyEncoded);
        if (!name.isEmpty() && QFile::copy(opened, QDir(inboxFolder_).filePath(name))) importURL_.clear();
    }
    QStringList paths;
    const QDir inbox(inboxFolder_);
    for (const QFileInfo& entry : inbox.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) paths << entry.absoluteFilePath();
    return paths;
}

ProgramModelPtr ProgramImporter::importedProgram() const {
    const QStringList entries = contentsOfInbox();
    return entries.isEmpty() ? nullptr : programFromLabFile(entries.first(), true);
}

namespace {

ProgramFileModelPtr readLabFile(const QString& path) {
    QByteArray bytes;
    try {
        bytes = BoundedFile::read(path, BoundedFile::programFileLimit, QStringLiteral("program file"));
    } catch (const Error& error) {
        qWarning("An opened program file could not be read: %s", qUtf8Printable(error.message()));
        return nullptr;
    }
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) return nullptr;
    try {
        return ProgramFileModel::fromJson(document.object());
    } catch (const Error&) {
        return nullptr;
    }
}

}  // namespace

ProgramModelPtr ProgramImporter::programFromLabFile(const QString& path, bool removeAfterwards) {
    if (path.isEmpty()) return nullptr;
    const ProgramFileModelPtr file = readLabFile(path);
    deleteFile(path, removeAfterwards);
    if (!file || !file->data() || !file->identifier()) return nullptr;
    RobotModelList robots;
    for (const auto& robot : file->robots())
        if (robot && robot->identifier().value_or(0) > 0) robots.append(robot);
    file->setRobots(robots);
    file->setIdentifier(ContentManager::newUuid());
    const ProgramModelPtr program = ProgramModel::initWithProgramFile(file);
    file->setLocalId(program->localId());
    return program;
}

void ProgramImporter::deleteFile(const QString& path, bool remove) {
    if (remove) QFile::remove(path);
}

void ProgramImporter::importPrograms(ContentManager& content, const Success& success, const Failure& failure) {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::programImported));
    ProgramModelPtr last;
    bool failed = false;
    for (const QString& entry : contentsOfInbox()) {
        const ProgramModelPtr program = programFromLabFile(entry, true);
        if (!program) {
            failed = true;
            continue;
        }
        content.importProgram(program);
        last = program;
    }
    if (failed) {
        if (failure) failure();
        return;
    }
    if (success && last) success(last);
}

}  // namespace kuldar
