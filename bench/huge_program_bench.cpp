// A huge program opened and saved in our editor page (QtWebEngine offscreen), as the window
// feels it: the time from Editor.loadProgram to the page's programLoaded, the time from a change
// to the page's saveProgram, the longest the main thread went without running its event loop
// meanwhile (the counter "longest_stall_ms"; the goal is 200 ms at most), and the longest the page
// took to answer a script ("longest_page_stall_ms": the page's own process held up); the longest
// opening alone is "longest_open_ms". A large Blocks program is shown once the stacks in view are
// drawn; the others are kept as data, drawn only when the view comes near them, and built in a
// workspace the page never draws, from which its code is made: "longest_whole_ms" is until every
// stack is read so (the page's whole(): saving and running then take in all of it), not until
// every block is drawn, which this bench never asks for. It is not in the time of an iteration,
// but each iteration waits for it, so that the next opens over a whole program.
// Blocks: 10,000
// blocks in 100 functions of 100; Text: 10,000 lines; Draw: a path of 100,000 points in 100 strokes.
#include "app/analytics/AnalyticsManager.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/Resources.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/AppBridge.h"
#include "app/program/editor/EditorBridge.h"
#include "app/program/editor/EditorBridgeServices.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "bench/SilentAudio.h"
#include "bench/TextProgram.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include <unistd.h>

namespace {

using namespace kuldar;

using bench::SilentClips;
using bench::SilentVoice;

class Owner : public AppBridge {
public:
    void programLoaded() override { loaded = true; }
    void programLoadError(qint64 code) override { error = code; }
    void saveProgram(const std::shared_ptr<ProgramFileModel>& file) override { saved = file; }
    void onRequestedCode(const QString&) override {}
    void openURL(const QUrl&, const QString&) override {}
    void setToolbarEnabled(bool) override {}
    bool isSnippetBridge() const override { return false; }

    bool loaded = false;
    qint64 error = 0;
    std::shared_ptr<ProgramFileModel> saved;
};

QJsonObject numberShadow(double value)
{
    return {{"shadow", QJsonObject{{"type", "math_number"}, {"fields", QJsonObject{{"NUM", value}}}}}};
}

// 100 functions of 100 blocks each: a chain of rolls, lights and waits under each definition.
QString tenThousandBlocks()
{
    QJsonArray tops;
    for (int function = 0; function < 100; ++function) {
        QJsonObject next;
        for (int step = 98; step >= 0; --step) {
            QJsonObject block;
            switch (step % 3) {
            case 0: block = {{"type", "kq_main_led"}, {"fields", QJsonObject{{"COLOR", "#e94952"}}}}; break;
            case 1:
                block = {{"type", "kq_roll"},
                         {"inputs", QJsonObject{{"HEADING", numberShadow(step)}, {"SPEED", numberShadow(60)}, {"SECONDS", numberShadow(0.5)}}}};
                break;
            default: block = {{"type", "kq_delay"}, {"inputs", QJsonObject{{"SECONDS", numberShadow(0.1)}}}}; break;
            }
            if (!next.isEmpty()) block.insert("next", QJsonObject{{"block", next}});
            next = block;
        }
        tops.append(QJsonObject{{"type", "procedures_defnoreturn"}, {"x", 40}, {"y", 40 + function * 3000},
                                {"fields", QJsonObject{{"NAME", QStringLiteral("part%1").arg(function)}}},
                                {"inputs", QJsonObject{{"STACK", QJsonObject{{"block", next}}}}}});
    }
    const QJsonObject state{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", tops}}}};
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

// A Text program's data is its code after the ';' that marks it.
QString tenThousandLines() { return QStringLiteral(";") + bench::textProgram(10000); }

QString hundredThousandPoints()
{
    QJsonArray strokes;
    for (int stroke = 0; stroke < 100; ++stroke) {
        QJsonArray points;
        for (int point = 0; point < 1000; ++point)
            points.append(QJsonArray{10 + 8 * std::sin(point / 50.0 + stroke), 10 + 8 * std::cos(point / 37.0)});
        strokes.append(QJsonObject{{"color", "#00aeef"}, {"points", points}});
    }
    const QJsonObject path{{"version", 1}, {"speed", 120}, {"strokes", strokes}};
    return QString::fromUtf8(QJsonDocument(path).toJson(QJsonDocument::Compact));
}

// The longest gap between two turns of the event loop while it is watched.
class StallWatch {
public:
    StallWatch()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.restart());
        });
        clock_.start();
        timer_.start();
    }
    qint64 longest() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// The longest the page took to answer a script while it is watched: how long the page itself
