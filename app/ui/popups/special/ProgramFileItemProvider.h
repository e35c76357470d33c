#pragma once

#include <QUrl>

namespace kuldar {

// A file handed to the user to keep or pass on: its URL, and whether it is a picture.
class ProgramFileItemProvider {
public:
    // A data file (not a picture).
    static ProgramFileItemProvider initWithFileURL(const QUrl& url) { return ProgramFileItemProvider(url, false); }

    QUrl getURL() const { return fileUrl; }

    QUrl fileUrl;
    bool isImage = false;

private:
    ProgramFileItemProvider(QUrl url, bool image) : fileUrl(std::move(url)), isImage(image) {}
};

}  // namespace kuldar
