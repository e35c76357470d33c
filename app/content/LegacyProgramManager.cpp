/*
 * Reads the program files of a folder into new programs and later removes the files that were
 * imported. fetchLegacyProgramsWithError() notes in sources_ which file each program came from,
 * and deleteCachedPrograms() uses these notes, so it has to follow the fetch on the same manager
 * and with the same program objects.
 */
#include "app/content/LegacyProgramManager.h"

#include "app/platform/BoundedFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace kuldar {

namespace {
// Compared as endings of the file name, with case: "demo.lab" is taken, "demo.LAB" is not.
const QStringList programFileEndings = {QStringLiteral("prg"), QStringLiteral("trov"), QStringLiteral("lab")};
}  // namespace

QString LegacyProgramManager::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(folderName);
}

QList<ProgramModelPtr> LegacyProgramManager::fetchLegacyProgramsWithError(std::optional<Error>* error) {
    // A new fetch forgets the earlier one, whose programs can then no longer have their files
    // deleted.
    sources_.clear();
    QList<ProgramModelPtr> programs;
    const QDir folder(folder_);
    // A missing folder is the normal case and leaves the error unset.
    if (!folder.exists()) return programs;
    if (!folder.isReadable()) {
        if (error) *error = Error(QStringLiteral("LegacyProgramManager"), 1, QStringLiteral("The folder %1 cannot be read.").arg(folder_));
        return programs;
    }
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!std::any_of(programFileEndings.cbegin(), programFileEndings.cend(),
                         [&](const QString& ending) { return entry.fileName().endsWith(ending); }))
            continue;
        const ProgramFileModelPtr file = read(entry.filePath());
        if (!file) {
            qWarning("A program file of the earlier version could not be read and stays in place: %s",
                     qUtf8Printable(entry.fileName()));
            continue;
        }
        const ProgramModelPtr program = ProgramModel::initWithProgramFile(file);
        // Keyed by the object's address, so a stored copy of the program would not find its file.
        // Files that were skipped get no entry and are therefore never deleted.
        sources_.insert(program.get(), entry.filePath());
        programs.append(program);
    }
    return programs;
}

void LegacyProgramManager::deleteCachedPrograms(const QList<ProgramModelPtr>& imported) {
    // take() also removes the entry, so a program listed twice, or one that was not fetched here,
    // yields an empty path and is passed over.
    for (const ProgramModelPtr& program : imported)
        if (const QString source = sources_.take(program.get()); !source.isEmpty()) QFile::remove(source);
    QDir folder(folder_);
    // Hidden and system entries count as content; without these filters a folder holding only a
    // hidden file would look empty and be removed with it.
    if (folder.exists() && folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        folder.removeRecursively();
}

// A file too large for a program is refused before it is read (and stays in place, as any file
// that cannot be read).
ProgramFileModelPtr LegacyProgramManager::read(const QString& path) {
    try {
        QJsonParseError parseError;
        const QJsonDocument document =
            QJsonDocument::fromJson(BoundedFile::read(path, BoundedFile::programFileLimit, QStringLiteral("program file")), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) return nullptr;
        return ProgramFileModel::fromJson(document.object());
    } catch (const Error& error) {
        // Only the reading error is logged with its reason here; for every null the caller logs
        // the file name.
        if (error.domain() == BoundedFile::errorDomain) qWarning("%s", qUtf8Printable(error.message()));
        return nullptr;
    }
}

}  // namespace kuldar
