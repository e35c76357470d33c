/*
 * Lets tests drive the real program screen while everything it talks to is a double. The fixture
 * registers scene factories for a fake canvas and a fake sensor panel, and hands the robot
 * control, the content double and a ping hook to the screen as its services. The doubles append to
 * one list owned by the fixture, so the order of calls across them can be compared. open() makes
 * and shows the screen; openLoaded() goes on to report a successful load in the canvas's place. A
 * ping stays unanswered until the test calls the callback kept for it.
 */
#pragma once

// What the program screen's tests stand on: a canvas, a robot manager, a content manager and a
// live sensor panel that record what they are told in one timeline; the screen made through
// its scene (so its canvas is embedded as it loads) in a key window of 1000 x 700; animations
// at once and the main queue on virtual time.
#include "app/account/AccountManager.h"
#include "app/drive/screens/LiveSensorPanel.h"
#include "app/platform/Animator.h"
#include "app/platform/Futures.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasContent.h"
#include "app/program/canvas/CanvasRobotControl.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/program/editor/CanvasMoreOptionsProtocol.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"
#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

namespace kuldar::test {

// Takes the editor's place under its scene name. It notes calls but never calls its delegate, so a
// test that needs a report from the canvas has to call the screen's method itself.
class FakeCanvas : public ViewController, public CanvasProtocol, public CanvasMoreOptionsProtocol {
public:
    explicit FakeCanvas(QStringList& timeline) : timeline(timeline) {}
    void note(const QString& call) { timeline.append("canvas " + call); }

    void initializeCanvas() override { note("initializeCanvas"); }
    ProgramModelPtr program() const override { return program_; }
    void setProgram(const ProgramModelPtr& program) override {
        program_ = program;
        note("setProgram");
    }
    CanvasDelegate* delegate() const override { return delegate_; }
    // Kept without a note, so it does not show in an exact comparison of the timeline. Tests read
    // it back through delegate().
    void setDelegate(CanvasDelegate* delegate) override { delegate_ = delegate; }
    QDateTime sessionStart() const override { return {}; }
    void setSessionStart(const QDateTime&) override {}
    bool isTutorialProgram() const override { return tutorial_; }
    void setIsTutorialProgram(bool tutorial) override { tutorial_ = tutorial; }
    // There is no page behind the fake, hence no bridge. Pings go through the hook in services()
    // instead.
    EditorBridge* editorBridge() const override { return nullptr; }
    void startProgram() override { note("startProgram"); }
    void stopProgram() override { note("stopProgram"); }
    void updateProgramIdentifier(const QString& identifier) override { note("updateProgramIdentifier " + identifier); }
    void cancelEditing() override { note("cancelEditing"); }
    void exitCanvas() override { note("exitCanvas"); }
    void reloadProgram() override { note("reloadProgram"); }

    void programWillStart() override { note("programWillStart"); }
    void programDidFailWithError(const Error&) override { note("programDidFailWithError"); }
    void programDidStart() override { note("programDidStart"); }
    void programWillStop() override { note("programWillStop"); }
    void programDidStop() override { note("programDidStop"); }
    // Carries the message so that a test can tell which error arrived: an error "boom" is noted as
    // "canvas programRuntimeError boom".
    void programRuntimeError(const Error& error) override { note("programRuntimeError " + error.message()); }
    void programStartLoadingAnimationsWithFramesCount(std::uint64_t count) override {
        note(QStringLiteral("programStartLoadingAnimationsWithFramesCount %1").arg(count));
    }
    void programIsLoadingAnimationWithFrameIndex(std::uint64_t) override { note("programIsLoadingAnimationWithFrameIndex"); }
    void programLoadingAnimationSuccess(bool) override { note("programLoadingAnimationSuccess"); }
    void programLoadingAnimationFailure(bool) override { note("programLoadingAnimationFailure"); }

