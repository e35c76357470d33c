/*
 * Hands links to the desktop through a replaceable opener. The system one refuses schemes outside
 * a short list, then prefers xdg-open and falls back to Qt.
 */
#include "app/platform/UrlOpener.h"

#include "app/platform/DesktopOpenProcess.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace kuldar {

namespace {
UrlOpener* installed = nullptr;

// A function-local static is built on first use, so a handler can be set even during static
// initialisation.
UrlOpener::Failure& failure() {
    static UrlOpener::Failure told;
    return told;
}
}

UrlOpener& UrlOpener::shared() {
    static SystemUrlOpener system;
    // Looked up on each call, so installing null brings the system opener back.
    return installed ? *installed : system;
}

void UrlOpener::install(UrlOpener* opener) { installed = opener; }

void UrlOpener::onFailure(Failure told) { failure() = std::move(told); }

void UrlOpener::failed(const QUrl& url) {
    if (failure())
        failure()(url);
    else
        qWarning("No program opened %s", qPrintable(url.toDisplayString()));
}

bool SystemUrlOpener::isAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // Only web and mail links pass; a "file" link, for example, is refused before any program
    // starts.
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto"));
}

bool SystemUrlOpener::open(const QUrl& url) {
    if (!isAllowed(url)) {
        qWarning("Not opening a link of the scheme \"%s\"", qPrintable(url.scheme()));
        return false;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(url);
    return DesktopOpenProcess::start(opener, url);
}

}  // namespace kuldar
