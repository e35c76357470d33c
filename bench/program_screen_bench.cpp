// What a user waits for on a warm application, each case in the whole application started in a
// process of its own (a guest past the start-up screens, simulated robots, a Zuno connected):
//
// - BM_OpenProgram: a program (Blocks or Text) opened from My Programs until its canvas is ready
//   (the page reported the program loaded and the loading face is gone: Start can be pressed),
//   once the application has its editor page ready. Goal: at most 1 s. Then the program screen
//   closed back to the list until the list has drawn (a screen change: at most 300 ms). Done 20
//   times: "rss_*" is the application's resident memory before the first opening, with the
//   first program open, and after the first and the 20th closing (goal: the 20th within 10 MB of
//   the first; at most 300 MB with a program open).
// - BM_ChangeSection: the main sections and sub-sections changed in turn (Home, Activities,
//   My Programs, our programs) until the new screen has drawn ("first_paint_ms") and until nothing
//   more was drawn for a while ("settled_ms"). Goal: at most 300 ms.
// - BM_StartProgram: a program's Start pressed until the robot manager has it running and has
//   asked the robot for the sensor stream whose first packet starts it, the first Start of the
//   process against the later ones. Goal: the first as fast as the others. "*panel_ms" is Start
//   pressed until the live sensor panel is in place, which the first run builds after that.
//
// Times are the wall time on the shared machine; "*_cpu_ms" is the CPU time the application and
// the web engine's processes spent meanwhile, which a loaded machine disturbs less. Run under Xvfb
// for the figures a desktop sees; without a display the application draws offscreen.
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/RobotSensorRuns.h"
#include "app/shell/Application.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/shell/startup/MainWindow.h"
#include "bench/ApplicationProcess.h"
#include "bench/ProgramScreen.h"
#include "bench/TextProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;
using namespace kuldar::bench;

const char* const childFlag = "--program-screen-bench-child";
constexpr int reopenings = 20;
constexpr int starts = 6;

enum class Case { OpenBlocks = 0, OpenText = 1, Sections = 2, StartBlocks = 3, StartText = 4 };

// When a widget of the main window last drew, and when it first drew after `mark`.
class PaintWatch : public QObject {
public:
    PaintWatch() {
        clock_.start();
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Paint || !receiver->isWidgetType()) return false;
        if (!qobject_cast<MainWindow*>(static_cast<QWidget*>(receiver)->window())) return false;
        last_ = clock_.elapsed();
        if (first_ < 0) first_ = last_;
        return false;
    }
    // Starts a measure: milliseconds are counted from here.
    void mark() {
        clock_.restart();
        first_ = -1;
        last_ = -1;
    }
    qint64 sinceMark() const { return clock_.elapsed(); }
    qint64 firstPaint() const { return first_; }
    // Waits until nothing was drawn for `quiet` ms (at most `seconds`); returns the last drawing's time.
    qint64 settled(int quiet = 300, int seconds = 5) {
        waitUntil([&] { return last_ >= 0 && clock_.elapsed() - last_ >= quiet; }, seconds);
        return last_;
    }

private:
    QElapsedTimer clock_;
    qint64 first_ = -1;
    qint64 last_ = -1;
};

double engineAndAppCpuMs(const Usage& from) {
    const Usage now = usageNow();
    return (now.app - from.app + now.engine - from.engine) * 1000.0;
}