    void cameraOptionSelected() override { note("cameraOptionSelected"); }
    void sensorDataOptionSelected() override { note("sensorDataOptionSelected"); }
    void textCodeOptionSelected() override { note("textCodeOptionSelected"); }
    void helpOptionSelected() override { note("helpOptionSelected"); }
    void reformatCodeOptionSelected() override { note("reformatCodeOptionSelected"); }
    void resetViewOptionSelected() override { note("resetViewOptionSelected"); }
    // The menu test expects this text as the title of the sheet's third entry.
    std::optional<QString> helpScreenTitle() const override { return QStringLiteral("JavaScript Help"); }

    // A reference to the fixture's list, which must outlive the canvas. The fixture's destructor
    // therefore deletes the screens while the list still exists.
    QStringList& timeline;

private:
    ProgramModelPtr program_;
    CanvasDelegate* delegate_ = nullptr;
    bool tutorial_ = false;
};

// The tests set the connection flag themselves. Disconnecting is noted but does not lower it, and
// no notification is posted when it changes.
class RecordingRobotControl : public CanvasRobotControl {
public:
    explicit RecordingRobotControl(QStringList& timeline) : timeline(timeline) {}
    bool isRobotConnected() const override { return connected; }
    void disconnectFromRobot() override { timeline.append("robot disconnectFromRobot"); }
    RobotProgramDelegate* programDelegate() const override { return delegate; }
    void setProgramDelegate(RobotProgramDelegate* programDelegate) override { delegate = programDelegate; }
    // The bool is written as a number, so false gives "robot enableColorDetection 0".
    void enableColorDetection(bool enabled) override { timeline.append(QStringLiteral("robot enableColorDetection %1").arg(enabled)); }
    void turnOnRobotLights() override { timeline.append("robot turnOnRobotLights"); }

    QStringList& timeline;
    bool connected = false;
    RobotProgramDelegate* delegate = nullptr;
};

// The program's identifier decides its kind: a test gets a first program by passing "firstProgram"
// to programOfType, and an ordinary one with the default "p1".
class RecordingContent : public CanvasContent {
public:
    explicit RecordingContent(QStringList& timeline) : timeline(timeline) {}
    bool isTutorialProgram(const ProgramModel& program) const override { return program.identifier() == "tutorial"; }
    bool isFirstProgram(const ProgramModel& program) const override { return program.identifier() == "firstProgram"; }
    QFuture<ProgramFileModelPtr> downloadProgramFileForProgram(const ProgramModelPtr&) override {
        timeline.append("content downloadProgramFileForProgram");
        // The file to hand out is null unless a test sets it, so a download fails by default, and
        // with a message that the screen is expected to show.
        if (download) return Futures::ready(download);
        return Futures::failed<ProgramFileModelPtr>(Error("ContentManager", 0, "This program's file could not be read."));
    }
    void resolvePendingUploads() override { timeline.append("content resolvePendingUploads"); }

