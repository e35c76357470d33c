/*
 * Copies the web site texts out of a JSON object into a WebSites value, key by key under the
 * fields' own names.
 */
#include "app/foundation/config/WebSites.h"

#include <QJsonValue>

namespace kuldar {

WebSites WebSites::fromJson(const QJsonObject& sites) {
    // A key that is missing or holds something other than a text gives an empty string, so reading
    // never fails and an empty object gives all fields empty. A new field needs its own line here,
    // or it stays empty whatever the list says.
    WebSites read;
    read.productHost = sites.value(QLatin1String("productHost")).toString();
    read.educationHost = sites.value(QLatin1String("educationHost")).toString();
    read.supportHost = sites.value(QLatin1String("supportHost")).toString();
    read.appStoreURL = sites.value(QLatin1String("appStoreURL")).toString();
    read.documentationHost = sites.value(QLatin1String("documentationHost")).toString();
    read.javascriptWikiURL = sites.value(QLatin1String("javascriptWikiURL")).toString();
    read.blogURL = sites.value(QLatin1String("blogURL")).toString();
    read.troubleshootingURL = sites.value(QLatin1String("troubleshootingURL")).toString();
    read.parentAccountHelpURL = sites.value(QLatin1String("parentAccountHelpURL")).toString();
    read.emailAllowListURL = sites.value(QLatin1String("emailAllowListURL")).toString();
    read.deepLinkHost = sites.value(QLatin1String("deepLinkHost")).toString();
    read.qrCodeHelpURL = sites.value(QLatin1String("qrCodeHelpURL")).toString();
    read.supportEmail = sites.value(QLatin1String("supportEmail")).toString();
    return read;
}

}  // namespace kuldar
