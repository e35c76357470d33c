/*
 * Sends links to the configured sites to the school's own page for them and hands other links on
 * unchanged. The hosts are asked for again at each link, so a changed list takes effect at once.
 * The school's base address must end with a slash, since the rest is simply appended.
 */
#include "app/tools/school/SchoolUrlOpener.h"

namespace kuldar {

SchoolUrlOpener::SchoolUrlOpener(QString schoolBase, Hosts siteHosts, UrlOpener& next)
    : schoolBase_(std::move(schoolBase)), siteHosts_(std::move(siteHosts)), next_(next) {}

QUrl SchoolUrlOpener::rewritten(const QUrl& url) const {
    const QString host = url.host().toLower();
    if (host.isEmpty() || !siteHosts_) return url;
    bool ours = false;
    for (const QString& site : siteHosts_())
        if (!site.isEmpty() && site.compare(host, Qt::CaseInsensitive) == 0) ours = true;
    if (!ours || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) return url;
    // The site's page as one segment, so that the school's route takes any path.
    QString page = url.path().mid(1);
    while (page.endsWith(QLatin1Char('/'))) page.chop(1);
    // "/a/b/" ends up as "a-b"; a query or fragment is dropped.
    page.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (page.isEmpty()) page = QStringLiteral("home");
    return QUrl(schoolBase_ + QStringLiteral("site/") + host + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(page)));
}

bool SchoolUrlOpener::open(const QUrl& url) { return next_.open(rewritten(url)); }

}  // namespace kuldar
