/*
 * Checks that the URL names an existing regular file, so folders are refused too, before handing
 * it to the desktop.
 */
#include "app/ui/popups/special/FilePreviewItem.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace kuldar {

bool FilePreviewItem::open() const {
    if (!previewItemURL.isLocalFile() || !QFileInfo(previewItemURL.toLocalFile()).isFile()) return false;
    return QDesktopServices::openUrl(previewItemURL);
}

}  // namespace kuldar
