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

    QList<QUrl> opened;
    // False: as a desktop without a browser answers.
    bool opens = true;
};

}  // namespace kuldar::test
