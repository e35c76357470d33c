#include "app/program/editor/EditorBridge.h"

#include "app/content/records/ProgramFileModel.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/AppBridge.h"
#include "app/program/editor/AppBridgeScript.h"
#include "app/program/editor/EditorCalls.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/program/editor/EditorRobotDelegate.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/platform/ResourceBundle.h"
#include "link/platform/MainQueue.h"

#include <QFile>
#include <QThreadPool>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace kuldar {

namespace {

// Programs whose data is at least this long (code units) have their load scripts written off the
// main thread, and go to the page in parts of this many: the page compiles each part's literal in
// a task of its own, not 2 MB of it in one.
constexpr qsizetype largeProgramData = 64 * 1024;
constexpr qsizetype programPartLength = 256 * 1024;

// Numbers the loads in parts of every bridge, which may follow each other on one kept page.
qint64 nextLoad() {
    static qint64 loads = 0;
    return ++loads;
}

// The editor page of the resource bundle; empty when it is missing.
QString editorPagePath() { return EditorPagePool::pagePath(); }

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

EditorBridge::EditorBridge(std::shared_ptr<AppBridge> appBridge, bool readOnly, bool increaseFont, QWidget* containerView,
                           ReadyCallback readyCallback, EditorBridgeServices services)
    : readOnly_(readOnly), increaseFont_(increaseFont), readyCallback_(std::move(readyCallback)), messages_(std::move(appBridge), services) {
    // A page with a style of its own is made for this editor alone.
    AppBridge* const owner = messages_.appBridge();
    const bool restyled = owner && owner->isSnippetBridge() && increaseFont;
    const EditorPagePool::Lease kept = restyled ? EditorPagePool::Lease{} : EditorPagePool::shared().take();
    pooled_ = !restyled;
    auto* webView = kept.view ? kept.view : new WebView;
    webView->setParent(containerView);
    UserContentController& content = webView->userContentController();
    for (const QString& name : AppBridgeScript::handlerNames()) {
        content.addScriptMessageHandler(this, name);
        messageHandlers_.append(name);
    }
    if (!kept.view)
        content.addUserScript(UserScript{AppBridgeScript::source(), UserScript::InjectionTime::AtDocumentEnd, true});
    // The web view fills its container and follows its size.
    if (!containerView->layout()) {
        auto* layout = new QVBoxLayout(containerView);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    containerView->layout()->addWidget(webView);
    webView->setBackgroundColor(containerView->palette().color(containerView->backgroundRole()));
    webView->setNavigationDelegate(this);
    webView->show();
    webView_ = webView;
    if (!kept.view) {
        loadWebView();
        return;
    }
    pageUrl_ = EditorPagePool::pageUrl();
    // A page that has loaded already tells of it no more: the editor is set up on the next turn,
    // as after a load.
    if (kept.loaded) {
        MainQueue::shared().post([self = QPointer<EditorBridge>(this)] {
            if (self && self->webView_) self->didFinishNavigation(*self->webView_);
        });
    }
}

EditorBridge::~EditorBridge() {
    if (!webView_) return;
    // The web view's controller keeps no handler that is gone.
    for (const QString& name : std::as_const(messageHandlers_)) webView_->userContentController().removeScriptMessageHandler(name);
    webView_->setNavigationDelegate(nullptr);
    if (pooled_) EditorPagePool::shared().giveBack(webView_.data());
    else delete webView_.data();
}

WebView* EditorBridge::webView() const { return webView_; }

void EditorBridge::loadWebView() {
    if (!webView_) return;
    const QString path = editorPagePath();
    QString page = readText(path);
    if (appBridge() && appBridge()->isSnippetBridge() && increaseFont_) {
        const QString style = QStringLiteral("<style type=\"text/css\" media=\"screen\">.CodeMirror {font-size: %1em;}</style></html>")
                                  .arg(QString::asprintf("%f", AdjustableFontShared::scaleFactor()));
        page.replace(QStringLiteral("</html>"), style);
    }
    // The page's relative scripts resolve in the editors folder.
    pageUrl_ = QUrl::fromLocalFile(path);
    webView_->loadHTMLString(page, pageUrl_);
    // No menu of the engine's over the page.
    webView_->setContextMenuEnabled(false);
}

void EditorBridge::didFinishNavigation(WebView&) {
    callEditor(EditorCalls::init(initOptions()));
    if (readyCallback_) readyCallback_();
}

QJsonObject EditorBridge::initOptions() const {
    const EditorBridgeServices& services = messages_.services();
    QJsonObject options{
        {QStringLiteral("readOnly"), readOnly_},
        {QStringLiteral("locale"), ConfigManager::languageCode()},
        {QStringLiteral("rtl"), webView_ && webView_->layoutDirection() == Qt::RightToLeft},
        {QStringLiteral("persistedData"), EditorPageMessages::persistedData()},
        {QStringLiteral("maxFramesPerAnimation"), qint64(services.configuration->maxFramesPerAnimation())},
        {QStringLiteral("allowDrawResize"), Macros::isIpad()},
    };
    if (services.robot) {
        if (const std::optional<QJsonValue> animations = services.robot->matrixAnimations())
            options.insert(QStringLiteral("kuldarAnimations"), *animations);
    }
    return options;
}

void EditorBridge::finish() {
    const QPointer<EditorBridge> self(this);
    callEditor(EditorCalls::unloadProgram(), [self](const std::optional<Error>&) {
        if (self) self->tearDown();
    });
}

void EditorBridge::tearDown() {
    if (webView_) {
        UserContentController& content = webView_->userContentController();
        for (const QString& name : std::as_const(messageHandlers_)) content.removeScriptMessageHandler(name);
        content.removeAllUserScripts();
        webView_->setNavigationDelegate(nullptr);
        if (pooled_) {
            EditorPagePool::shared().giveBack(webView_.data());
        } else {
            webView_->hide();
            webView_->setParent(nullptr);
            webView_->deleteLater();
        }
    }
    messages_.clearAppBridge();
    webView_ = nullptr;
    readyCallback_ = {};
}

void EditorBridge::callEditor(const QString& script, Callback callback) {
    if (pendingCalls_.empty() && !awaitingPart_) send(script, std::move(callback));
    else pendingCalls_.push_back(std::make_shared<PendingCall>(PendingCall{{script}, true, std::move(callback)}));
}

void EditorBridge::send(const QString& script, Callback callback) {
    if (!webView_) {
        if (callback) callback(Error(WebView::errorDomain, WebView::ScriptFailed, QStringLiteral("The editor page is gone.")));
        return;
    }
    webView_->evaluateJavaScript(script, std::move(callback));
}

void EditorBridge::pingCanvas(Callback callback) { callEditor(EditorCalls::pingCanvas(), std::move(callback)); }

void EditorBridge::sendPendingCalls() {
    while (!awaitingPart_ && !pendingCalls_.empty() && pendingCalls_.front()->written) {
        const std::shared_ptr<PendingCall> call = pendingCalls_.front();
        if (call->scripts.size() <= 1) {
            pendingCalls_.pop_front();
            send(call->scripts.value(0), std::move(call->callback));
            continue;
        }
        // A part that fails leaves the last script to refuse the load.
        awaitingPart_ = true;
        send(call->scripts.takeFirst(), [self = QPointer<EditorBridge>(this)](const std::optional<Error>&) {
            if (!self) return;
            self->awaitingPart_ = false;
            self->sendPendingCalls();
        });
    }
}

// A large program's scripts (its data as text) are written on a worker thread: writing them would
// hold the window up.
void EditorBridge::loadProgram(const ProgramFileModel& programFile, bool isTutorialProgram) {
    if (programFile.data().value_or(QString()).size() < largeProgramData) {
        callEditor(EditorCalls::loadProgram(programFile, isTutorialProgram));
        return;
    }
    auto call = std::make_shared<PendingCall>(PendingCall{{}, false, {}});
    pendingCalls_.push_back(call);
    const QPointer<EditorBridge> self(this);
    MainQueue* mainQueue = &MainQueue::shared();
    QThreadPool::globalInstance()->start([self, call, mainQueue, record = programFile.toJson(), isTutorialProgram, load = nextLoad()] {
        QStringList scripts = EditorCalls::loadProgramInParts(record, isTutorialProgram, load, programPartLength);
        mainQueue->post([self, call, scripts = std::move(scripts)] {
            call->scripts = scripts;
            call->written = true;
            if (self) self->sendPendingCalls();
        });
    });
}

void EditorBridge::requestCode() { callEditor(EditorCalls::requestCode()); }

void EditorBridge::runtimeError(const std::optional<Error>& error) { callEditor(EditorCalls::runtimeError(error)); }

void EditorBridge::keyboardCommand(const QString& commandType, const QString& command) {
    callEditor(EditorCalls::keyboardCommand(commandType, command));
}

void EditorBridge::updateProgramField(const QString& field, const QString& value) {
    callEditor(EditorCalls::updateProgramField(field, value));
}

void EditorBridge::setConnectedRobot(int robotType, bool virtualEnv) { callEditor(EditorCalls::setConnectedRobot(robotType, virtualEnv)); }

void EditorBridge::setAudioState(bool lowVolume) { callEditor(EditorCalls::setAudioState(lowVolume)); }

void EditorBridge::reformatCode() { callEditor(EditorCalls::plain(QStringLiteral("reformatCode"))); }

void EditorBridge::resetView() { callEditor(EditorCalls::plain(QStringLiteral("resetView"))); }

void EditorBridge::showCode() { callEditor(EditorCalls::plain(QStringLiteral("showCode"))); }

// The help takes the keyboard, so that Escape reaches it wherever the click that opened it was.
void EditorBridge::showHelp() {
    if (webView_) webView_->setFocus(Qt::OtherFocusReason);
    callEditor(EditorCalls::plain(QStringLiteral("showHelp")));
}

void EditorBridge::hideModal() { callEditor(EditorCalls::plain(QStringLiteral("hideModal"))); }

void EditorBridge::setAnimationFramesLoaded(bool loaded) { callEditor(EditorCalls::setAnimationFramesLoaded(loaded)); }

void EditorBridge::streamColorData(const RobotColorData& color) { callEditor(EditorCalls::streamColorData(color)); }

void EditorBridge::writeProgramOutput(const ProgramConsoleLines& lines) { callEditor(EditorCalls::programOutput(lines)); }

void EditorBridge::clearProgramOutput() { callEditor(EditorCalls::plain(QStringLiteral("clearOutput"))); }

void EditorBridge::didReceiveScriptMessage(UserContentController&, const ScriptMessage& message) {
    // Only the editor page speaks for the program; a page the view was navigated to does not.
    if (message.pageUrl != pageUrl_) return;
    const QJsonArray arguments = message.body.toArray();
    const QPointer<EditorBridge> self(this);
    MainQueue::shared().post([self, name = message.name, arguments] {
        if (self) self->handleMessage(name, arguments);
    });
}

}  // namespace kuldar
