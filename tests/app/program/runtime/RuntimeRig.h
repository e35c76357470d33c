#pragma once

// Program runs on the real engine for tests: a delegate that records the reports, the programs'
// console in a list, the shipped transformer (or a fixture one), the audio player over recording
// doubles, a sensor store in a folder of its own and virtual time for the main queue. The
// JavaScript queues run on their own threads: tests wait for what they expect to be reported,
// never for a time.
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/program/runtime/JavaScriptController.h"
#include "app/program/runtime/JavaScriptNativeBridge.h"
#include "app/program/runtime/JavaScriptTransformer.h"
#include "app/program/runtime/SerialQueue.h"
#include "app/robot/JavaScriptControllerDelegate.h"
#include "tests/app/program/runtime/AudioTestDoubles.h"
#include "tests/support/SpinUntil.h"

#include <QColor>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
// Lists of texts as the tests read them, in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << "[" << list.join(QStringLiteral(" | ")).toStdString() << "]";
}
QT_END_NAMESPACE

namespace kuldar::test {

inline QString runtimeFixture(const char* name)
{
    return QStringLiteral(KQ_RUNTIME_FIXTURES "/") + QLatin1String(name);
}

struct ReportedError {
    QString message;
    std::int64_t code;
    std::int64_t line;
    std::int64_t column;
};

// The robot manager's side of a run, as the reports arrive on the main queue.
class RecordingDelegate : public JavaScriptControllerDelegate {
public:
    void jsControllerDidStartProgram(ProgramController*) override { reports.append(QStringLiteral("didStart")); }
    void jsControllerDoStopProgram(ProgramController*) override { reports.append(QStringLiteral("doStop")); }
    void jsControllerDidStopProgram(ProgramController*) override { reports.append(QStringLiteral("didStop")); }
    void jsControllerDidReceiveProgramError(ProgramController*, const QString& message, std::int64_t code,
                                            std::int64_t line, std::int64_t column) override
    {
        reports.append(QStringLiteral("error"));
        errors.push_back({message, code, line, column});
    }
    void jsControllerDidStartLoadingMatrixAnimations(ProgramController*, std::uint64_t frames) override
    {
        reports.append(QStringLiteral("frames %1").arg(frames));
    }
    void jsControllerDidWriteToConsole(ProgramController*, const ProgramConsoleLines& lines) override
    {
        consoleDeliveries.append(lines);
    }
    // The lines as "level: text".
    QStringList consoleLines() const
    {
        QStringList all;
        for (const ProgramConsoleLines& delivery : consoleDeliveries)
            for (const ProgramConsoleLine& line : delivery) all.append(line.level + QStringLiteral(": ") + line.text);
        return all;
    }
    void sendColorData(const RobotColorData& color) override
    {
        reports.append(QStringLiteral("color %1 %2 %3").arg(color.red).arg(color.green).arg(color.blue));
    }
    bool colorDetectionEnabled() const override { return colorDetection; }
    void setRobotMainLED(const QColor& color, bool isUserColor) override
    {
        reports.append(QStringLiteral("led %1 %2").arg(color.name(), isUserColor ? "user" : "program"));
    }

    QStringList reports;
    QList<ProgramConsoleLines> consoleDeliveries;
    std::vector<ReportedError> errors;
    bool colorDetection = false;
};

// What the programs of the test wrote to the console, from any JavaScript queue.
class Console {
public:
    Console()
    {
        JavaScriptNativeBridge::setConsoleSink([this](const QString& text) {
            const std::lock_guard lock(mutex_);
            lines_.append(text);
        });
    }
    ~Console() { JavaScriptNativeBridge::setConsoleSink({}); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    QStringList lines() const
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    bool contains(const QString& line) const { return lines().contains(line); }

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};

class RuntimeTest : public ::testing::Test {
protected:
    // On virtual time of its own, or on the main queue of a rig that installed one.
    explicit RuntimeTest(ManualQueue* mainQueue = nullptr)
        : queue(mainQueue ? *mainQueue : ownQueue), ownsQueue(!mainQueue)
    {
        MainQueue::install(&queue);
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        SensorStore::setDirectory(sensorFolder.path());
    }

    ~RuntimeTest() override
    {
        // Every thread of the test's runs ends before the main queue goes: their last tasks may
        // still queue work on it.
        controllers.clear();
        QThreadPool::globalInstance()->waitForDone();
        spinUntil([&] {
            queue.runUntilIdle();
            return SerialQueue::runningCount() == 0;
        });
        queue.runUntilIdle();
        SensorStore::closeThreadConnection();
        if (ownsQueue) MainQueue::install(nullptr);
    }

    // The shipped transformer, made once: loading its script is the slow part.
    static JavaScriptTransformer& shippedTransformer()
    {
        static JavaScriptTransformer transformer(QStringLiteral(KQ_SOURCE_RESOURCES "/vm/transformer.bundle.js"));
        return transformer;
    }

    JavaScriptController::Environment environment(const QString& canvasRuntime)
    {
        return {transformer, &player, canvasRuntime};
    }

    // A controller of the test, kept until the test ends.
    JavaScriptController& make(const QString& canvasRuntime = runtimeFixture("recording-canvas.js"),
                               std::shared_ptr<KuldarQuevToy> robot = nullptr)
    {
        controllers.push_back(JavaScriptController::make(std::move(robot), false, &delegate, environment(canvasRuntime)));
        return *controllers.back();
    }

    // Pumps the main queue until the condition holds.
    void waitFor(const std::function<bool()>& done)
    {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
    }
    void waitForConsole(const QString& line)
    {
        waitFor([&] { return console.contains(line); });
        ASSERT_TRUE(console.contains(line)) << "console: " << console.lines().join(" | ").toStdString();
    }
    void waitForReport(const QString& report)
    {
        waitFor([&] { return delegate.reports.contains(report); });
        ASSERT_TRUE(delegate.reports.contains(report)) << "reports: " << delegate.reports.join(", ").toStdString();
    }

    // Starts the program and waits until it reported itself loaded.
    void startLoaded(JavaScriptController& controller, const QString& code = QStringLiteral("var loadedProgram = 1;"))
    {
        controller.startProgram(code);
        waitForReport(QStringLiteral("didStart"));
    }

    // The console's lines of _Canvas calls (the recording runtime's), without the program's own.
    QStringList canvasCalls() const
    {
        QStringList calls;
        for (const QString& line : console.lines()) {
            if (!line.startsWith(QLatin1String("program:"))) calls.append(line);
        }
        return calls;
    }

    ManualQueue ownQueue;
    ManualQueue& queue;
    bool ownsQueue;
    QTemporaryDir sensorFolder;
    Console console;
    RecordingDelegate delegate;
    FakeClipPlayer* effects = new FakeClipPlayer;
    FakeSpeech* speech = new FakeSpeech;
    CanvasAudioPlayer player{std::unique_ptr<AudioClipPlayer>(effects), std::make_unique<FakeClipPlayer>(),
                             std::unique_ptr<SpeechSynthesizer>(speech)};
    JavaScriptTransformer* transformer = &shippedTransformer();
    std::vector<std::shared_ptr<JavaScriptController>> controllers;
};

}  // namespace kuldar::test
