#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

struct HttpResponse;

// Where content packs downloaded without a destination are kept: the folder "content-packs" of
// the user's cache (XDG_CACHE_HOME), under the name the server suggests. The name comes from the
// network, so it is used only when it is a plain file name of that folder.
class ContentPackFolder {
public:
    static inline const QString folderName = QStringLiteral("content-packs");

    // "content-packs" in the application's cache folder (~/.cache/Kuldar/kuldar-quev).
    static QString defaultPath();
    // The server's name for the file: the "filename*" or "filename" of its Content-Disposition
    // header, else the last segment of the address's path; empty when neither gives one.
    static QString suggestedFileName(const HttpResponse& response, const QUrl& address);
    // True for a plain file name: not empty, not "." or "..", not hidden (a leading "."), and
    // holding no "/", "\" or NUL.
    static bool isSafeFileName(const QString& name);
};

}  // namespace kuldar
