// The start of a Text program as the user feels it: from the run's controller being made and
// told startProgram to the program reporting itself loaded (_Canvas.load, then the report on the
// main queue), with a 1,000-line program on the shipped transformer and canvas runtime. The goal
// is at most 50 ms. The controller's engine and canvas runtime are set up while the program is
// transformed, as in the application, so both are inside the measure.
#include "app/platform/Resources.h"
#include "app/program/runtime/AudioClipPlayer.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/JavaScriptController.h"
#include "app/program/runtime/JavaScriptTransformer.h"
#include "app/program/runtime/SerialQueue.h"
#include "app/program/runtime/SpeechSynthesizer.h"
#include "app/robot/JavaScriptControllerDelegate.h"
#include "link/platform/ManualQueue.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using namespace kuldar;

class SilentClips : public AudioClipPlayer {
public:
    void play(const QString&, Finished) override {}
    void pause() override {}
    bool isPlaying() const override { return false; }
};

class SilentVoice : public SpeechSynthesizer {
public:
    bool canSpeak() const override { return false; }
    QList<SpeechVoice> voices() override { return {}; }
    bool isSpeaking() const override { return false; }
    void speak(const QString&, const std::optional<SpeechVoice>&, Ended) override {}
    void stop() override {}
};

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

// A Text program of 1,000 lines: lights, moves and waits in a loop of steps.
QString thousandLineProgram()
{
    QString program = QStringLiteral("async function startProgram() {\n");
    for (int line = 1; line < 999; ++line) {
        switch (line % 4) {
        case 0: program += QStringLiteral("  setMainLed({r: %1, g: 0, b: 255});\n").arg(line % 256); break;
        case 1: program += QStringLiteral("  await roll(%1, 60, 0.5);\n").arg(line % 360); break;
        case 2: program += QStringLiteral("  if (getLocation() !== null && getLocation().x > %1) { stopRoll(); }\n").arg(line); break;
        default: program += QStringLiteral("  await delay(0.1); // step %1\n").arg(line); break;
        }
    }
    return program + QStringLiteral("}\n");
}

void BM_TextProgramFromStartToLoaded(benchmark::State& state)
{
    ManualQueue queue;
    MainQueue::install(&queue);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    JavaScriptTransformer transformer(JavaScriptTransformer::defaultScriptPath());
    CanvasAudioPlayer player(std::make_unique<SilentClips>(), std::make_unique<SilentClips>(), std::make_unique<SilentVoice>());
    const JavaScriptController::Environment environment{&transformer, &player,
                                                        Resources::path(QStringLiteral("vm/canvas.bundle.js"))};
    const QString program = thousandLineProgram();
    for (auto _ : state) {
        LoadWatcher watcher;
        auto controller = JavaScriptController::make(nullptr, false, &watcher, environment);
        controller->startProgram(program);
        while (!watcher.loaded && watcher.error.isEmpty()) {
            queue.runUntilIdle();
            std::this_thread::yield();
        }
        state.PauseTiming();
        if (!watcher.error.isEmpty()) state.SkipWithError(watcher.error.toStdString().c_str());
        controller->stopProgram();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    while (SerialQueue::runningCount() > 0) {
        queue.runUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::this_thread::yield();
    }
    queue.runUntilIdle();
    MainQueue::install(nullptr);
}
BENCHMARK(BM_TextProgramFromStartToLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
