#pragma once

#include "app/platform/UrlOpener.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kuldar {

// The link opener of a run against the simulated school: a link to one of the maker's sites
// (whose hosts the configuration names, and which a computer without the internet cannot reach)
// opens the school's page for it instead ("<school>/site/<host>/<page>"); every other link goes
// to the opener given.
class SchoolUrlOpener : public UrlOpener {
public:
    using Hosts = std::function<QStringList()>;

    SchoolUrlOpener(QString schoolBase, Hosts siteHosts, UrlOpener& next);

    bool open(const QUrl& url) override;
    // The address the link opens.
    QUrl rewritten(const QUrl& url) const;
    QUrl resolved(const QUrl& url) const override { return rewritten(url); }

private:
    QString schoolBase_;
    Hosts siteHosts_;
    UrlOpener& next_;
};

}  // namespace kuldar
