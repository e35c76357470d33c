/*
 * Drives a real EditorViewController against doubles and lets a test read what it told them. The
 * robot, canvas and content doubles append prefixed entries to one shared list, so a single
 * comparison checks the order of calls across all three; the camera and the recorder keep counts
 * and values instead. EditorScreenTest registers the scene, makes the editor through it, sets the
 * canvas as its delegate and shows it in a window. Tests of the page call openPage first and then
 * pageValue or waitFor; the others call the editor directly and use settle to let queued work run.
 */
#pragma once

// What the editor screen's tests stand on: the editor page tests' rig (recording analytics, audio,
// the page's robot delegate, virtual time), with a robot manager, a program screen around the
// canvas, a content manager over a temporary program folder and a camera that record what they
// are told, all in one timeline; the screen in a key window of 1000 x 800, made through its scene
// so that its segues are there; animations at once.
#include "app/platform/Animator.h"
#include "app/platform/AudioSession.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/CameraPermissions.h"
#include "app/program/editor/CanvasDelegate.h"
#include "app/program/editor/CanvasVideoRecorder.h"
#include "app/program/editor/EditorBridge.h"
#include "app/program/editor/EditorContentManager.h"
#include "app/program/editor/EditorRobotManager.h"
#include "app/program/editor/EditorScenes.h"
#include "app/program/editor/EditorViewController.h"
#include "app/program/editor/VideoRecorderDelegate.h"
#include "app/platform/Resources.h"
#include "app/platform/ResourceBundle.h"
#include "tests/app/program/editor/EditorTestRig.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace kuldar::test {

// Holds a reference to the fixture's timeline, which must outlive it. `connected` and `type` are
// answers a test sets beforehand; they are read afresh at each question.
class RecordingEditorRobot : public EditorRobotManager {
public:
    explicit RecordingEditorRobot(QStringList& timeline) : timeline(timeline) {}
    void initializeRobotHeadingForProgram() override { timeline.append("robot initializeRobotHeadingForProgram"); }
    // The code goes into its own list so that the timeline entry stays a fixed text; the n-th
    // "robot runProgram" belongs to the n-th element of `codes`.
    void runProgram(const QString& code) override {
        timeline.append("robot runProgram");
        codes.append(code);
    }
    void stopProgram() override { timeline.append("robot stopProgram"); }
    bool isRobotConnected() const override { return connected; }
    int robotType() const override { return type; }
    void setSensorDelegate(RobotSensorDelegate* delegate) override { sensorDelegate = delegate; }
    // Clears only the delegate that is still set, so a screen that goes late cannot remove the one
    // a newer screen has put there.
    void clearSensorDelegate(RobotSensorDelegate* delegate) override {
        if (sensorDelegate == delegate) sensorDelegate = nullptr;
    }

    QStringList& timeline;
    QStringList codes;
    bool connected = false;
    int type = 0;
    RobotSensorDelegate* sensorDelegate = nullptr;
};

class RecordingCanvas : public CanvasDelegate {
public:
    explicit RecordingCanvas(QStringList& timeline) : timeline(timeline) {}
    // A load without error is stored too, as an empty optional, so `loadErrors` has one element
    // per call.
    void canvasLoaded(const std::optional<Error>& error) override {
        timeline.append(error ? "canvas canvasLoaded " + error->message() : QStringLiteral("canvas canvasLoaded"));
        loadErrors.append(error);
    }
    void exitCanvas() override { timeline.append("canvas exitCanvas"); }
    void presentRobotConnectionHelp() override { timeline.append("canvas presentRobotConnectionHelp"); }
    void resetState() override { timeline.append("canvas resetState"); }
    void startProgram() override { timeline.append("canvas startProgram"); }
    void stopProgram() override { timeline.append("canvas stopProgram"); }
    void didSaveProgram() override { timeline.append("canvas didSaveProgram"); }
    // The flag is written as a number: enabling gives "canvas setToolbarEnabled 1", disabling
    // gives 0.
    void setToolbarEnabled(bool enabled) override { timeline.append(QStringLiteral("canvas setToolbarEnabled %1").arg(enabled)); }
    void setStartButtonUserInteractionEnabled(bool enabled) override {
        timeline.append(QStringLiteral("canvas setStartButtonUserInteractionEnabled %1").arg(enabled));
    }

