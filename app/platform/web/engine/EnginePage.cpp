/*
 * Shows one QtWebEngine page in a widget and ties it to its host. The constructor builds the
 * profile, page, view, port and channel; after that, address and loading signals and posted
 * messages flow out to the host, while the other methods pass calls on to the Qt page or view. The
 * host is held by reference in the callbacks, so it must outlive this object. The destructor
 * deletes the parts itself, in an order that matters.
 */
#include "app/platform/web/engine/EnginePage.h"

#include "app/platform/web/engine/EngineViewPage.h"
#include "app/platform/web/engine/WebMessagePort.h"

#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace kuldar {

namespace {

// The scripts share the main world with the web channel set in the constructor: the message
// handlers need its transport there, and the page's own code must see the window properties they
// define.
QWebEngineScript engineScript(const WebEngineScript& script) {
    QWebEngineScript made;
    made.setName(script.name);
    made.setSourceCode(script.source);
    made.setInjectionPoint(script.atDocumentStart ? QWebEngineScript::DocumentCreation : QWebEngineScript::DocumentReady);
    made.setWorldId(QWebEngineScript::MainWorld);
    made.setRunsOnSubFrames(!script.mainFrameOnly);
    return made;
}

WebEnginePageHost::Loading loadingOf(QWebEngineLoadingInfo::LoadStatus status) {
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus: return WebEnginePageHost::Loading::Started;
    case QWebEngineLoadingInfo::LoadSucceededStatus: return WebEnginePageHost::Loading::Succeeded;
    case QWebEngineLoadingInfo::LoadStoppedStatus: return WebEnginePageHost::Loading::Stopped;
    // Leaves the switch for the return below, which also gives Failed for a value that matches no
    // case.
    case QWebEngineLoadingInfo::LoadFailedStatus: break;
    }
    return WebEnginePageHost::Loading::Failed;
}

}  // namespace

EnginePage::EnginePage(QWidget* parent, WebEnginePageHost& host, bool offTheRecord, const QString& portName) {
    // A profile without a storage name keeps everything in memory; it goes after the page.
    ownProfile_ = offTheRecord ? new QWebEngineProfile : nullptr;
    // Pages that are not off the record all share the default profile, and so its cookies and
    // cache.
    page_ = new EngineViewPage(ownProfile_ ? ownProfile_ : QWebEngineProfile::defaultProfile(), host);
    view_ = new QWebEngineView(parent);
    view_->setPage(page_);

    port_ = new WebMessagePort([&host](const QString& name, const QString& body) { host.received(name, body); }, nullptr);
    channel_ = new QWebChannel;
    // The page's script looks the port up as channel.objects.<portName>, so this name must be the
    // one messageHandlers() wrote into the script. Registering before the page gets the channel
    // means the port is there when the page first asks for the objects.
    channel_->registerObject(portName, port_);
    page_->setWebChannel(channel_, QWebEngineScript::MainWorld);

    // A page restored from the history cache reports no loading, only its new address.
    QObject::connect(page_, &QWebEnginePage::urlChanged, page_, [&host] { host.urlChanged(); });
    // With page_ as the context object, the connection ends when the page is deleted.
    QObject::connect(page_, &QWebEnginePage::loadingChanged, page_, [&host](const QWebEngineLoadingInfo& info) {
        host.loadingChanged(loadingOf(info.status()), info.errorCode(), info.errorString());
    });
}

EnginePage::~EnginePage() {
    // The page goes before the profile it lives in, and its channel with it.
    page_->setWebChannel(nullptr);
    // The view is also a child of the parent widget. WebView resets its page in its own
    // destructor, before QWidget deletes the children, so the view still exists here.
    delete view_;
    delete page_;
    delete channel_;
    delete port_;
    // Null for a page in the default profile, where the delete does nothing; that profile belongs
    // to Qt.
    delete ownProfile_;
}

QWidget* EnginePage::widget() const { return view_; }

void EnginePage::setScripts(const std::vector<WebEngineScript>& scripts) {
    QWebEngineScriptCollection& installed = page_->scripts();
    // Each call replaces the whole set; without the clear, scripts of an earlier call would stay
    // and run alongside the new ones.
    installed.clear();
    for (const WebEngineScript& script : scripts) installed.insert(engineScript(script));
}

void EnginePage::setHtml(const QString& html, const QUrl& baseUrl) { page_->setHtml(html, baseUrl); }

void EnginePage::load(const QUrl& url) { page_->load(url); }

void EnginePage::trigger(Action action) {
    switch (action) {
    case Action::Reload: page_->triggerAction(QWebEnginePage::Reload); return;
    case Action::Stop: page_->triggerAction(QWebEnginePage::Stop); return;
    case Action::Back: page_->triggerAction(QWebEnginePage::Back); return;
    case Action::Forward: page_->triggerAction(QWebEnginePage::Forward); return;
    }
}

QUrl EnginePage::url() const { return page_->url(); }

bool EnginePage::canGoBack() const { return page_->history()->canGoBack(); }

bool EnginePage::canGoForward() const { return page_->history()->canGoForward(); }

void EnginePage::runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) {
    page_->runJavaScript(script, QWebEngineScript::MainWorld, std::move(answer));
}

void EnginePage::setBackgroundColor(const QColor& color) { page_->setBackgroundColor(color); }

// With NoContextMenu, Qt leaves the menu event to the parent widget.
void EnginePage::setContextMenuEnabled(bool enabled) {
    view_->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

// The engine refuses to freeze a visible page, and makes a page active again once it is shown.
void EnginePage::setFrozen(bool frozen) {
    using State = QWebEnginePage::LifecycleState;
    // Asking to freeze a visible page therefore gives Active, a hidden one Frozen; asking to thaw
    // gives Active in both cases.
    const State wanted = frozen && !page_->isVisible() ? State::Frozen : State::Active;
    if (page_->lifecycleState() != wanted) page_->setLifecycleState(wanted);
}

}  // namespace kuldar
