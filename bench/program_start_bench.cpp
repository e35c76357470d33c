// The start of a Text program as the user feels it: from the run's controller being made and
// told startProgram to the program reporting itself loaded (_Canvas.load, then the report on the
// main queue), with a 1,000-line program on the shipped transformer and canvas runtime. The goal
// is at most 50 ms. The controller's engine and canvas runtime are set up while the program is
// transformed, as in the application, so both are inside the measure.
//
// The second measure starts where the user does: the start pressed on the editor screen, whose
// page (our shipped editor page, in QtWebEngine offscreen) hands the program's code back, which
// the robot manager's stand-in runs in a new controller up to the same loaded report. Its goal is
// 50 ms as well.
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/AudioSession.h"
#include "app/platform/Resources.h"
#include "app/platform/Window.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/CameraPermissions.h"
#include "app/program/editor/EditorContentManager.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/program/editor/EditorRobotManager.h"
#include "app/program/editor/EditorViewController.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/JavaScriptController.h"
#include "app/program/runtime/JavaScriptTransformer.h"
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/SerialQueue.h"
#include "app/robot/JavaScriptControllerDelegate.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "bench/SilentAudio.h"
#include "bench/TextProgram.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace kuldar;

using bench::SilentClips;
using bench::SilentVoice;

class LoadWatcher : public JavaScriptControllerDelegate {
public:
    void jsControllerDidStartProgram(ProgramController*) override { loaded = true; }
    void jsControllerDoStopProgram(ProgramController*) override {}
    void jsControllerDidStopProgram(ProgramController*) override {}
    void jsControllerDidReceiveProgramError(ProgramController*, const QString& message, std::int64_t, std::int64_t,
                                            std::int64_t) override
    {
        error = message;
    }
    void jsControllerDidStartLoadingMatrixAnimations(ProgramController*, std::uint64_t) override {}
    void sendColorData(const RobotColorData&) override {}
    bool colorDetectionEnabled() const override { return false; }
    void setRobotMainLED(const QColor&, bool) override {}

    bool loaded = false;
    QString error;
};

// The first start of a process against the later ones (a case is one run of 20 starts):
// "first_start_ms", and the mean and the longest of the others ("later_start_ms",
// "longest_later_start_ms"). The goal is a first start as quick as the later ones.
class StartTimes {
public:
    void begin() { clock_.start(); }
    void end() { times_.push_back(double(clock_.nsecsElapsed()) / 1e6); }
    void report(benchmark::State& state) const
    {
        if (times_.empty()) return;
        state.counters["first_start_ms"] = times_.front();
        if (times_.size() < 2) return;
        double sum = 0;
        double longest = 0;
        for (std::size_t i = 1; i < times_.size(); ++i) {
            sum += times_[i];
            longest = std::max(longest, times_[i]);
        }
        state.counters["later_start_ms"] = sum / double(times_.size() - 1);
        state.counters["longest_later_start_ms"] = longest;
    }

private:
    QElapsedTimer clock_;
    std::vector<double> times_;
};

// What the application does while idle before a first Start: the transformer and the canvas
// runtime warmed up.
void prepareAsTheApplicationDoes(JavaScriptTransformer& transformer)
{
    transformer.warmUp();
    JavaScriptRun::warmUp(Resources::path(QStringLiteral("vm/canvas.bundle.js")));
    QThreadPool::globalInstance()->waitForDone();
}

// A Text program of 1,000 lines.
QString thousandLineProgram() { return bench::textProgram(1000); }

// Lets every program queue's thread end, then the main queue go.
void endQueues(ManualQueue& queue)
{
    while (SerialQueue::runningCount() > 0) {
        queue.runUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::this_thread::yield();
    }
    queue.runUntilIdle();
    MainQueue::install(nullptr);
}

