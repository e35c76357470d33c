// What the application costs while a user looks and does nothing: the whole application started
// in a process of its own (a guest past the start-up screens, simulated robots, a Zuno
// connected), left to settle, then watched for a while. The counters are shares of one core:
// "app" is the application's process (every thread), "renderer" the web engine's page processes,
// "engine" every process the web engine started (renderers included); "app_rss_mb" the
// application's resident memory at the end. Goals: the main screen
// with a robot, and a program screen open (Blocks, Text or Draw), at most 0.005 of a core for the
// application and 0.005 for the renderer. A new user's first screen (the terms' popup over the
// landing screen, no robot) is watched as well. Run under Xvfb for the figures a desktop sees; without a
// display the application draws offscreen.
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/program/editor/EditorViewController.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/robot/RobotManager.h"
#include "app/shell/Application.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"
#include "bench/ApplicationProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace {

using namespace kuldar::bench;

const char* const childFlag = "--idle-bench-child";
// Seconds left to settle once the screen is up, and seconds watched.
// KQ_IDLE_SETTLE (seconds) waits longer, to tell a cost that fades from one that stays.
const int settleSeconds = qEnvironmentVariableIntValue("KQ_IDLE_SETTLE") > 0 ? qEnvironmentVariableIntValue("KQ_IDLE_SETTLE") : 5;
constexpr int watchSeconds = 15;

enum class Screen { Main = 0, ProgramsList = 1, BlocksProgram = 2, TextProgram = 3, DrawProgram = 4, NewUserFirstScreen = 5 };

// Counts the main thread's events by kind and receiver while it is installed.
class WakeCounter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const char* kind = nullptr;
        switch (event->type()) {
        case QEvent::Timer: kind = "timer"; break;
        case QEvent::Paint: kind = "paint"; break;
        case QEvent::UpdateRequest: kind = "update"; break;
        case QEvent::MetaCall: kind = "queued call"; break;
        default: kind = "other"; break;
        }
        QString name = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty()) name += QLatin1Char('/') + receiver->objectName();
        if (event->type() == QEvent::Timer) name += QStringLiteral(" #%1").arg(static_cast<QTimerEvent*>(event)->timerId());
        ++counts_[QStringLiteral("%1 %2").arg(QLatin1String(kind), name)];
        return false;
    }
    void write(const QString& path) const {
        QList<std::pair<int, QString>> sorted;
        for (auto it = counts_.begin(); it != counts_.end(); ++it) sorted.append({it.value(), it.key()});
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        for (const auto& [count, name] : sorted) file.write(QStringLiteral("%1 %2\n").arg(count, 7).arg(name).toUtf8());
        file.write("--\n");
    }

private:
    QHash<QString, int> counts_;
};

QString sampleData(Screen screen) {
    if (screen == Screen::DrawProgram) return QString();
    if (screen == Screen::TextProgram)
        return QStringLiteral(";async function startProgram() {\n  setMainLed({r: 0, g: 0, b: 255});\n  await roll(0, 60, 1);\n}\n");
    return QStringLiteral(R"({"blocks":{"languageVersion":0,"blocks":[{"type":"kq_roll","x":40,"y":40,)"
                          R"("inputs":{"HEADING":{"shadow":{"type":"math_number","fields":{"NUM":0}}},)"
                          R"("SPEED":{"shadow":{"type":"math_number","fields":{"NUM":60}}},)"
                          R"("SECONDS":{"shadow":{"type":"math_number","fields":{"NUM":1}}}}}]}})");
}

