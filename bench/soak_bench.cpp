// A lesson's worth of use and idleness in the whole application, in a process of its own (a guest
// past the start-up screens, simulated robots, a Zuno connected): each canvas (Blocks, Draw, Text)
// opened from My Programs and its program run 20 times (started, left running a moment, stopped),
// then the last program screen left open and idle for ten minutes of real time, then closed back to
// My Programs and left idle for another ten. What it counts, once the application has ended:
//
// - "crash_records": the crash records the application left in its state folder (goal: none);
//   "exited_normally" 1 when it ended by its own quit, 0 when it died or had to be killed;
// - "runs": the program runs that started and stopped (goal: 60);
// - "app_open" and "app_left": the application's share of one core over each idle stretch, and
//   "app_end" over its last minute (goal: under 0.01); "load_start" and "load_end" the machine's
//   load average over one minute, for the figures' context.
//
// Engine timers that fire minutes after a run (the JavaScript engine's collections) are what the
// long idle stretches are for. `soak_bench --check` is the short form: two runs of each canvas and
// a few seconds of each idle stretch; it says its figures and exits non-zero when the application
// left a crash record, did not end by its own quit, or did not get through its runs. It is run as
// a test, under the address sanitizer too. Run under Xvfb for a desktop's figures; without a
// display the application draws offscreen.
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/robot/RobotManager.h"
#include "app/shell/Application.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "bench/ApplicationProcess.h"
#include "bench/ProgramScreen.h"
#include "bench/TextProgram.h"

#include <QApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;
using namespace kuldar::bench;

const char* const childFlag = "--soak-bench-child";

// How much of each: the full soak and its short form.
struct Length {
    int runsPerCanvas;
    int idleOpenSeconds;
    int idleLeftSeconds;
};
constexpr Length fullSoak{20, 600, 600};
constexpr Length shortSoak{2, 5, 5};

double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

void say(const QByteArray& what, double figure) {
    std::printf("soak %s %.4f\n", what.constData(), figure);
    std::fflush(stdout);
}