// (its own process) went without taking input or drawing.
class PageWatch {
public:
    explicit PageWatch(WebView& view) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, &view] {
            if (waiting_) return;
            waiting_ = true;
            sent_.start();
            view.evaluateJavaScript(QString(), [this, alive = alive_](const std::optional<Error>&) {
                if (!*alive) return;
                longest_ = std::max(longest_, sent_.elapsed());
                waiting_ = false;
            });
        });
        timer_.start();
    }
    ~PageWatch() { *alive_ = false; }
    qint64 longest() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer sent_;
    bool waiting_ = false;
    qint64 longest_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void spin(ManualQueue& queue, const std::function<bool()>& done)
{
    while (!done()) {
        QApplication::processEvents();
        queue.runUntilIdle();
        std::this_thread::yield();
    }
}

// Whether the page has built all of the program it opened (a canvas that builds a large program
// after showing it says so with whole()); the script throws while it has not.
bool wholeProgram(WebView& view, ManualQueue& queue)
{
    std::optional<bool> whole;
    view.evaluateJavaScript(QStringLiteral("if (!Object.keys(Page.canvases).every(function (name) {"
                                           "  var canvas = Page.canvases[name]; return !canvas.whole || !canvas.whole(); }))"
                                           "  throw new Error('still building');"),
                            [&whole](const std::optional<Error>& error) { whole = !error.has_value(); });
    spin(queue, [&] { return whole.has_value(); });
    return *whole;
}

void openAndSave(benchmark::State& state, int programType, const QString& data)
{
    ManualQueue queue;
    MainQueue::install(&queue);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    CanvasAudioPlayer player(std::make_unique<SilentClips>(), std::make_unique<SilentClips>(), std::make_unique<SilentVoice>());
    AnalyticsManager analytics(nullptr);
    ConfigManager configuration;
    auto owner = std::make_shared<Owner>();
    QWidget container;
    container.resize(1024, 768);
    container.show();
    int ready = 0;
    {
        EditorBridge bridge(owner, false, false, &container, [&] { ++ready; },
                            EditorBridgeServices{nullptr, &player, &analytics, &configuration});
        spin(queue, [&] { return ready > 0; });
        auto file = ProgramFileModel::initWithType(programType);
        file->setName(QStringLiteral("Huge"));
        file->setData(data);
        qint64 stall = 0;
        qint64 pageStall = 0;
        qint64 opening = 0;
        qint64 whole = 0;
        for (auto _ : state) {
            StallWatch watch;
            PageWatch page(*bridge.webView());
            owner->loaded = false;
            owner->saved.reset();
            QElapsedTimer clock;
            clock.start();
            bridge.loadProgram(*file, false);
            spin(queue, [&] { return owner->loaded || owner->error != 0; });
            opening = std::max(opening, clock.elapsed());
            bridge.webView()->evaluateJavaScript(QStringLiteral("Page.changed(); Page.flush();"));
            spin(queue, [&] { return owner->saved != nullptr || owner->error != 0; });
            state.PauseTiming();
            while (owner->error == 0 && !wholeProgram(*bridge.webView(), queue)) {}
            whole = std::max(whole, clock.elapsed());
            stall = std::max(stall, watch.longest());
            pageStall = std::max(pageStall, page.longest());
            state.ResumeTiming();
            if (owner->error != 0) state.SkipWithError("the page refused the program");
        }
        state.counters["longest_stall_ms"] = static_cast<double>(stall);
        state.counters["longest_page_stall_ms"] = static_cast<double>(pageStall);
        state.counters["longest_open_ms"] = static_cast<double>(opening);
        state.counters["longest_whole_ms"] = static_cast<double>(whole);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainQueue::install(nullptr);
}

void BM_OpenAndSaveTenThousandBlocks(benchmark::State& state) { openAndSave(state, 0, tenThousandBlocks()); }
BENCHMARK(BM_OpenAndSaveTenThousandBlocks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenAndSaveTenThousandLineText(benchmark::State& state) { openAndSave(state, 2, tenThousandLines()); }
BENCHMARK(BM_OpenAndSaveTenThousandLineText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenAndSaveHundredThousandPointPath(benchmark::State& state) { openAndSave(state, 1, hundredThousandPoints()); }
BENCHMARK(BM_OpenAndSaveHundredThousandPointPath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