double median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void say(const QList<double>& figures) {
    QByteArray line = "figures";
    for (double figure : figures) line += ' ' + QByteArray::number(figure, 'f', 2);
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

QString sampleData(int type) {
    if (type == 2) return QStringLiteral(";") + textProgram(40);
    return QStringLiteral(R"({"blocks":{"languageVersion":0,"blocks":[{"type":"kq_on_start","x":40,"y":40,"inputs":{"DO":{"block":)"
                          R"({"type":"kq_roll","inputs":{"HEADING":{"shadow":{"type":"math_number","fields":{"NUM":0}}},)"
                          R"("SPEED":{"shadow":{"type":"math_number","fields":{"NUM":60}}},)"
                          R"("SECONDS":{"shadow":{"type":"math_number","fields":{"NUM":1}}}}}}}}]}})");
}

NavContainerViewController* navigation() { return findScreen<NavContainerViewController>(); }

// A robot connected and the main screens up, the editor page the application keeps loaded.
bool warmUp() {
    ConfigHelper::setfirstTimeOfFirstProgram(true);
    return waitUntil([] { return RobotManager::sharedInstance().isRobotConnected() && navigation(); }) &&
           waitUntil([] { return EditorPagePool::shared().isKeptPageLoaded(); });
}

MyProgramsViewController* showMyPrograms() {
    navigation()->jumpToSection(3, 11);
    waitUntil([] {
        auto* list = findScreen<MyProgramsViewController>();
        return list && list->isVisible();
    });
    idleFor(1000);
    return findScreen<MyProgramsViewController>();
}

// Opens and closes the program 20 times; says the opening's first, median and longest time, its
// median CPU, the closing's median time to its first drawing and to the end of its drawing and
// the longest, and the memory: before, with the first program open, after the first and the last
// closing.
int openAndClose(int type) {
    if (!warmUp()) return 1;
    MyProgramsViewController* list = showMyPrograms();
    if (!list) return 1;
    const double rssStart = residentMegabytes();
    double rssOpen = 0;
    double rssClosed = 0;
    QList<double> opens, openCpu, closes, closePaints;
    PaintWatch paints;
    for (int round = 0; round < reopenings; ++round) {
        const Usage before = usageAtStart();
        QElapsedTimer clock;
        clock.start();
        QPointer<CanvasContainerViewController> screen = openProgram(*list, QStringLiteral("Bench"), type, sampleData(type));
        if (!screen) return 1;
        opens << double(clock.elapsed());
        openCpu << engineAndAppCpuMs(before);
        idleFor(1000);
        if (round == 0) rssOpen = residentMegabytes();
        paints.mark();
        screen->closeButtonTapped();
        waitUntil([&] { return !screen && list->isVisible(); });
        closes << double(paints.settled());
        closePaints << double(paints.firstPaint());
        waitUntil([] { return EditorPagePool::shared().isKeptPageLoaded(); });
        idleFor(1000);
        if (round == 0) rssClosed = residentMegabytes();
    }
    const double rssEnd = residentMegabytes();
    say({opens.first(), median(opens.mid(1)), *std::max_element(opens.begin() + 1, opens.end()), median(openCpu.mid(1)),
         median(closePaints), median(closes), *std::max_element(closes.begin(), closes.end()), rssStart, rssOpen, rssClosed, rssEnd});
    return 0;
}

// Home, Activities, My Programs, our programs, three times round; says the first paint's and the
// settling's median and longest time, and the settling's median CPU.
int changeSections() {
    if (!warmUp()) return 1;
    NavContainerViewController* nav = navigation();
    const QList<std::pair<int, int>> sections{{1, 0}, {2, 8}, {3, 11}, {3, 12}};
    QList<double> firsts, settles, cpu;
    PaintWatch paints;
    for (int round = 0; round < 3; ++round) {
        for (const auto& [main, sub] : sections) {
            idleFor(1000);
            const Usage before = usageAtStart();
            paints.mark();
            nav->jumpToSection(main, sub);
            const qint64 settled = paints.settled();
            firsts << double(paints.firstPaint());
            settles << double(settled);
            cpu << engineAndAppCpuMs(before);
        }
    }
    say({median(firsts), *std::max_element(firsts.begin(), firsts.end()), median(settles), *std::max_element(settles.begin(), settles.end()),
         median(cpu)});
    return 0;
}

bool isRunning() { return RobotManager::sharedInstance().isProgramExecuting(); }

// When a Start asked the robot for its sensor stream: its last step, and the program begins at
// the stream's first packet.
class SensorStartStamp {
public:
    SensorStartStamp() : previous_(RobotSensorRuns::installed()) {
        RobotSensorRuns runs = previous_;
        runs.started = [this, started = previous_.started] {
            if (at_ < 0 && clock_.isValid()) at_ = clock_.elapsed();
            if (started) started();
        };
        RobotSensorRuns::install(runs);
    }
    ~SensorStartStamp() { RobotSensorRuns::install(previous_); }
    void start() {
        clock_.start();
        at_ = -1;
    }
    // Milliseconds from start() to the sensors' start; -1 before it.
    qint64 at() const { return at_; }

private:
    const RobotSensorRuns previous_;
    QElapsedTimer clock_;
    qint64 at_ = -1;
};

// Start pressed six times; says the first Start's time and CPU and the later ones' median.
int startProgram(int type) {
    if (!warmUp()) return 1;
    MyProgramsViewController* list = showMyPrograms();
    CanvasContainerViewController* screen = list ? openProgram(*list, QStringLiteral("Bench"), type, sampleData(type)) : nullptr;
    if (!screen) return 1;
    idleFor(1000);
    QList<double> times, cpu, panels;
    SensorStartStamp sensors;
    for (int round = 0; round < starts; ++round) {
        const Usage before = usageAtStart();
        QElapsedTimer clock;
        clock.start();
        sensors.start();
        screen->startButtonTapped();
        if (!waitUntil([&] { return isRunning() && sensors.at() >= 0; })) return 1;
        times << double(sensors.at());
        cpu << engineAndAppCpuMs(before);
        if (!waitUntil([&] { return screen->didAddLiveSensorContainer(); })) return 1;
        panels << double(clock.elapsed());
        idleFor(500);
        screen->stopProgram();
        waitUntil([&] { return !isRunning() && screen->startButtonTag() == 0 && screen->startButtonTakesClicks(); });
        idleFor(1000);
    }
    say({times.first(), cpu.first(), median(times.mid(1)), median(cpu.mid(1)), panels.first(), median(panels.mid(1))});
    return 0;
}

int runChild(QApplication& app, Case which) {
    int result = 1;
    return kuldar::runApplication(app, [&] {
        QTimer::singleShot(0, [&] {
            switch (which) {
            case Case::OpenBlocks: result = openAndClose(0); break;
            case Case::OpenText: result = openAndClose(2); break;
            case Case::Sections: result = changeSections(); break;
            case Case::StartBlocks: result = startProgram(0); break;
            case Case::StartText: result = startProgram(2); break;
            }
            if (result != 0) say({});
            QApplication::quit();
        });
    });
}

// The child's figures, named; false when it did not get through.
bool run(benchmark::State& state, Case which, const QStringList& names) {
    const QList<QByteArray> figures = runGuestChild({childFlag, QString::number(int(which))}, "figures").split(' ');
    if (figures.size() != names.size() + 1 || figures[0] != "figures") {
        state.SkipWithError("the application did not get through");
        return false;
    }
    for (int index = 0; index < names.size(); ++index) state.counters[names[index].toStdString()] = figures[index + 1].toDouble();
    return true;
}

void openCase(benchmark::State& state, Case which) {
    for (auto _ : state)
        run(state, which,
            {"open_first_ms", "open_ms", "open_max_ms", "open_cpu_ms", "close_first_paint_ms", "close_settled_ms", "close_settled_max_ms",
             "rss_start_mb", "rss_open_mb", "rss_after_1_mb", "rss_after_20_mb"});
}

void BM_OpenProgram_Blocks(benchmark::State& state) { openCase(state, Case::OpenBlocks); }
BENCHMARK(BM_OpenProgram_Blocks)->Iterations(1)->Unit(benchmark::kSecond);
void BM_OpenProgram_Text(benchmark::State& state) { openCase(state, Case::OpenText); }
BENCHMARK(BM_OpenProgram_Text)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ChangeSection(benchmark::State& state) {
    for (auto _ : state)
        run(state, Case::Sections, {"first_paint_ms", "first_paint_max_ms", "settled_ms", "settled_max_ms", "settled_cpu_ms"});
}
BENCHMARK(BM_ChangeSection)->Iterations(1)->Unit(benchmark::kSecond);

void startCase(benchmark::State& state, Case which) {
    for (auto _ : state) run(state, which, {"first_start_ms", "first_start_cpu_ms", "start_ms", "start_cpu_ms", "first_panel_ms", "panel_ms"});
}

void BM_StartProgram_Blocks(benchmark::State& state) { startCase(state, Case::StartBlocks); }
BENCHMARK(BM_StartProgram_Blocks)->Iterations(1)->Unit(benchmark::kSecond);
void BM_StartProgram_Text(benchmark::State& state) { startCase(state, Case::StartText); }
BENCHMARK(BM_StartProgram_Text)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return benchmarkMain(argc, argv, childFlag, [](const char* program, int which) {
        return runAsApplicationWithRobot(program, [which](QApplication& app) { return runChild(app, Case(which)); });
    });
}
