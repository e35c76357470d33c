#include "app/shell/startup/LeastProgramImporter.h"

#include <QFileInfo>

namespace kuldar {

void LeastProgramImporter::setImportURL(const QUrl& url) {
    if (!isProgramFileUrl(url) || !QFileInfo(url.toLocalFile()).isFile()) return;
    importURL_ = url;
}

bool LeastProgramImporter::hasProgramToImport() const {
    return importURL_.isValid() && QFileInfo(importURL_.toLocalFile()).isFile();
}

}  // namespace kuldar
