#include "app/platform/web/WebView.h"

#include "app/platform/AppModules.h"
#include "app/platform/web/WebEngine.h"
#include "app/platform/web/WebPageScripts.h"
#include "link/platform/MainQueue.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollBar>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

namespace kuldar {

namespace {

bool softwareComposition = false;

struct LoadedEngine {
    WebEngine* engine = nullptr;
    QString error;
};

// The engine of the process, loaded with the first view (main thread).
const LoadedEngine& loadedEngine() {
    static const LoadedEngine loaded = [] {
        QString error;
        WebEngineEntry* entry = AppModules::resolveAs<WebEngineEntry>(QString::fromLatin1(kWebEngineModule), kWebEngineEntry, &error);
        return entry ? LoadedEngine{entry(softwareComposition), QString()} : LoadedEngine{nullptr, error};
    }();
    return loaded;
}

WebEngineScript engineScript(const QString& name, const UserScript& script) {
    return WebEngineScript{name, script.source, script.injectionTime == UserScript::InjectionTime::AtDocumentStart, script.forMainFrameOnly};
}

// One evaluation's completion, heard once: from the page or from its time-out, whichever comes
// first.
struct PendingScript {
    WebView::ScriptCompletion completion;
    MainQueue::TaskId timeout = 0;
    bool answered = false;

    void answer(const std::optional<Error>& error) {
        if (answered) return;
        answered = true;
        if (timeout) MainQueue::shared().cancel(timeout);
        if (completion) completion(error);
    }
};

// Messages at least this long (code units) are read off the main thread.
constexpr qsizetype longMessage = 256 * 1024;

// The page sends JSON text; a bare value is read as the only element of an array.
QJsonValue bodyOfMessage(const QString& bodyText) {
    const QJsonDocument read = QJsonDocument::fromJson(QByteArray("[") + bodyText.toUtf8() + QByteArray("]"));
    const QJsonValue body = read.isArray() ? read.array().at(0) : QJsonValue(QJsonValue::Null);
    return body.isUndefined() ? QJsonValue(QJsonValue::Null) : body;
}

}  // namespace

// What the engine's page tells its view.
class WebView::Host : public WebEnginePageHost {
public:
    explicit Host(WebView& view) : view_(view) {}

