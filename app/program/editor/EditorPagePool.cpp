#include "app/program/editor/EditorPagePool.h"

#include "app/platform/web/WebView.h"
#include "app/program/editor/AppBridgeScript.h"
#include "app/platform/ResourceBundle.h"
#include "link/platform/MainQueue.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>

namespace kuldar {

namespace {

// How often the start-up is looked at until its first screen is up.
constexpr auto firstScreenPoll = std::chrono::milliseconds(100);

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

EditorPagePool& EditorPagePool::shared() {
    static EditorPagePool* pool = new EditorPagePool;
    return *pool;
}

QString EditorPagePool::pagePath() {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    return bundle ? bundle->pathForResource(QStringLiteral("index"), QStringLiteral("html"), QStringLiteral("editors")) : QString();
}

QUrl EditorPagePool::pageUrl() { return QUrl::fromLocalFile(pagePath()); }

void EditorPagePool::prepareWhenIdle(std::function<bool()> firstScreenShown) {
    enable();
    waitForFirstScreen(std::move(firstScreenShown));
}

// Nothing of the engine is made before the first screen: the launch does not wait for it.
void EditorPagePool::waitForFirstScreen(std::function<bool()> firstScreenShown) {
    if (!enabled_) return;
    if (!firstScreenShown()) {
        MainQueue::shared().postAfter(firstScreenPoll, [this, firstScreenShown = std::move(firstScreenShown)]() mutable {
            waitForFirstScreen(std::move(firstScreenShown));
        });
        return;
    }
    MainQueue::shared().postAfter(std::chrono::milliseconds(idleMilliseconds), [this] {
        if (enabled_) prepare();
    });
}

void EditorPagePool::prepare() {
    enable();
    if (!kept_ && !quitting_) keep(make());
}

void EditorPagePool::setEnabled(bool enabled) {
    if (enabled) {
        enable();
        return;
    }
    enabled_ = false;
    clear();
}

void EditorPagePool::enable() {
    if (enabled_) return;
    enabled_ = true;
    // The page goes before the engine it lives in.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            quitting_ = true;
            clear();
        });
}

EditorPagePool::Lease EditorPagePool::take() {
    if (!kept_) return {};
    Lease lease{kept_.data(), keptLoaded_};
    lease.view->setFrozen(false);
    lease.view->setNavigationDelegate(nullptr);
    kept_ = nullptr;
    keptLoaded_ = false;
    return lease;
}

void EditorPagePool::giveBack(WebView* view) {
    if (!view) return;
    view->hide();
    view->setParent(nullptr);
    if (!enabled_ || quitting_ || kept_) {
        view->deleteLater();
        return;
    }
    // The next program starts on a page of its own, as a new one would.
    keep(view);
}

void EditorPagePool::clear() {
    delete kept_.data();
    kept_ = nullptr;
    keptLoaded_ = false;
}

WebView* EditorPagePool::make() {
    auto* view = new WebView;
    view->hide();
    return view;
}

// The page's message names and script are those of the editor, so that the editor that takes it
// finds the document as it would have made it.
void EditorPagePool::keep(WebView* view) {
    UserContentController& content = view->userContentController();
    content.removeAllUserScripts();
    for (const QString& name : AppBridgeScript::handlerNames()) content.addScriptMessageHandler(this, name);
    content.addUserScript(UserScript{AppBridgeScript::source(), UserScript::InjectionTime::AtDocumentEnd, true});
    view->setNavigationDelegate(this);
    view->setContextMenuEnabled(false);
    kept_ = view;
    keptLoaded_ = false;
    view->loadHTMLString(readText(pagePath()), pageUrl());
}

void EditorPagePool::didReceiveScriptMessage(UserContentController&, const ScriptMessage&) {}

void EditorPagePool::didFinishNavigation(WebView& webView) {
    if (&webView != kept_.data()) return;
    keptLoaded_ = true;
    // Loaded, the hidden page waits for an editor: it costs nothing meanwhile.
    webView.setFrozen(true);
}

}  // namespace kuldar
