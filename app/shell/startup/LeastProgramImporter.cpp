#include "app/shell/startup/LeastProgramImporter.h"

#include "app/platform/BoundedFile.h"
#include "app/platform/Error.h"

#include <QFileInfo>

namespace kuldar {

// A file larger than any program is refused at once, by its size, so that nothing later reads it.
void LeastProgramImporter::setImportURL(const QUrl& url) {
    if (!isProgramFileUrl(url) || !QFileInfo(url.toLocalFile()).isFile()) return;
    try {
        BoundedFile::checkSize(url.toLocalFile(), BoundedFile::programFileLimit, QStringLiteral("program file"));
    } catch (const Error& error) {
        qWarning("%s", qUtf8Printable(error.message()));
        return;
    }
    importURL_ = url;
}

bool LeastProgramImporter::hasProgramToImport() const {
    return importURL_.isValid() && QFileInfo(importURL_.toLocalFile()).isFile();
}

}  // namespace kuldar