    QStringList& timeline;
    QList<std::optional<Error>> loadErrors;
};

class RecordingContentManager : public EditorContentManager {
public:
    explicit RecordingContentManager(QStringList& timeline) : timeline(timeline) {}
    // The file is recorded even when `saveError` makes the save fail; left empty, the save
    // succeeds.
    std::optional<Error> canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) override {
        timeline.append("content canvasDidUpdateProgramFile");
        saved.append(file);
        return saveError;
    }
    void resolvePendingUploads() override { timeline.append("content resolvePendingUploads"); }
    bool isTutorialProgram(const ProgramModel& program) const override { return program.identifier() == "tutorial"; }

    QStringList& timeline;
    QList<ProgramFileModelPtr> saved;
    std::optional<Error> saveError;
};

class AnsweringCamera : public CameraPermissions {
public:
    // Answers before the call returns, so whatever delay a test sees between the question and its
    // effect is the editor's own. An empty `missing` means that no permission is lacking.
    void hasCameraPermissions(Completion completion) override { completion(missing); }
    bool openApplicationSettings() override {
        ++settingsOpened;
        return true;
    }
    std::optional<QString> missing;
    int settingsOpened = 0;
};

// The camera recorder as the editor reaches it: a screen that records what it is told, presented
// as the root of the test's window.
class FakeVideoRecorder : public ViewController, public CanvasVideoRecorder {
public:
    explicit FakeVideoRecorder(Window& window) : window(window) {}
    // Screen and recorder interface are one object, which lets a test cast the editor's recorder
    // back to this class.
    ViewController& recorderScreen() override { return *this; }
    bool isPresented() const override { return presented; }
    void updateRunButtonState(bool readyToStart) override { runButtonStates.append(readyToStart); }
    void setProgram(const ProgramModelPtr& program) override { this->program = program; }
    void setStartTime(const QDateTime& start) override { startTime = start; }
    void setDelegate(VideoRecorderDelegate* delegate) override { this->delegate = delegate; }
    void presentRobotConnectionHelp() override { ++connectionHelps; }
    void presentInWindow() override {
        presented = true;
        window.resize(1000, 800);
        window.setRootViewController(this);
        window.show();
    }

    Window& window;
    bool presented = false;
    // The whole history, not just the last state, so a repeated or missing update shows.
    QList<bool> runButtonStates;
    ProgramModelPtr program;
    QDateTime startTime;
    VideoRecorderDelegate* delegate = nullptr;
    int connectionHelps = 0;
};

// A new Text program of the code, not stored.
inline ProgramModelPtr textProgram(const QString& code, bool virtualEnv = false) {
    ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Blink"), 2, virtualEnv);
    program->programFile()->setData(code);
    return program;
}

// A value of the editor screen's page: the text of `expression`, thrown back through the script's
// outcome; `spin` runs the page and the main queue until it has come.
inline QString editorPageValue(EditorViewController& editor, const QString& expression,
                               const std::function<void(const std::function<bool()>&)>& spin) {
    // The callback writes here by reference, so `spin` has to go on until the callback has run.
    std::optional<QString> value;
    // Only the outcome of a script comes back, so the value travels as the message of a thrown
    // string: `1 + 2` arrives as "3". It must be an expression, not a statement. An expression
    // that itself fails returns its error text as the value.
    editor.editorBridge()->webView()->evaluateJavaScript("throw String(" + expression + ");", [&](const std::optional<Error>& error) {
        value = error ? error->message() : QString();
    });
    spin([&] { return value.has_value(); });
    return value.value_or(QString());
}

