/*
 * Turns command-line arguments into URL texts, in their order, and tells https links from other
 * URLs.
 */
#include "app/shell/startup/LaunchArguments.h"

#include <QDir>
#include <QRegularExpression>

namespace kuldar {

QStringList LaunchArguments::urlsFromArguments(const QStringList& arguments, const QString& workingDirectory) {
    // The scheme needs at least two characters, so "a:b.lab" is taken as a file path while "ab:c"
    // goes through as a URL.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QStringList urls;
    for (const QString& argument : arguments) {
        if (argument.isEmpty()) continue;
        if (scheme.match(argument).hasMatch())
            urls.append(argument);
        else
            urls.append(QUrl::fromLocalFile(QDir(workingDirectory).absoluteFilePath(argument)).toString());
    }
    return urls;
}

bool LaunchArguments::isWebBrowsingActivity(const QUrl& url) {
    return url.scheme() == QLatin1String("https");
}

}  // namespace kuldar
