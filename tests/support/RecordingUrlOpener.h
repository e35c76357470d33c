#pragma once

#include "app/platform/UrlOpener.h"
#include "tests/support/StandInSites.h"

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

    QUrl resolved(const QUrl& url) const override { return setsUnsetSites ? standInForUnsetSite(url) : url; }

    QList<QUrl> opened;
    // False: as a desktop without a browser answers.
    bool opens = true;
    // True: the unset sites go to stand-in pages (standInForUnsetSite).
    bool setsUnsetSites = false;
};

}  // namespace kuldar::test