// The application, a Zuno connected, the screen opened; reports its usage once watched, then quits.
int runChild(QApplication& app, Screen screen) {
    QTimer poll;
    QElapsedTimer clock;
    Usage start;
    WakeCounter wakes;
    const QString why = qEnvironmentVariable("KQ_IDLE_BENCH_WHY");
    enum { Connecting, Opening, Settling, Watching } phase = Connecting;
    return kuldar::runApplication(app, [&] {
        QObject::connect(&poll, &QTimer::timeout, [&] {
            switch (phase) {
            case Connecting: {
                if (screen == Screen::NewUserFirstScreen) {
                    auto* terms = findScreen<kuldar::PopupViewControllerLegalAcceptance>();
                    if (!terms || !terms->isVisible()) return;
                    phase = Opening;
                    return;
                }
                if (!kuldar::RobotManager::sharedInstance().isRobotConnected()) return;
                if (screen != Screen::Main) {
                    auto* nav = findScreen<kuldar::NavContainerViewController>();
                    if (!nav) return;
                    nav->jumpToSection(3, 11);  // Programs, My Programs
                }
                phase = Opening;
                return;
            }
            case Opening:
                if (screen == Screen::BlocksProgram || screen == Screen::TextProgram || screen == Screen::DrawProgram) {
                    auto* list = findScreen<kuldar::MyProgramsViewController>();
                    if (!list || !list->isVisible()) return;
                    // Opened as a user opens a program once the application has made its kept
                    // page: the screen takes that page, and no second one loads while watched.
                    if (!findScreen<kuldar::EditorViewController>() && !kuldar::EditorPagePool::shared().isKeptPageLoaded()) return;
                    if (!findScreen<kuldar::EditorViewController>()) {
                        const int type = screen == Screen::TextProgram ? 2 : screen == Screen::DrawProgram ? 1 : 0;
                        auto opened = kuldar::ProgramModel::initWithTitle(QStringLiteral("Idle"), type, false);
                        opened->programFile()->setData(sampleData(screen));
                        list->performSegue(QStringLiteral("Canvas"), QVariant::fromValue(opened));
                    }
                    auto* editor = findScreen<kuldar::EditorViewController>();
                    if (!editor || !editor->isInitialized()) return;
                }
                clock.start();
                phase = Settling;
                return;
            case Settling:
                if (clock.elapsed() < settleSeconds * 1000) return;
                start = usageAtStart();
                clock.start();
                phase = Watching;
                // Watching by a timer of its own would be one more wake-up: the poll stops here.
                poll.stop();
                if (!why.isEmpty()) app.installEventFilter(&wakes);
                QTimer::singleShot(watchSeconds * 1000, [&] {
                    const Usage end = usageNow();
                    const double seconds = double(clock.elapsed()) / 1000.0;
                    std::printf("usage %f %f %f %f\n", (end.app - start.app) / seconds, (end.renderer - start.renderer) / seconds,
                                (end.engine - start.engine) / seconds, residentMegabytes());
                    std::fflush(stdout);
                    if (!why.isEmpty()) {
                        app.removeEventFilter(&wakes);
                        wakes.write(why);
                    }
                    QApplication::quit();
                });
                return;
            case Watching: return;
            }
        });
        poll.start(50);
    });
}

void watch(benchmark::State& state, Screen screen) {
    for (auto _ : state) {
        const QByteArray said = runGuestChild({childFlag, QString::number(int(screen))}, "usage", 120, screen != Screen::NewUserFirstScreen);
        const QList<QByteArray> figures = said.trimmed().split(' ');
        if (figures.size() != 5 || figures[0] != "usage") {
            state.SkipWithError("the application did not reach the screen");
            return;
        }
        state.counters["app"] = figures[1].toDouble();
        state.counters["renderer"] = figures[2].toDouble();
        state.counters["engine"] = figures[3].toDouble();
        state.counters["app_rss_mb"] = figures[4].toDouble();
    }
}

void BM_IdleMainScreenWithRobot(benchmark::State& state) { watch(state, Screen::Main); }
BENCHMARK(BM_IdleMainScreenWithRobot)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleProgramsListWithRobot(benchmark::State& state) { watch(state, Screen::ProgramsList); }
BENCHMARK(BM_IdleProgramsListWithRobot)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleBlocksProgramWithRobot(benchmark::State& state) { watch(state, Screen::BlocksProgram); }
BENCHMARK(BM_IdleBlocksProgramWithRobot)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleTextProgramWithRobot(benchmark::State& state) { watch(state, Screen::TextProgram); }
BENCHMARK(BM_IdleTextProgramWithRobot)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleDrawProgramWithRobot(benchmark::State& state) { watch(state, Screen::DrawProgram); }
BENCHMARK(BM_IdleDrawProgramWithRobot)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleNewUserFirstScreen(benchmark::State& state) { watch(state, Screen::NewUserFirstScreen); }
BENCHMARK(BM_IdleNewUserFirstScreen)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return benchmarkMain(argc, argv, childFlag, [](const char* program, int screen) {
        return runAsApplicationWithRobot(program, [screen](QApplication& app) { return runChild(app, Screen(screen)); });
    });
}
