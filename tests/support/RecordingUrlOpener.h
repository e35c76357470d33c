#pragma once

#include "app/platform/UrlOpener.h"

#include <QList>
#include <QUrl>

namespace kuldar::test {

// Stands in for the system's opener while it lives and keeps what it was asked to open.
class InstalledUrlOpener : public UrlOpener {
public:
    InstalledUrlOpener() { UrlOpener::install(this); }
    ~InstalledUrlOpener() override { UrlOpener::install(nullptr); }
    InstalledUrlOpener(const InstalledUrlOpener&) = delete;
    InstalledUrlOpener& operator=(const InstalledUrlOpener&) = delete;

    bool open(const QUrl& url) override {
        opened.append(url);
        return opens;
    }

    // The shipped configuration's sites are unset (under "invalid"); a test of what a link does
    // once it is set sends them to stand-in pages, as the simulated school does.
    QUrl resolved(const QUrl& url) const override {
        if (!setsUnsetSites || !url.host().endsWith(QLatin1String(".invalid"))) return url;
        return QUrl(QStringLiteral("http://127.0.0.1:4000/site/") + url.host() + url.path());
    }

    QList<QUrl> opened;
    // False: as a desktop without a browser answers.
    bool opens = true;
    bool setsUnsetSites = false;
};

}  // namespace kuldar::test
