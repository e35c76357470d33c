#pragma once

#include "app/platform/Error.h"
#include "app/platform/web/UserContentController.h"
#include "app/platform/web/WebNavigationDelegate.h"

#include <QJsonValue>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class WebEnginePage;

// A web page in a widget, on QtWebEngine: loads addresses or HTML text, runs scripts in the
// page, adds the scripts of its user-content controller to every document and gives its pages
// the controller's message handlers (over a QWebChannel), and asks its navigation delegate
// before every navigation. The engine is a module (WebEngine.h), loaded when the first view is
// made; only its sources (engine/) see the engine's headers. Where the module cannot be loaded
// the view shows why in place of the page, and its loads and scripts fail with that reason.
//
// Main thread only. MainQueue must be installed: script time-outs run on it.
class WebView : public QWidget {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("WebView");
    enum ErrorCode : int {
        ScriptFailed = 1,
        ScriptTimedOut = 2,
        NavigationFailed = 3,
        NavigationCancelled = 4,
    };
    // A script the page has not answered by then fails with ScriptTimedOut: a page stuck in a
    // loop, or a renderer that went away, never answers at all.
    static constexpr std::chrono::seconds scriptTimeout{4};
    using ScriptCompletion = std::function<void(const std::optional<Error>&)>;

    // Where pages keep cookies, storage and cache: the application's shared store, or a store in
    // memory of this view's own, gone with the view (a sign-in page whose cookies must not outlive
    // the sign-in, and must not reach the other pages).
    enum class DataStore { Shared, OffTheRecord };

    // Called before the QApplication is made. Lets the engine, loaded later, share GL contexts as
    // it needs. Pages are composed in software: the application's pages are flat drawings that the
    // engine rasterises without the GPU anyway, and composing them through GL kept the whole GL
    // driver in the application (about 60 MB resident on a software driver). QT_QUICK_BACKEND or
    // QSG_RHI_BACKEND set by the user still choose.
    static void composeInSoftware();
    // Why the engine cannot be loaded; empty when it can. Loads it if no view has yet.
    static QString engineError();

    // A new controller of its own when none is given.
    explicit WebView(QWidget* parent = nullptr, std::shared_ptr<UserContentController> controller = nullptr,
                     DataStore dataStore = DataStore::Shared);
    ~WebView() override;

    DataStore dataStore() const { return dataStore_; }
    UserContentController& userContentController() const { return *controller_; }
    std::shared_ptr<UserContentController> sharedUserContentController() const { return controller_; }
    // Not owned; none lets every navigation through and reports nothing.
    WebNavigationDelegate* navigationDelegate() const { return delegate_; }
    void setNavigationDelegate(WebNavigationDelegate* delegate) { delegate_ = delegate; }

    // The page's relative addresses resolve against `baseUrl`, which is also the page's address.
    void loadHTMLString(const QString& html, const QUrl& baseUrl);
    void load(const QUrl& url);
    void reload();
    void stopLoading();
    QUrl url() const;
    bool isLoading() const { return loading_; }
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    // Runs `statements` in the page's main frame (WebPageScripts::guarded). The completion, when
    // given, hears once: nothing when they ran, the error they threw, or ScriptTimedOut. Once the
    // view is gone nothing more is heard.
    void evaluateJavaScript(const QString& statements, ScriptCompletion completion = {});

    // The engine's own menu on a right click; on by default.
    void setContextMenuEnabled(bool enabled);
    void setBackgroundColor(const QColor& color);
    // A hidden page kept for later does no work while frozen: its scripts, timers and frames stand
    // still, and scripts asked of it wait until it is thawed (or time out). Showing the view thaws
    // it too.
    void setFrozen(bool frozen);
    // The engine's widget that shows the page and takes its input.
    QWidget* contentView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Host;

    void installScripts();
    void receive(const QString& name, const QString& bodyText);
    void deliverArrived();
    // Without the engine: what was asked fails on a later turn, with the reason it is missing.
    void failWithoutEngine(std::function<void()> failure);
    // A page inside a list gives the list the wheel's up and down; false when there is no list.
    bool handWheelToList(const QWheelEvent& turn);

    std::shared_ptr<UserContentController> controller_;
    DataStore dataStore_;
    WebNavigationDelegate* delegate_ = nullptr;
    std::unique_ptr<Host> host_;
    // None when the engine's module could not be loaded; contentView_ then says why.
    std::unique_ptr<WebEnginePage> page_;
    QWidget* contentView_ = nullptr;
    bool loading_ = false;
    // Messages from the page in the order they came; a long one is read on a worker thread and
    // holds back those after it until it has been read.
    struct Arrival {
        QString name;
        std::optional<QJsonValue> body;
        QUrl pageUrl;
    };
    std::deque<std::shared_ptr<Arrival>> arrivals_;
    // Answers from the engine that come after the view is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kuldar