// A short program of each canvas: it lights, moves and waits, ending by itself after some seconds
// when nobody stops it first.
QString programData(int type) {
    if (type == 2) return QStringLiteral(";") + textProgram(12);
    if (type == 1)
        return QStringLiteral(R"({"version":1,"speed":120,"strokes":[{"color":"#e94952","points":[[2,5],[2,3],[4,3]]},)"
                              R"({"color":"#7ac143","points":[[6,3],[6,5]]}]})");
    return QStringLiteral(R"({"blocks":{"languageVersion":0,"blocks":[{"type":"kq_on_start","x":40,"y":40,"inputs":{"DO":{"block":)"
                          R"({"type":"kq_roll","inputs":{"HEADING":{"shadow":{"type":"math_number","fields":{"NUM":0}}},)"
                          R"("SPEED":{"shadow":{"type":"math_number","fields":{"NUM":60}}},)"
                          R"("SECONDS":{"shadow":{"type":"math_number","fields":{"NUM":2}}}}}}}}]}})");
}

bool isRunning() { return RobotManager::sharedInstance().isProgramExecuting(); }

// The My Programs screen shown, found anew each time: the navigation may have made another.
MyProgramsViewController* shownMyPrograms() {
    MyProgramsViewController* list = nullptr;
    waitUntil([&] {
        list = findScreen<MyProgramsViewController>();
        return list && list->isVisible();
    });
    return list && list->isVisible() ? list : nullptr;
}

bool showMyPrograms() {
    ConfigHelper::setfirstTimeOfFirstProgram(true);
    if (!waitUntil([] { return RobotManager::sharedInstance().isRobotConnected() && findScreen<NavContainerViewController>(); }))
        return false;
    if (!waitUntil([] { return EditorPagePool::shared().isKeptPageLoaded(); })) return false;
    findScreen<NavContainerViewController>()->jumpToSection(3, 11);  // Programs, My Programs
    return shownMyPrograms();
}

// The program screen closed back to My Programs, the editor page kept loaded again.
bool closeProgram(QPointer<CanvasContainerViewController>& screen) {
    screen->closeButtonTapped();
    waitUntil([&] { return !screen; });
    return !screen && shownMyPrograms() && waitUntil([] { return EditorPagePool::shared().isKeptPageLoaded(); });
}

// Started, left running a moment, stopped, until the screen takes a start again.
bool runOnce(CanvasContainerViewController& screen) {
    screen.startButtonTapped();
    if (!waitUntil([] { return isRunning(); })) return false;
    idleFor(1000);
    if (isRunning()) screen.stopProgram();
    return waitUntil([&] { return !isRunning() && screen.startButtonTag() == 0 && screen.startButtonTakesClicks(); });
}

// The event loop left to itself for `seconds`: no polling of ours to count in the application's
// share.
void idleQuietly(int seconds) {
    if (seconds <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    loop.exec();
}

// Idle for `seconds`; says the application's share of a core over all of it and over its last
// minute (or all of it when shorter).
void idleAndSay(const QByteArray& what, int seconds) {
    const int lastStretch = std::min(seconds, 60);
    const Usage start = usageNow();
    idleQuietly(seconds - lastStretch);
    const Usage last = usageNow();
    idleQuietly(lastStretch);
    const Usage end = usageNow();
    say(what, (end.app - start.app) / seconds);
    say(what + "_last_minute", (end.app - last.app) / lastStretch);
}

int soak(const Length& length) {
    say("load_start", loadAverage());
    if (!showMyPrograms()) return 1;
    QPointer<CanvasContainerViewController> screen;
    int runs = 0;
    for (const int type : {0, 1, 2}) {
        if (screen && !closeProgram(screen)) break;
        MyProgramsViewController* list = shownMyPrograms();
        screen = list ? openProgram(*list, QStringLiteral("Soak"), type, programData(type)) : nullptr;
        if (!screen) break;
        idleFor(1000);
        for (int run = 0; run < length.runsPerCanvas && screen && runOnce(*screen); ++run) ++runs;
    }
    say("runs", runs);
    if (!screen) return 1;
    idleAndSay("app_open", length.idleOpenSeconds);
    if (!closeProgram(screen)) return 1;
    idleAndSay("app_left", length.idleLeftSeconds);
    say("load_end", loadAverage());
    return 0;
}

int runChild(QApplication& app, const Length& length) {
    return kuldar::runApplication(app, [&] {
        QTimer::singleShot(0, [&] {
            soak(length);
            QApplication::quit();
        });
    });
}

// What the soak said and left behind.
struct Outcome {
    QHash<QByteArray, double> figures;
    int crashRecords = 0;
    // What the records say, for a failed check's output.
    QByteArray recordTexts;
    bool exitedNormally = false;
};

Outcome soakInChild(bool full) {
    const Length& length = full ? fullSoak : shortSoak;
    QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(guestEnvironment(home));
    if (qEnvironmentVariableIsSet("KQ_BENCH_CHILD_STDERR")) child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {childFlag, QString::number(int(full))});
    // The runs, the idle stretches and time enough for a loaded machine's start and ends.
    const int seconds = length.runsPerCanvas * 3 * 20 + length.idleOpenSeconds + length.idleLeftSeconds + 300;
    Outcome outcome;
    if (!child.waitForFinished(seconds * 1000)) {
        child.kill();
        child.waitForFinished();
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 3 && words[0] == "soak") outcome.figures[words[1]] = words[2].toDouble();
    }
    outcome.exitedNormally = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    QDirIterator records(home.path(), {QStringLiteral("crash-*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (records.hasNext()) {
        QFile record(records.next());
        if (record.open(QIODevice::ReadOnly)) outcome.recordTexts += record.readAll() + '\n';
        ++outcome.crashRecords;
    }
    return outcome;
}

void report(benchmark::State& state, bool full) {
    for (auto _ : state) {
        const Outcome outcome = soakInChild(full);
        for (auto it = outcome.figures.begin(); it != outcome.figures.end(); ++it) state.counters[it.key().toStdString()] = it.value();
        state.counters["crash_records"] = outcome.crashRecords;
        state.counters["exited_normally"] = outcome.exitedNormally;
        // The records themselves go with the figures: the application's folder goes with it.
        std::fputs(outcome.recordTexts.constData(), stderr);
    }
}

void BM_Soak(benchmark::State& state) { report(state, true); }
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);
void BM_SoakShort(benchmark::State& state) { report(state, false); }
BENCHMARK(BM_SoakShort)->Iterations(1)->Unit(benchmark::kSecond);

// The short form as a check.
int check() {
    const Outcome outcome = soakInChild(false);
    for (auto it = outcome.figures.begin(); it != outcome.figures.end(); ++it) std::printf("%s %.4f\n", it.key().constData(), it.value());
    std::printf("crash_records %d\nexited_normally %d\n%s", outcome.crashRecords, int(outcome.exitedNormally),
                outcome.recordTexts.constData());
    const bool allRuns = outcome.figures.value("runs") == shortSoak.runsPerCanvas * 3;
    return outcome.crashRecords == 0 && outcome.exitedNormally && allRuns ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        QCoreApplication app(argc, argv);
        return check();
    }
    return benchmarkMain(argc, argv, childFlag, [](const char* program, int full) {
        return runAsApplicationWithRobot(program, [full](QApplication& app) { return runChild(app, full ? fullSoak : shortSoak); });
    });
}
