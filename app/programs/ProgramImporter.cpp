#include "app/programs/ProgramImporter.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/ContentStoreFile.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/Error.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <utility>

namespace kuldar {

namespace {

QString reasonOf(const Error& error) {
    if (error.domain() == BoundedFile::errorDomain && error.code() == BoundedFile::TooLarge)
        return localized(QStringLiteral("It is larger than a program can be (%1 MB at most)."))
            .arg(BoundedFile::megabytes(BoundedFile::programFileLimit));
    return localized(QStringLiteral("It cannot be read."));
}

bool isStored(const ContentManager& content, const ProgramModel& program) {
    return content.store() && content.store()->objects(programModelClassName, QStringLiteral("localId == %@"), {program.localId().value_or(QString())}).count() == 1;
}

QString notAProgram() { return localized(QStringLiteral("It holds no program.")); }

ProgramFileModelPtr readLabFile(const QString& path, QString& whyNot) {
    QByteArray bytes;
    try {
        bytes = BoundedFile::read(path, BoundedFile::programFileLimit, QStringLiteral("program file"));
    } catch (const Error& error) {
        qWarning("An opened program file could not be read: %s", qUtf8Printable(error.message()));
        whyNot = reasonOf(error);
        return nullptr;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        whyNot = bytes.trimmed().isEmpty() ? localized(QStringLiteral("It is empty."))
                                           : localized(QStringLiteral("It is damaged or cut short."));
        return nullptr;
    }
    whyNot = notAProgram();
    if (!document.isObject()) return nullptr;
    try {
        return ProgramFileModel::fromJson(document.object());
    } catch (const Error&) {
        return nullptr;
    }
}

}  // namespace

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
        refuse(QFileInfo(url.toLocalFile()).fileName(), reasonOf(error));
        return;
    }
    importURL_ = url;
}

// The look at the Inbox first: copying an opened file in may refuse it.
bool ProgramImporter::hasProgramToImport() const {
    const bool waiting = !contentsOfInbox().isEmpty();
    return waiting || !refusals_.isEmpty();
}

QList<ProgramImporter::Refusal> ProgramImporter::takeRefusals() { return std::exchange(refusals_, {}); }

void ProgramImporter::refuse(const QString& fileName, const QString& reason) const {
    qWarning("The program file \"%s\" was not imported: %s", qUtf8Printable(fileName), qUtf8Printable(reason));
    refusals_.append({fileName, reason});
}

// Only a local file's own path: a text with its scheme cut off could name anything.
QString ProgramImporter::macOSFilePath() const { return importURL_.isLocalFile() ? importURL_.toLocalFile() : QString(); }

QStringList ProgramImporter::contentsOfInbox() const {
    const QString opened = macOSFilePath();
    if (!opened.isEmpty() && QFileInfo(opened).isFile()) copyIntoInbox(opened);
    QStringList paths;
    const QDir inbox(inboxFolder_);
    for (const QFileInfo& entry : inbox.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) paths << entry.absoluteFilePath();
    return paths;
}

// An entry of the same name waiting already keeps the file for the next look; any other failure
// (a full disk, a folder that cannot be written) refuses it, and nothing of it stays.
void ProgramImporter::copyIntoInbox(const QString& opened) const {
    QDir().mkpath(inboxFolder_);
    // The URL's last component, escapes kept, can hold no separator.
    const QString name = importURL_.fileName(QUrl::FullyEncoded);
    if (name.isEmpty()) return;
    const QString entry = QDir(inboxFolder_).filePath(name);
    if (QFileInfo::exists(entry)) return;
    QFile source(opened);
    if (source.copy(entry)) {
        importURL_.clear();
        return;
    }
    QFile::remove(entry);
    importURL_.clear();
    // The system's own words come last in Qt's text, after the paths it names.
    refuse(QFileInfo(opened).fileName(), localized(QStringLiteral("It could not be copied into %1 (%2)."))
                                             .arg(QDir::toNativeSeparators(inboxFolder_), source.errorString().section(QStringLiteral(": "), -1)));
}

ProgramModelPtr ProgramImporter::importedProgram() const {
    const QStringList entries = contentsOfInbox();
    return entries.isEmpty() ? nullptr : programFromLabFile(entries.first(), true);
}


ProgramModelPtr ProgramImporter::programFromLabFile(const QString& path, bool removeAfterwards, QString* whyNot) {
    if (path.isEmpty()) return nullptr;
    QString reason;
    const ProgramFileModelPtr file = readLabFile(path, reason);
    deleteFile(path, removeAfterwards);
    if (!file || !file->data() || !file->identifier()) {
        if (whyNot) *whyNot = reason.isEmpty() ? notAProgram() : reason;
        return nullptr;
    }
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
        QString whyNot;
        // The Inbox keeps the name the file had, its characters escaped.
        const QString name = QUrl::fromPercentEncoding(QFileInfo(entry).fileName().toUtf8());
        const ProgramModelPtr program = programFromLabFile(entry, true, &whyNot);
        if (!program) {
            refuse(name, whyNot);
            failed = true;
            continue;
        }
        content.importProgram(program);
        // The content manager keeps the import's failure to itself: a program not stored (a
        // full disk) is no program copied.
        if (!isStored(content, *program)) {
            refuse(name, localized(QStringLiteral("It could not be saved.")));
            failed = true;
            continue;
        }
        last = program;
    }
    if (failed) {
        if (failure) failure();
        return;
    }
    if (success && last) success(last);
}

}  // namespace kuldar