    bool allowsNavigation(const QUrl& url, bool isMainFrame) override {
        if (!view_.delegate_) return true;
        return view_.delegate_->decidePolicyForNavigationAction(view_, WebNavigationAction{url, isMainFrame}) == WebNavigationPolicy::Allow;
    }
    void urlChanged() override {
        if (view_.delegate_) view_.delegate_->didChangeURL(view_);
    }
    void loadingChanged(Loading status, int engineCode, const QString& description) override;
    void received(const QString& name, const QString& bodyText) override { view_.receive(name, bodyText); }

private:
    WebView& view_;
};

void WebView::Host::loadingChanged(Loading status, int engineCode, const QString& description) {
    WebNavigationDelegate* delegate = view_.delegate_;
    view_.loading_ = status == Loading::Started;
    if (!delegate) return;
    switch (status) {
    case Loading::Started: delegate->didStartNavigation(view_); return;
    case Loading::Succeeded: delegate->didFinishNavigation(view_); return;
    case Loading::Stopped: delegate->didFailNavigation(view_, Error(errorDomain, NavigationCancelled, description)); return;
    case Loading::Failed:
        delegate->didFailNavigation(view_, Error(errorDomain, NavigationFailed, description, {}, {{QStringLiteral("engineCode"), engineCode}}));
        return;
    }
}

void WebView::composeInSoftware() {
    // The engine is loaded after the QApplication is made; it shares its GL contexts through the
    // application's, which exists only when asked for before.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return;
    // Qt Quick comes with the engine's module, which selects its software scene graph.
    softwareComposition = true;
    // The engine still makes a GL context, which loads the whole GL driver; on X11 nothing else
    // of the application draws with GL.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
}

QString WebView::engineError() { return loadedEngine().error; }

WebView::WebView(QWidget* parent, std::shared_ptr<UserContentController> controller, DataStore dataStore)
    : QWidget(parent), controller_(controller ? std::move(controller) : std::make_shared<UserContentController>()), dataStore_(dataStore),
      host_(std::make_unique<Host>(*this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (WebEngine* engine = loadedEngine().engine) {
        page_ = engine->createPage(this, *host_, dataStore == DataStore::OffTheRecord);
        contentView_ = page_->widget();
        // The engine's widget that takes the pointer comes and goes with the page's renderer.
        contentView_->installEventFilter(this);
        for (QWidget* shown : contentView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) shown->installEventFilter(this);
    } else {
        auto* reason = new QLabel(tr("This page cannot be shown: %1").arg(loadedEngine().error), this);
        reason->setObjectName(QStringLiteral("WebViewEngineMissing"));
        reason->setAlignment(Qt::AlignCenter);
        reason->setWordWrap(true);
        contentView_ = reason;
    }
    layout->addWidget(contentView_);
    // Keys go to the page when the view is given the keyboard (a page's own Escape, its fields).
    setFocusProxy(contentView_);
    connect(controller_.get(), &UserContentController::contentChanged, this, &WebView::installScripts);
    installScripts();
}

WebView::~WebView() {
    *alive_ = false;
    alive_.reset();
    page_.reset();
}

void WebView::installScripts() {
    if (!page_) return;
    std::vector<WebEngineScript> scripts;
    const UserScript handlers{WebPageScripts::messageHandlers(loadedEngine().engine->channelLibrary(), controller_->messageHandlerNames()),
                              UserScript::InjectionTime::AtDocumentStart, true};
    scripts.push_back(engineScript(QStringLiteral("kq-message-handlers"), handlers));
    int index = 0;
    for (const UserScript& script : controller_->userScripts())
        scripts.push_back(engineScript(QStringLiteral("kq-user-script-%1").arg(index++), script));
    page_->setScripts(scripts);
}

void WebView::failWithoutEngine(std::function<void()> failure) {
    const std::weak_ptr<bool> alive = alive_;
    MainQueue::shared().post([alive, failure = std::move(failure)] {
        if (!alive.expired()) failure();
    });
}

void WebView::receive(const QString& name, const QString& bodyText) {
    auto arrival = std::make_shared<Arrival>(Arrival{name, std::nullopt, url()});
    arrivals_.push_back(arrival);
    if (bodyText.size() < longMessage) {
        arrival->body = bodyOfMessage(bodyText);
        deliverArrived();
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    MainQueue* mainQueue = &MainQueue::shared();
    QThreadPool::globalInstance()->start([this, alive, mainQueue, arrival, bodyText] {
        QJsonValue body = bodyOfMessage(bodyText);
        mainQueue->post([this, alive, arrival, body = std::move(body)] {
            if (alive.expired()) return;
            arrival->body = body;
            deliverArrived();
        });
    });
}

void WebView::deliverArrived() {
    while (!arrivals_.empty() && arrivals_.front()->body) {
        const std::shared_ptr<Arrival> arrival = arrivals_.front();
        arrivals_.pop_front();
        controller_->deliver(ScriptMessage{arrival->name, *arrival->body, arrival->pageUrl});
    }
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl) {
    if (page_) return page_->setHtml(html, baseUrl);
    load(baseUrl);
}

void WebView::load(const QUrl& url) {
    if (page_) return page_->load(url);
    failWithoutEngine([this] {
        if (delegate_) delegate_->didFailNavigation(*this, Error(errorDomain, NavigationFailed, loadedEngine().error));
    });
}

void WebView::reload() {
    if (page_) page_->trigger(WebEnginePage::Action::Reload);
}

void WebView::stopLoading() {
    if (page_) page_->trigger(WebEnginePage::Action::Stop);
}

QUrl WebView::url() const { return page_ ? page_->url() : QUrl(); }

bool WebView::canGoBack() const { return page_ && page_->canGoBack(); }

bool WebView::canGoForward() const { return page_ && page_->canGoForward(); }

void WebView::goBack() {
    if (page_) page_->trigger(WebEnginePage::Action::Back);
}

void WebView::goForward() {
    if (page_) page_->trigger(WebEnginePage::Action::Forward);
}

void WebView::evaluateJavaScript(const QString& statements, ScriptCompletion completion) {
    if (!page_) {
        if (completion)
            failWithoutEngine([completion = std::move(completion)] { completion(Error(errorDomain, ScriptFailed, loadedEngine().error)); });
        return;
    }
    auto pending = std::make_shared<PendingScript>();
    pending->completion = std::move(completion);
    const std::weak_ptr<bool> alive = alive_;
    pending->timeout = MainQueue::shared().postAfter(scriptTimeout, [pending, alive] {
        pending->timeout = 0;
        if (!alive.expired())
            pending->answer(Error(errorDomain, ScriptTimedOut, QStringLiteral("The page did not answer the script.")));
    });
    page_->runJavaScript(WebPageScripts::guarded(statements), [pending, alive](const QVariant& answer) {
        if (!alive.expired()) pending->answer(WebPageScripts::outcomeOf(answer));
    });
}

void WebView::setContextMenuEnabled(bool enabled) {
    if (page_) page_->setContextMenuEnabled(enabled);
}

void WebView::setBackgroundColor(const QColor& color) {
    if (page_) page_->setBackgroundColor(color);
}

void WebView::setFrozen(bool frozen) {
    if (page_) page_->setFrozen(frozen);
}

QWidget* WebView::contentView() const { return contentView_; }

bool WebView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == contentView_ && event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
    }
    if (event->type() == QEvent::Wheel && handWheelToList(*static_cast<QWheelEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
}

// A page shown inside a list (a step's code, a step's video) is as tall as the list makes it:
// the wheel's up and down scroll the list wherever the pointer is, as over any other cell, and
// the page keeps the sideways turns (a long line of code). The engine takes every turn and hands
// none back, and Qt passes on no turn it did not get from the window system: the list gets it
// handed over.
bool WebView::handWheelToList(const QWheelEvent& turn) {
    const QPoint delta = turn.angleDelta();
    if (std::abs(delta.x()) > std::abs(delta.y())) return false;
    QAbstractScrollArea* list = nullptr;
    for (QWidget* above = parentWidget(); above && !list; above = above->parentWidget()) list = qobject_cast<QAbstractScrollArea*>(above);
    // A page that fills a screen scrolls itself, whatever holds the screen.
    if (!list || list->verticalScrollBar()->maximum() <= list->verticalScrollBar()->minimum()) return false;
    QWidget* target = list->viewport();
    QWheelEvent handed(target->mapFromGlobal(turn.globalPosition()), turn.globalPosition(), turn.pixelDelta(), delta, turn.buttons(),
                       turn.modifiers(), turn.phase(), turn.inverted(), turn.source());
    QCoreApplication::sendEvent(target, &handed);
    return true;
}

}  // namespace kuldar
