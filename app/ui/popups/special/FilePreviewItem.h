#pragma once

#include <QUrl>

namespace kuldar {

// A file shown to the user in the program the system opens such files with (a step's picture or
// document).
class FilePreviewItem {
public:
    void setPreviewItemURL(const QUrl& url) { previewItemURL = url; }
    // False when the item names no existing local file or nothing opened it: the file was
    // downloaded by the application, and anything else (a web address, another program's scheme)
    // is not this item's to open.
    bool open() const;

    QUrl previewItemURL;
};

}  // namespace kuldar
