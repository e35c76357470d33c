#pragma once

#include <QList>
#include <QUrl>

namespace kuldar {

// What the desktop's document picker (FileDialogs::openFiles) tells whoever opened it: the chosen
// files' links, or that the user cancelled.
class UIDocumentPickerDelegate {
public:
    virtual ~UIDocumentPickerDelegate() = default;

    virtual void documentPickerDidPickDocumentsAtURLs(const QList<QUrl>& urls) = 0;
    virtual void documentPickerWasCancelled() = 0;
};

}  // namespace kuldar
