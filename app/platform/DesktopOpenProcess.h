#pragma once

#include <QString>
#include <QUrl>

namespace kuldar {

// Hands a link to the desktop's opener program and listens for its answer. The opener tells
// whether it found a browser only when it ends (without a desktop session it even waits for the
// browser), so the answer comes late: a failure goes to UrlOpener::failed.
class DesktopOpenProcess {
public:
    // False when the program could not be started at all.
    static bool start(const QString& program, const QUrl& url);
};

}  // namespace kuldar
