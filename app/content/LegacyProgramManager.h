#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/platform/Error.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The programs an earlier version of the application kept as files in a folder of its own
// ("legacy-programs" in the data folder): each a program file in JSON, named "*.prg", "*.trov" or
// "*.lab". No earlier version ran on this desktop, so the folder exists only where someone put
// it there; the content manager imports it once into the store.
class LegacyProgramManager {
public:
    static inline const QString folderName = QStringLiteral("legacy-programs");
    static QString defaultFolder();

    explicit LegacyProgramManager(QString folder = defaultFolder()) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }

    // One new program (not stored) per readable program file, in file-name order; a folder that
    // cannot be listed gives none (and, when it exists, the reason in `error`). A file that
    // cannot be read as a program file is skipped and logged.
    QList<ProgramModelPtr> fetchLegacyProgramsWithError(std::optional<Error>* error = nullptr);
    // Removes the files of the programs given (those now kept in the store), then the folder
    // once nothing else is left in it: a file that could not be read stays, so nothing the user
    // had is lost unseen.
    void deleteCachedPrograms(const QList<ProgramModelPtr>& imported);

private:
    static ProgramFileModelPtr read(const QString& path);

    QString folder_;
    // The file each fetched program came from.
    QHash<const ProgramModel*, QString> sources_;
};

}  // namespace kuldar
