/*
 * Joins a fixed path to the support or education host, read from the configuration at each call,
 * so a changed host applies to the next popup built.
 */
#include "app/ui/popups/factory/PopupLinks.h"

#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/controller/LegalFooterText.h"

namespace kuldar {

std::optional<QUrl> PopupLinks::helpArticle(const QString& path) {
    return LegalFooterText::webPage(ConfigManager::sharedInstance().webSites().supportHost, path);
}

std::optional<QUrl> PopupLinks::educationPage(const QString& path) {
    return LegalFooterText::webPage(ConfigManager::sharedInstance().webSites().educationHost, path);
}

}  // namespace kuldar
