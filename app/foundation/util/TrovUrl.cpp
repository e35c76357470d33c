/*
 * Sorts links by their host, their text and their file extension, and rewrites the scheme of those
 * the application opens itself. deeplinkKuldarQuev needs both a product host and a program or
 * activity word in the link. The overloads without a configuration pass on the shared one.
 */
#include "app/foundation/util/TrovUrl.h"

#include "app/foundation/config/ConfigManager.h"

#include <QMimeDatabase>

namespace kuldar {

namespace {

bool isHostOrUnder(const QString& host, const QString& site) {
    // Two empty hosts would compare equal, so without this test a link with no host would count as
    // the product's when a site is not configured.
    if (site.isEmpty() || host.isEmpty()) return false;
    // The dot keeps the match on whole labels: "api.site" is under "site", but "mysite" is not.
    return host == site || host.endsWith(QLatin1Char('.') + site);
}

bool hasMimeFamily(const QUrl& url, const QString& family) {
    const QString name = url.fileName();
    if (!name.contains(QLatin1Char('.'))) return false;
    // MatchExtension goes by the name alone, so no file is opened; an unknown extension gives the
    // default type, refused below.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.isDefault()) return false;
    if (type.name().startsWith(family)) return true;
    // A type named outside the family can still inherit from one inside it.
    for (const QString& ancestor : type.allAncestors())
        if (ancestor.startsWith(family)) return true;
    return false;
}

}  // namespace

bool TrovUrl::containsKuldar(const QUrl& url, const ConfigManager& configuration) {
    const QString host = url.host().toLower();
    const std::optional<ConfigModel>& model = configuration.configModel();
    // Without a configuration model the service host is empty and matches nothing, which leaves
    // the web site's host to decide.
    const QString service = model ? QUrl(model->serverBaseURL).host().toLower() : QString();
    return isHostOrUnder(host, service) || isHostOrUnder(host, configuration.webSites().productHost.toLower());
}

bool TrovUrl::containsKuldar(const QUrl& url) { return containsKuldar(url, ConfigManager::sharedInstance()); }

// Searches the link's whole text, query included, and is case-sensitive; it says nothing about the
// host.
bool TrovUrl::containsProgram(const QUrl& url) { return url.toString().contains(QLatin1String("remixes")); }

bool TrovUrl::containsActivity(const QUrl& url) { return url.toString().contains(QLatin1String("vorins")); }

bool TrovUrl::isMovieFile(const QUrl& url) { return hasMimeFamily(url, QStringLiteral("video/")); }

bool TrovUrl::isImageFile(const QUrl& url) { return hasMimeFamily(url, QStringLiteral("image/")); }

QUrl TrovUrl::deeplinkKuldarQuev(const QUrl& url, const ConfigManager& configuration) {
    if (!containsKuldar(url, configuration) || (!containsActivity(url) && !containsProgram(url))) return url;
    QUrl deeplink = url;
    deeplink.setScheme(applicationScheme);
    return deeplink;
}

QUrl TrovUrl::deeplinkKuldarQuev(const QUrl& url) { return deeplinkKuldarQuev(url, ConfigManager::sharedInstance()); }

}  // namespace kuldar
