#pragma once

#include "app/platform/Error.h"

#include <QUrl>

namespace kuldar {

class WebView;

// A navigation a web view is about to make: where to, and whether in its main frame.
struct WebNavigationAction {
    QUrl url;
    bool isMainFrame = true;
};

enum class WebNavigationPolicy { Allow, Cancel };

// What a web view tells its delegate of its navigations, and asks it. Main thread only.
class WebNavigationDelegate {
public:
    virtual ~WebNavigationDelegate() = default;

    // Every navigation asks first; a cancelled one loads nothing and reports nothing.
    virtual WebNavigationPolicy decidePolicyForNavigationAction(WebView& /*webView*/, const WebNavigationAction& /*action*/) {
        return WebNavigationPolicy::Allow;
    }
    virtual void didStartNavigation(WebView& /*webView*/) {}
    virtual void didFinishNavigation(WebView& /*webView*/) {}
    // The page's address changed, also by going back or forward in its history.
    virtual void didChangeURL(WebView& /*webView*/) {}
    // The page could not be loaded (WebView::errorDomain, code NavigationFailed, the engine's
    // description as message and its own code under "engineCode"), or its load was stopped
    // (code NavigationCancelled).
    virtual void didFailNavigation(WebView& /*webView*/, const Error& /*error*/) {}
};

}  // namespace kuldar
