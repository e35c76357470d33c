/*
 * Turns a program into a ".lab" file in the temporary folder and hands back its local address.
 * urlForProgram is the entry: it writes at once when the program's file is present, and otherwise
 * downloads it first and writes in the continuation. Both paths end in writeLabFile, which names
 * the file through urlFromProgramTitle.
 */
#include "app/browse/details/ProgramExporter.h"

#include "app/content/ContentManager.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/platform/Futures.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace kuldar {

QString ProgramExporter::urlFromProgramTitle(const QString& title) {
    static const QRegularExpression unsafe(QStringLiteral("[/:\\s]"));
    QString name = title;
    // Each matched character becomes its own "_", so "My Robot: v1/2" gives "My_Robot__v1_2.lab".
    name.replace(unsafe, QStringLiteral("_"));
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lab"));
}

std::optional<QUrl> ProgramExporter::writeLabFile(const ProgramModel& program) {
    const ProgramFileModelPtr record = ProgramEdits::labFileForSharing(program);
    if (!record) return std::nullopt;
    const QString path = urlFromProgramTitle(program.title().value_or(QString()));
    QSaveFile file(path);
    // The tests run in order and stop at the first failure. QSaveFile replaces the target only in
    // commit(), so a failed open or write leaves an earlier file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record->toJson()).toJson()) < 0 || !file.commit()) {
        // Sharing whatever an earlier share left under this name would send the wrong program.
        qWarning("A program file for sharing could not be written: %s", qUtf8Printable(file.errorString()));
        return std::nullopt;
    }
    return QUrl::fromLocalFile(path);
}

QFuture<QUrl> ProgramExporter::urlForProgram(const ProgramModelPtr& program, ContentManager& content) {
    if (!program) return Futures::failed<QUrl>(Error(QStringLiteral("ProgramExporter"), 0, QStringLiteral("No program.")));
    if (program->programFile()) {
        const std::optional<QUrl> written = writeLabFile(*program);
        if (!written) return Futures::failed<QUrl>(Error(QStringLiteral("ProgramExporter"), 0, QStringLiteral("The program file could not be written.")));
        return Futures::ready(*written);
    }
    // The captured pointer keeps the program alive until the download ends. The returned list is
    // ignored, as the record is read from the program itself; the throw turns a failed write into
    // a failed future.
    return content.downloadProgramFileForProgram(program).then([program](const QList<ProgramModelPtr>&) {
        const std::optional<QUrl> written = writeLabFile(*program);
        if (!written) throw Error(QStringLiteral("ProgramExporter"), 0, QStringLiteral("The program file could not be loaded."));
        return *written;
    });
}

}  // namespace kuldar
