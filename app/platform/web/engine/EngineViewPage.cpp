/*
 * Makes the host's answer alone accept or refuse a load, and lets one page serve every window. The
 * host is held by reference and must outlive the page.
 */
#include "app/platform/web/engine/EngineViewPage.h"

#include "app/platform/web/WebEngine.h"

namespace kuldar {

EngineViewPage::EngineViewPage(QWebEngineProfile* profile, WebEnginePageHost& host) : QWebEnginePage(profile), host_(host) {}

bool EngineViewPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    return host_.allowsNavigation(url, isMainFrame);
}

QWebEnginePage* EngineViewPage::createWindow(WebWindowType) { return this; }

}  // namespace kuldar
