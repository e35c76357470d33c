/*
 * Routes a link by its scheme alone, in lower case: the application's own goes to
 * ApplicationLinks, http and https go to UrlOpener, and any other, an empty one included, is
 * logged and refused.
 */
#include "app/activities/steps/StepLinkOpener.h"

#include "app/platform/UrlOpener.h"
#include "app/foundation/util/ApplicationLinks.h"
#include "app/foundation/util/TrovUrl.h"

namespace kuldar {

bool StepLinkOpener::open(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == TrovUrl::applicationScheme) return ApplicationLinks::open(url);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return UrlOpener::shared().open(url);
    qWarning("A step's link of the scheme \"%s\" is not opened", qPrintable(scheme));
    return false;
}

bool StepLinkOpener::openStepTextLink(const QUrl& url) { return open(TrovUrl::deeplinkKuldarQuev(url)); }

}  // namespace kuldar
