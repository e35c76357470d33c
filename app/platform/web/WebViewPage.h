#pragma once

#include <QWebEnginePage>

namespace kuldar {

class WebView;

// The engine's page of a WebView: it asks the view's navigation delegate before each navigation
// and loads pages meant for a new window in itself.
class WebViewPage : public QWebEnginePage {
    Q_OBJECT
public:
    WebViewPage(QWebEngineProfile* profile, WebView& owner);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    WebView& owner_;
};

}  // namespace kuldar
