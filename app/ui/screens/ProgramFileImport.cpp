/*
 * Accepts local files by their last suffix in any letter case, so "a.b.LAB" passes.
 */
#include "app/ui/screens/ProgramFileImport.h"

#include <QFileInfo>

namespace kuldar {

bool ProgramFileImport::isProgramFileUrl(const QUrl& url) {
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("lab"), Qt::CaseInsensitive) == 0;
}

}  // namespace kuldar
