#pragma once

#include <QString>
#include <QUrl>

namespace kuldar::test {

// The shipped configuration's sites are unset (under "invalid"); a test of what a link does once
// they are set sends them to stand-in pages, as the simulated school does. A set site stays.
inline QUrl standInForUnsetSite(const QUrl& url) {
    if (!url.host().endsWith(QLatin1String(".invalid"))) return url;
    return QUrl(QStringLiteral("http://127.0.0.1:4000/site/") + url.host() + url.path());
}

}  // namespace kuldar::test