    QStringList& timeline;
    ProgramFileModelPtr download;
};

class FakeLiveSensorPanel : public ViewController, public LiveSensorPanel {
public:
    explicit FakeLiveSensorPanel(QStringList& timeline) : timeline(timeline) {}
    void show() override {
        visible = true;
        timeline.append("panel show");
    }
    void hide() override {
        visible = false;
        timeline.append("panel hide");
    }
    bool isVisible() const override { return visible; }
    bool pressesBegan(int keys) override {
        // Noted before the answer is worked out, so a refused key leaves an entry too. A missing
        // entry means that the panel was not asked.
        timeline.append(QStringLiteral("panel pressesBegan %1").arg(keys));
        return keys == 2 || keys == 4;
    }
    QStringList& timeline;
    bool visible = false;
};

// A program of the canvas type with its file, stored nowhere.
inline ProgramModelPtr programOfType(int type, bool virtualEnv = false, const QString& identifier = QStringLiteral("p1")) {
    ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Blink"), type, virtualEnv);
    program->setIdentifier(identifier);
    // The file gets the same identifier as its program, so the two match as a pair.
    program->programFile()->setIdentifier(identifier);
    return program;
}

class CanvasFixture : public testing::Test {
protected:
    CanvasFixture() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ShowcaseOverlayLayout::registerNib();
        Animator::setMode(Animator::Mode::Immediate);
        // Must come before a screen is made, or its queued work and timers would not run on the
        // test's virtual time.
        MainQueue::install(&queue);
        SceneRegistry& registry = SceneRegistry::shared();
        // Comes before the doubles below, so that they are the last to be registered under their
        // scene names.
        CanvasScenes::registerScenes(registry);
        // The factories capture this fixture and are good only while it lives. Each new fixture
        // registers its own.
        registry.registerScene("Program", "CanvasContainerViewController", [this] { return new CanvasContainerViewController(services()); });
        registry.registerScene("Program", "EditorViewController", [this] { return new FakeCanvas(timeline); });
        registry.registerScene("Program", "liveSensorController", [this] { return new FakeLiveSensorPanel(timeline); });
        // This flag and the tutorial state are kept outside the fixture, so they are set back here
        // and one test's first program does not change the next one's.
        ConfigHelper::setfirstTimeOfFirstProgram(false);
        AccountManager::sharedInstance().startTutorial(0);
    }
    ~CanvasFixture() override {
        // The order matters. The screens go first, while the timeline, the robot double and the
        // queue they may still use are alive; the queue is taken out of service after that, before
        // it is destroyed itself.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainQueue::install(nullptr);
        AccountManager::sharedInstance().startTutorial(0);
    }

    CanvasContainerServices services() {
        CanvasContainerServices made;
        made.robot = &robot;
        made.content = &content;
        // Keeps the callback instead of answering, so the test chooses when the answer comes and
        // whether it is an error.
        made.ping = [this](CanvasProtocol&, CanvasContainerServices::PingCallback callback) {
            timeline.append("ping");
            pings.append(std::move(callback));
            return true;
        };
        return made;
    }

    // The screen set up with the program before it loads, shown in a key window.
    CanvasContainerViewController& open(const ProgramModelPtr& program) {
        screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        screen->setupWithProgram(program, 0);
        // A second open() in the same test replaces the window of the first. The timeline is not
        // cleared, so counts run on across both screens unless the test clears it.
        window = std::make_unique<Window>();
        window->resize(1000, 700);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Runs Qt's posted events. Work on the main queue still waits for the test to run or
        // advance it.
        QCoreApplication::processEvents();
        return *screen;
    }
    CanvasContainerViewController& openLoaded(const ProgramModelPtr& program) {
        open(program);
        screen->canvasLoaded(std::nullopt);
        return *screen;
    }
    // Needs an open screen with the fake embedded, as the result of the cast is used without a
    // check.
    FakeCanvas& canvas() { return *dynamic_cast<FakeCanvas*>(screen->canvas()); }
    // Matches by prefix and keeps the order. A short prefix gathers a whole double, as "panel"
    // does, while a full call name also finds the entries that carry an argument after it.
    QStringList calls(const QString& prefix) const {
        QStringList found;
        for (const QString& call : timeline)
            if (call.startsWith(prefix)) found.append(call);
        return found;
    }

    ManualQueue queue;
    // Declared before the doubles because they bind to it as they are constructed, and members are
    // destroyed in reverse order, so it also outlives them.
    QStringList timeline;
    RecordingRobotControl robot{timeline};
    RecordingContent content{timeline};
    QList<CanvasContainerServices::PingCallback> pings;
    std::unique_ptr<Window> window;
    // Watches the screen without owning it and turns null when it is deleted, which lets a test
    // check that the screen has gone.
    QPointer<CanvasContainerViewController> screen;
};

}  // namespace kuldar::test
