#pragma once

#include <QWebEnginePage>

namespace kuldar {

class WebEnginePageHost;

// The engine's page of a WebView: it asks the view before each navigation and loads pages meant
// for a new window in itself.
class EngineViewPage : public QWebEnginePage {
    Q_OBJECT
public:
    EngineViewPage(QWebEngineProfile* profile, WebEnginePageHost& host);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    WebEnginePageHost& host_;
};

}  // namespace kuldar