class EditorScreenTest : public EditorTest {
protected:
    EditorScreenTest() {
        Animator::setMode(Animator::Mode::Immediate);
        AudioSession::sharedInstance().setOutputVolume(1.0);
        EditorScenes::registerScenes(SceneRegistry::shared());
        // Registered after registerScenes so that this factory, which passes in the doubles, is
        // the one used. It captures the fixture, so it may only be called while this test lives;
        // the next fixture registers its own before making an editor.
        SceneRegistry::shared().registerScene(EditorViewController::storyboardName, EditorViewController::sceneIdentifier,
                                              [this] { return new EditorViewController(screenServices()); });
        editor = SceneRegistry::shared().instantiateAs<EditorViewController>(EditorViewController::storyboardName,
                                                                             EditorViewController::sceneIdentifier);
        // Set before the editor becomes the root, so that calls made while the screen loads are
        // recorded as well.
        editor->setDelegate(&canvas);
        window.resize(1000, 800);
        window.setRootViewController(editor);
        window.show();
    }
    ~EditorScreenTest() override {
        // A running transition is finished first, so the dismissal below does not meet one
        // halfway. The editor may already be gone, as when a test has emptied the window.
        window.presentations().finishRunningTransition();
        if (editor) editor->dismiss(false);
        window.setRootViewController(nullptr);
        // Work still queued runs here, while the doubles it may call are alive; the members are
        // destroyed only after this body.
        queue.runUntilIdle();
        AudioSession::sharedInstance().setOutputVolume(1.0);
        // The resources are a process-wide setting that usePage may have pointed at this test's
        // temporary folder, which disappears with the fixture.
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    }

    // All pointers are borrowed from the fixture or the process, so the editor must not outlive
    // the test.
    EditorScreenServices screenServices() {
        return EditorScreenServices{&robotManager, &content, &analytics, &AudioSession::sharedInstance(), &camera, services()};
    }

    // The page made, loaded and initialised.
    void openPage() {
        // Only starts the load; the page reports back through events, hence the spin. The
        // assertion leaves just this helper, so a test goes on after a failure unless it checks
        // for one.
        editor->initializeCanvas();
        spinWithQueue([&] { return editor->isInitialized(); });
        ASSERT_TRUE(editor->isInitialized());
    }
    void spinWithQueue(const std::function<bool()>& done) {
        spinUntil([&] {
            // The main queue runs on virtual time and moves only when told to, so it is drained
            // before each look at the condition.
            queue.runUntilIdle();
            return done();
        });
    }
    QString pageValue(const QString& expression) {
        return editorPageValue(*editor, expression, [&](const std::function<bool()>& done) { spinWithQueue(done); });
    }
    // Lets Qt deliver what waits (deferred deletions among it), then the main queue.
    void settle() {
        // processEvents leaves deferred deletions alone when called outside an event loop, so they
        // are sent explicitly. The queue comes last to pick up what the events posted; a deletion
        // requested by queued work waits for the next settle.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        queue.runUntilIdle();
    }
    // Lets the page's messages arrive until the timeline holds `entry`.
    void waitFor(const QString& entry) {
        // Matches a whole entry, and one recorded earlier satisfies it at once; clear the timeline
        // before waiting for a repeat.
        spinWithQueue([&] { return timeline.contains(entry); });
        ASSERT_TRUE(timeline.contains(entry)) << qPrintable(entry) << " never came: " << qPrintable(timeline.join(" | "));
    }

    // Declared ahead of the doubles because they bind to it when constructed.
    QStringList timeline;
    RecordingEditorRobot robotManager{timeline};
    RecordingCanvas canvas{timeline};
    RecordingContentManager content{timeline};
    AnsweringCamera camera;
    Window window;
    // The window lets go of the editor, not this pointer, which turns null by itself when the
    // editor is deleted.
    QPointer<EditorViewController> editor;
};

}  // namespace kuldar::test
