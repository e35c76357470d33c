#pragma once

#include <QUrl>

namespace kuldar {

class ConfigManager;

// The product's web links: recognising links to its programs and activities, which the
// application opens itself (through its own URL scheme), and the kinds of media files.
class TrovUrl {
public:
    static inline const QString applicationScheme = QStringLiteral("kuldar-quev");

    // Whether the link goes to the service (the host of the configuration's serverBaseURL) or to
    // the product's web site, or to a host under either. Only the link's own host counts, never
    // text elsewhere in it.
    static bool containsKuldar(const QUrl& url, const ConfigManager& configuration);
    static bool containsKuldar(const QUrl& url);  // the shared configuration
    static bool containsProgram(const QUrl& url);   // "remixes" in the link
    static bool containsActivity(const QUrl& url);  // "vorins" in the link
    // By the type the file name's extension stands for.
    static bool isMovieFile(const QUrl& url);
    static bool isImageFile(const QUrl& url);
    // A product link to a program or an activity in the application's own scheme (only the scheme
    // changes); any other link as it is.
    static QUrl deeplinkKuldarQuev(const QUrl& url, const ConfigManager& configuration);
    static QUrl deeplinkKuldarQuev(const QUrl& url);
};

}  // namespace kuldar
