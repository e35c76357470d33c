#include "app/platform/UrlOpener.h"

#include <QDesktopServices>

namespace kuldar {

namespace {
UrlOpener* installed = nullptr;
}

UrlOpener& UrlOpener::shared() {
    static SystemUrlOpener system;
    return installed ? *installed : system;
}

void UrlOpener::install(UrlOpener* opener) { installed = opener; }

bool SystemUrlOpener::isAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto"));
}

bool SystemUrlOpener::open(const QUrl& url) {
    if (!isAllowed(url)) {
        qWarning("Not opening a link of the scheme \"%s\"", qPrintable(url.scheme()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace kuldar
