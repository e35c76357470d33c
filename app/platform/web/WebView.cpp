#include "app/platform/web/WebView.h"

#include "app/platform/web/WebMessagePort.h"
#include "app/platform/web/WebPageScripts.h"
#include "app/platform/web/WebViewPage.h"
#include "link/platform/MainQueue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickWindow>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace kuldar {

namespace {

const QString& channelLibrary() {
    static const QString library = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return library;
}

QWebEngineScript engineScript(const QString& name, const UserScript& script) {
    QWebEngineScript made;
    made.setName(name);
    made.setSourceCode(script.source);
    made.setInjectionPoint(script.injectionTime == UserScript::InjectionTime::AtDocumentStart ? QWebEngineScript::DocumentCreation
                                                                                              : QWebEngineScript::DocumentReady);
    made.setWorldId(QWebEngineScript::MainWorld);
    made.setRunsOnSubFrames(!script.forMainFrameOnly);
    return made;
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

void WebView::composeInSoftware() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine still makes a GL context at start, which loads the whole GL driver; on X11
    // nothing else of the application draws with GL.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
}

WebView::WebView(QWidget* parent, std::shared_ptr<UserContentController> controller, DataStore dataStore)
    : QWidget(parent), controller_(controller ? std::move(controller) : std::make_shared<UserContentController>()), dataStore_(dataStore) {
    view_ = new QWebEngineView(this);
    // A profile without a storage name keeps everything in memory; as the view's child it goes
    // after the page, which the destructor deletes first.
    QWebEngineProfile* profile = dataStore == DataStore::OffTheRecord ? new QWebEngineProfile(this) : QWebEngineProfile::defaultProfile();
    page_ = new WebViewPage(profile, *this);
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    port_ = new WebMessagePort([this](const QString& name, const QString& body) { receive(name, body); }, this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(WebPageScripts::portName, port_);
    page_->setWebChannel(channel_, QWebEngineScript::MainWorld);

    // A page restored from the history cache reports no loading, only its new address.
    connect(page_, &QWebEnginePage::urlChanged, this, [this] {
        if (delegate_) delegate_->didChangeURL(*this);
    });
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        reportLoading(int(info.status()), info.errorCode(), info.errorString());
    });
    connect(controller_.get(), &UserContentController::contentChanged, this, &WebView::installScripts);
    installScripts();
}

WebView::~WebView() {
    *alive_ = false;
    alive_.reset();
    // The page goes before the profile it lives in, and its channel with it.
    page_->setWebChannel(nullptr);
    delete view_;
    delete page_;
}

void WebView::installScripts() {
    QWebEngineScriptCollection& scripts = page_->scripts();
    scripts.clear();
    UserScript handlers{WebPageScripts::messageHandlers(channelLibrary(), controller_->messageHandlerNames()),
                        UserScript::InjectionTime::AtDocumentStart, true};
    scripts.insert(engineScript(QStringLiteral("kq-message-handlers"), handlers));
    int index = 0;
    for (const UserScript& script : controller_->userScripts())
        scripts.insert(engineScript(QStringLiteral("kq-user-script-%1").arg(index++), script));
}

void WebView::receive(const QString& name, const QString& bodyText) {
    auto arrival = std::make_shared<Arrival>(Arrival{name, std::nullopt, page_->url()});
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

void WebView::reportLoading(int status, int engineCode, const QString& description) {
    switch (QWebEngineLoadingInfo::LoadStatus(status)) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        loading_ = true;
        if (delegate_) delegate_->didStartNavigation(*this);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        loading_ = false;
        if (delegate_) delegate_->didFinishNavigation(*this);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        loading_ = false;
        if (delegate_) delegate_->didFailNavigation(*this, Error(errorDomain, NavigationCancelled, description));
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        loading_ = false;
        if (delegate_)
            delegate_->didFailNavigation(*this, Error(errorDomain, NavigationFailed, description, {},
                                                      {{QStringLiteral("engineCode"), engineCode}}));
        return;
    }
}

WebNavigationPolicy WebView::decidePolicy(const QUrl& url, bool isMainFrame) {
    if (!delegate_) return WebNavigationPolicy::Allow;
    return delegate_->decidePolicyForNavigationAction(*this, WebNavigationAction{url, isMainFrame});
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl) { page_->setHtml(html, baseUrl); }

void WebView::load(const QUrl& url) { page_->load(url); }

void WebView::reload() { page_->triggerAction(QWebEnginePage::Reload); }

void WebView::stopLoading() { page_->triggerAction(QWebEnginePage::Stop); }

QUrl WebView::url() const { return page_->url(); }

bool WebView::canGoBack() const { return page_->history()->canGoBack(); }

bool WebView::canGoForward() const { return page_->history()->canGoForward(); }

void WebView::goBack() { page_->triggerAction(QWebEnginePage::Back); }

void WebView::goForward() { page_->triggerAction(QWebEnginePage::Forward); }

void WebView::evaluateJavaScript(const QString& statements, ScriptCompletion completion) {
    auto pending = std::make_shared<PendingScript>();
    pending->completion = std::move(completion);
    const std::weak_ptr<bool> alive = alive_;
    pending->timeout = MainQueue::shared().postAfter(scriptTimeout, [pending, alive] {
        pending->timeout = 0;
        if (!alive.expired())
            pending->answer(Error(errorDomain, ScriptTimedOut, QStringLiteral("The page did not answer the script.")));
    });
    page_->runJavaScript(WebPageScripts::guarded(statements), QWebEngineScript::MainWorld, [pending, alive](const QVariant& answer) {
        if (!alive.expired()) pending->answer(WebPageScripts::outcomeOf(answer));
    });
}

void WebView::setContextMenuEnabled(bool enabled) {
    view_->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void WebView::setBackgroundColor(const QColor& color) { page_->setBackgroundColor(color); }

QWidget* WebView::contentView() const { return view_; }

}  // namespace kuldar
