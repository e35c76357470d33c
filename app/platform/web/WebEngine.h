#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kuldar {

// Between WebView and the web engine, which lives in a module of its own (kq_web_engine, loaded
// through AppModules the first time a page is made) so that its libraries are not mapped at
// start. Abstract classes with inline members only: both sides compile this header, neither
// links the other. Change kWebEngineEntry's version with any change here.

// What an engine page tells, and asks, its WebView. Main thread.
class WebEnginePageHost {
public:
    enum class Loading { Started, Succeeded, Stopped, Failed };

    virtual ~WebEnginePageHost() = default;
    virtual bool allowsNavigation(const QUrl& url, bool isMainFrame) = 0;
    virtual void urlChanged() = 0;
    virtual void loadingChanged(Loading status, int engineCode, const QString& description) = 0;
    // A message the page posted on its channel (the name of its handler, the body as JSON text).
    virtual void received(const QString& name, const QString& bodyText) = 0;
};

// A script added to every document the page loads.
struct WebEngineScript {
    QString name;
    QString source;
    bool atDocumentStart = false;
    bool mainFrameOnly = true;
};

// One page of the engine and the widget that shows it.
class WebEnginePage {
public:
    enum class Action { Reload, Stop, Back, Forward };

    virtual ~WebEnginePage() = default;
    virtual QWidget* widget() const = 0;
    virtual void setScripts(const std::vector<WebEngineScript>& scripts) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void trigger(Action action) = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // Runs `script` in the main world; `answer` hears the result, unless the page goes first.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void setContextMenuEnabled(bool enabled) = 0;
    // A frozen page runs no script, timer or frame until it is thawed; only a hidden page freezes.
    virtual void setFrozen(bool frozen) = 0;
};

class WebEngine {
public:
    virtual ~WebEngine() = default;
    // A page whose widget is a child of `parent`, in the shared profile or in one of its own kept
    // in memory. `host` outlives the page.
    virtual std::unique_ptr<WebEnginePage> createPage(QWidget* parent, WebEnginePageHost& host, bool offTheRecord) = 0;
    // Qt's qwebchannel.js, which the page's message handlers are built on.
    virtual QString channelLibrary() const = 0;
};

// The module's entry: the one engine of the process, made at the first call. `softwareComposition`
// selects Qt Quick's software scene graph for the pages (WebView::composeInSoftware).
using WebEngineEntry = WebEngine*(bool softwareComposition);
inline constexpr char kWebEngineModule[] = "kq_web_engine";
inline constexpr char kWebEngineEntry[] = "kq_web_engine_v2";

}  // namespace kuldar
