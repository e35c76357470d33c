#pragma once

#include "app/platform/Error.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/web/ScriptMessage.h"
#include "app/platform/web/WebNavigationDelegate.h"
#include "app/program/editor/EditorBridgeServices.h"
#include "app/program/editor/EditorPageMessages.h"
#include "app/robot/ProgramConsoleLine.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kuldar {

class AppBridge;
class ProgramFileModel;
class RobotColorData;
class WebView;

// The two-way bridge between native code and the editor page (the bundle's editors/index.html):
// it shows the page in a web view inside its owner's container, gives the page the `AppBridge`
// object whose functions post page messages, carries each message out on the main queue (to its
// owner's AppBridge, or itself against the robot, the sounds, the pasteboard, analytics and the
// data the page keeps), and calls the page's `Editor` functions.
//
// Messages from any page but the editor page (after a navigation away from it) are dropped.
// Main thread only.
class EditorBridge : public QObject, public ScriptMessageHandler, public WebNavigationDelegate {
    Q_OBJECT
public:
    using ReadyCallback = std::function<void()>;
    using Callback = std::function<void(const std::optional<Error>&)>;

    // Makes the web view in `containerView`, filling it, and starts loading the page.
    EditorBridge(std::shared_ptr<AppBridge> appBridge, bool readOnly, bool increaseFont, QWidget* containerView,
                 ReadyCallback readyCallback, EditorBridgeServices services = EditorBridgeServices::application());
    ~EditorBridge() override;

    // (Re)loads the page; Editor.init and the ready callback follow once it has loaded.
    void loadWebView();
    // Unloads the program, then lets go of the page, the owner and the ready callback.
    void finish();
    // The callback hears the page's error, or nothing when the page answered.
    void pingCanvas(Callback callback);
    // The page follows no interface style.
    void updateTheme(InterfaceStyle) {}

    // Calls into the page.
    void loadProgram(const ProgramFileModel& programFile, bool isTutorialProgram);
    void requestCode();
    void runtimeError(const std::optional<Error>& error);
    void keyboardCommand(const QString& commandType, const QString& command);
    void updateProgramField(const QString& field, const QString& value);
    // RobotType numbering; 0 (no robot) tells the page no robot at all.
    void setConnectedRobot(int robotType, bool virtualEnv = false);
    void setAudioState(bool lowVolume);
    void reformatCode();
    void resetView();
    void showCode();
    void showHelp();
    void hideModal();
    void setAnimationFramesLoaded(bool loaded);
    void streamColorData(const RobotColorData& color);
    // The output under the code: lines a running program wrote to its console, added in order;
    // cleared for a new run.
    void writeProgramOutput(const ProgramConsoleLines& lines);
    void clearProgramOutput();

    // A page message, as the dispatch hands it on on the main queue.
    void handleMessage(const QString& name, const QJsonArray& arguments) { messages_.handle(name, arguments); }

    // The options of Editor.init.
    QJsonObject initOptions() const;

    AppBridge* appBridge() const { return messages_.appBridge(); }
    bool readOnly() const { return readOnly_; }
    bool increaseFont() const { return increaseFont_; }
    void setIncreaseFont(bool increase) { increaseFont_ = increase; }
    WebView* webView() const;
    const QStringList& messageHandlers() const { return messageHandlers_; }
    // The page's own address, which its messages must come from.
    QUrl pageUrl() const { return pageUrl_; }

    // ScriptMessageHandler
    void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) override;
    // WebNavigationDelegate
    void didFinishNavigation(WebView& webView) override;

private:
    // Calls go to the page in the order they are made; those after a load whose script is still
    // being written wait for it. A large program's opening is several scripts, each sent once the
    // page has answered the one before: the page takes other work between them.
    struct PendingCall {
        QStringList scripts;
        bool written = true;
        Callback callback;
    };

    void callEditor(const QString& script, Callback callback = {});
    void send(const QString& script, Callback callback);
    void sendPendingCalls();
    void tearDown();

    bool readOnly_;
    bool increaseFont_;
    ReadyCallback readyCallback_;
    EditorPageMessages messages_;
    QPointer<WebView> webView_;
    // The page came from the pool, or will go to it: given back rather than deleted.
    bool pooled_ = false;
    QStringList messageHandlers_;
    QUrl pageUrl_;
    std::deque<std::shared_ptr<PendingCall>> pendingCalls_;
    // A script of a call in parts is with the page, which has not answered yet.
    bool awaitingPart_ = false;
};

}  // namespace kuldar
