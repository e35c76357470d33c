#pragma once

#include "app/platform/web/WebEngine.h"

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

namespace kuldar {

class EngineViewPage;
class WebMessagePort;

// A WebView's page on QtWebEngine: the engine's view, its page (in the shared profile or in one
// of its own), and the web channel that carries the page's messages to the host.
class EnginePage : public WebEnginePage {
public:
    EnginePage(QWidget* parent, WebEnginePageHost& host, bool offTheRecord, const QString& portName);
    ~EnginePage() override;

    QWidget* widget() const override;
    void setScripts(const std::vector<WebEngineScript>& scripts) override;
    void setHtml(const QString& html, const QUrl& baseUrl) override;
    void load(const QUrl& url) override;
    void trigger(Action action) override;
    QUrl url() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) override;
    void setBackgroundColor(const QColor& color) override;
    void setContextMenuEnabled(bool enabled) override;
    void setFrozen(bool frozen) override;

private:
    QWebEngineProfile* ownProfile_ = nullptr;
    QWebEngineView* view_ = nullptr;
    EngineViewPage* page_ = nullptr;
    QWebChannel* channel_ = nullptr;
    WebMessagePort* port_ = nullptr;
};

}  // namespace kuldar
