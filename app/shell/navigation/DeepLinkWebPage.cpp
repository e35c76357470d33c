/*
 * Compares a resolved link with the configured sites and passes it to the leaving-app warning only
 * when it matches. The log line for a refused link leaves the address out.
 */
#include "app/shell/navigation/DeepLinkWebPage.h"

#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/ViewControllerAlerts.h"

#include <QLoggingCategory>

namespace kuldar {

namespace {
Q_LOGGING_CATEGORY(linkLog, "kuldar.main.links")
}  // namespace

bool DeepLinkWebPage::isProductPage(const QUrl& url) {
    if (url.scheme() != QLatin1String("https")) return false;
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    const QString host = url.host().toLower();
    // The whole host must match, so a subdomain of a configured host fails. Without the empty
    // check, an unset site would match a URL that has no host.
    for (const QString& allowed : {sites.productHost, sites.educationHost, sites.supportHost})
        if (!allowed.isEmpty() && host == allowed.toLower()) return true;
    return false;
}

void DeepLinkWebPage::open(ViewController& screen, const QUrl& url) {
    if (isProductPage(url))
        showLeavingAppWarningWithURL(screen, url, nullptr);
    else
        qCWarning(linkLog) << "A deep link led to an address outside the product's sites; not opened";
}

}  // namespace kuldar