void BM_TextProgramFromStartToLoaded(benchmark::State& state)
{
    ManualQueue queue;
    MainQueue::install(&queue);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    JavaScriptTransformer transformer(JavaScriptTransformer::defaultScriptPath());
    prepareAsTheApplicationDoes(transformer);
    CanvasAudioPlayer player(std::make_unique<SilentClips>(), std::make_unique<SilentClips>(), std::make_unique<SilentVoice>());
    const JavaScriptController::Environment environment{&transformer, &player,
                                                        Resources::path(QStringLiteral("vm/canvas.bundle.js"))};
    const QString program = thousandLineProgram();
    StartTimes times;
    for (auto _ : state) {
        LoadWatcher watcher;
        times.begin();
        auto controller = JavaScriptController::make(nullptr, false, &watcher, environment);
        controller->startProgram(program);
        while (!watcher.loaded && watcher.error.isEmpty()) {
            queue.runUntilIdle();
            std::this_thread::yield();
        }
        times.end();
        state.PauseTiming();
        if (!watcher.error.isEmpty()) state.SkipWithError(watcher.error.toStdString().c_str());
        controller->stopProgram();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state);
    endQueues(queue);
}
BENCHMARK(BM_TextProgramFromStartToLoaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The robot manager as far as a start goes: each code handed over runs in a new controller.
class RunningRobotManager : public EditorRobotManager {
public:
    RunningRobotManager(const JavaScriptController::Environment& environment, LoadWatcher& watcher)
        : environment_(environment), watcher_(watcher) {}
    void initializeRobotHeadingForProgram() override {}
    void runProgram(const QString& code) override {
        controller = JavaScriptController::make(nullptr, false, &watcher_, environment_);
        controller->startProgram(code);
    }
    void stopProgram() override {}
    bool isRobotConnected() const override { return true; }
    int robotType() const override { return 0; }
    void setSensorDelegate(RobotSensorDelegate*) override {}
    void clearSensorDelegate(RobotSensorDelegate*) override {}

    std::shared_ptr<JavaScriptController> controller;

private:
    JavaScriptController::Environment environment_;
    LoadWatcher& watcher_;
};

class NoContent : public EditorContentManager {
public:
    std::optional<Error> canvasDidUpdateProgramFile(const ProgramFileModelPtr&) override { return std::nullopt; }
    void resolvePendingUploads() override {}
    bool isTutorialProgram(const ProgramModel&) const override { return false; }
};

class NoCamera : public CameraPermissions {
public:
    void hasCameraPermissions(Completion completion) override { completion(QStringLiteral("none")); }
    bool openApplicationSettings() override { return false; }
};

// Runs the page and the main queue until `done`.
void spin(ManualQueue& queue, const std::function<bool()>& done) {
    while (!done()) {
        QApplication::processEvents();
        queue.runUntilIdle();
        std::this_thread::yield();
    }
}

void BM_TextProgramFromStartPressToLoaded(benchmark::State& state)
{
    ManualQueue queue;
    MainQueue::install(&queue);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    JavaScriptTransformer transformer(JavaScriptTransformer::defaultScriptPath());
    prepareAsTheApplicationDoes(transformer);
    CanvasAudioPlayer player(std::make_unique<SilentClips>(), std::make_unique<SilentClips>(), std::make_unique<SilentVoice>());
    const JavaScriptController::Environment environment{&transformer, &player,
                                                        Resources::path(QStringLiteral("vm/canvas.bundle.js"))};
    LoadWatcher watcher;
    RunningRobotManager robot(environment, watcher);
    NoContent content;
    AnalyticsManager analytics(nullptr);
    ConfigManager configuration;
    NoCamera camera;
    {
        Window window;
        auto* editor = new EditorViewController(EditorScreenServices{
            &robot, &content, &analytics, &AudioSession::sharedInstance(), &camera,
            EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        window.resize(1024, 768);
        window.setRootViewController(editor);
        window.show();
        ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Steps"), 2, false);
        program->programFile()->setData(thousandLineProgram());
        editor->setProgram(program);
        editor->initializeCanvas();
        spin(queue, [&] { return editor->isInitialized(); });
        StartTimes times;
        for (auto _ : state) {
            watcher.loaded = false;
            times.begin();
            editor->startProgram();
            spin(queue, [&] { return watcher.loaded || !watcher.error.isEmpty(); });
            times.end();
            state.PauseTiming();
            if (!watcher.error.isEmpty()) state.SkipWithError(watcher.error.toStdString().c_str());
            robot.controller->stopProgram();
            robot.controller.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
        times.report(state);
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    endQueues(queue);
}
BENCHMARK(BM_TextProgramFromStartPressToLoaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Opening a program as the user does from the program list: the editor screen is made for it and
// shown, and is ready once its page has loaded and taken the editor's set-up. With a fresh page
// each time (as before pages were kept: the engine itself is up after the first), and with the
// page the application keeps (made while it was idle, given back by the previous editor and
// loaded afresh before the next program is opened).
void BM_ProgramFromOpenToEditorReady(benchmark::State& state)
{
    const bool keptPage = state.range(0) != 0;
    ManualQueue queue;
    MainQueue::install(&queue);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    CanvasAudioPlayer player(std::make_unique<SilentClips>(), std::make_unique<SilentClips>(), std::make_unique<SilentVoice>());
    const JavaScriptController::Environment environment{nullptr, &player, QString()};
    LoadWatcher watcher;
    RunningRobotManager robot(environment, watcher);
    NoContent content;
    AnalyticsManager analytics(nullptr);
    ConfigManager configuration;
    NoCamera camera;
    EditorPagePool& pool = EditorPagePool::shared();
    if (keptPage) pool.prepare();
    {
        Window window;
        window.resize(1024, 768);
        window.show();
        for (auto _ : state) {
            state.PauseTiming();
            if (keptPage) spin(queue, [&] { return pool.isKeptPageLoaded(); });
            state.ResumeTiming();
            auto* editor = new EditorViewController(EditorScreenServices{
                &robot, &content, &analytics, &AudioSession::sharedInstance(), &camera,
                EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
            window.setRootViewController(editor);
            ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Steps"), 2, false);
            program->programFile()->setData(thousandLineProgram());
            editor->setProgram(program);
            editor->initializeCanvas();
            spin(queue, [&] { return editor->isInitialized(); });
            state.PauseTiming();
            window.setRootViewController(nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
    }
    pool.clear();
    endQueues(queue);
}
BENCHMARK(BM_ProgramFromOpenToEditorReady)->Arg(0)->Arg(1)->ArgName("kept_page")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    // The editor page runs offscreen, without the GPU, and as root without the engine's sandbox.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    kuldar::HeapTuning::apply();  // as the application does
    kuldar::WebView::composeInSoftware();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
