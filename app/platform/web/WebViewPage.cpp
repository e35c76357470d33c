/*
 * Lets a navigation go on only when the owning view's policy answers Allow, and answers requests
 * for a new window with the same page.
 */
#include "app/platform/web/WebViewPage.h"

#include "app/platform/web/WebView.h"

namespace kuldar {

WebViewPage::WebViewPage(QWebEngineProfile* profile, WebView& owner) : QWebEnginePage(profile, &owner), owner_(owner) {}

bool WebViewPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    return owner_.decidePolicy(url, isMainFrame) == WebNavigationPolicy::Allow;
}

QWebEnginePage* WebViewPage::createWindow(WebWindowType) { return this; }

}  // namespace kuldar
