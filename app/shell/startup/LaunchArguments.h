#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kuldar {

// What the application is handed on its command line (by the desktop's file and link handlers,
// or a second start): URLs and files to open.
struct LaunchArguments {
    // Each argument as a URL text: a URL (a scheme of two or more characters, then ":") as it
    // is, anything else as a file path, relative to `workingDirectory`, made a file URL. Empty
    // arguments are skipped.
    static QStringList urlsFromArguments(const QStringList& arguments, const QString& workingDirectory);
    // An https link is a web page the user continues in the application; anything else is a URL
    // opened with it.
    static bool isWebBrowsingActivity(const QUrl& url);
};

}  // namespace kuldar
