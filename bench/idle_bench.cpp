// What the application costs while a user looks and does nothing: the whole application started
// in a process of its own (a guest past the start-up screens, simulated robots, a Zuno
// connected), left to settle, then watched for a while. The counters are shares of one core:
// "app" is the application's process (every thread), "renderer" the web engine's page processes,
// "engine" every process the web engine started (renderers included); "app_rss_mb" the
// application's resident memory at the end. Goals: the main screen
// with a robot at most 0.005 of a core; a program screen open (Blocks, Text or Draw) at most 0.01 for the
// application and 0.01 for the renderer. Run under Xvfb for the figures a desktop sees; without a
// display the application draws offscreen.
#include "app/account/AccountManager.h"
#include "app/account/signin/ChooseLoginViewController.h"
#include "app/account/signin/OnboardingType.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/UserDefaults.h"
#include "app/program/editor/EditorViewController.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/robot/RobotManager.h"
#include "app/shell/Application.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/shell/startup/MainWindow.h"
#include "app/ui/kit/controller/LegalDocsAcceptance.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const char* const childFlag = "--idle-bench-child";
// Seconds left to settle once the screen is up, and seconds watched.
// KQ_IDLE_SETTLE (seconds) waits longer, to tell a cost that fades from one that stays.
const int settleSeconds = qEnvironmentVariableIntValue("KQ_IDLE_SETTLE") > 0 ? qEnvironmentVariableIntValue("KQ_IDLE_SETTLE") : 5;
constexpr int watchSeconds = 15;

enum class Screen { Main = 0, ProgramsList = 1, BlocksProgram = 2, TextProgram = 3, DrawProgram = 4 };

// CPU seconds (user and system, every thread) of a process, from /proc.
double cpuSeconds(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: state is the 3rd field, utime the 14th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

QString parentOf(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    return QString::fromLatin1(line.mid(line.lastIndexOf(')') + 2).split(' ').value(1));
}

QByteArray commandLine(const QString& pid) {
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return command.open(QIODevice::ReadOnly) ? command.readAll() : QByteArray();
}

// The engine's zygote forks the renderers, which keep its command line.
bool isRenderer(const QString& pid) {
    const QByteArray own = commandLine(pid);
    return own.contains("--type=renderer") || (own.contains("--type=zygote") && commandLine(parentOf(pid)).contains("--type=zygote"));
}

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

// The process's resident memory, in megabytes.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Usage {
    double app = 0;
    double renderer = 0;
    double engine = 0;
};

// This process and every process below it.
Usage usageNow() {
    const QString self = QString::number(getpid());
    Usage usage;
    usage.app = cpuSeconds(self);
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.toInt() <= 0 || pid == self) continue;
        QString ancestor = parentOf(pid);
        while (!ancestor.isEmpty() && ancestor != self && ancestor != QLatin1String("0") && ancestor != QLatin1String("1"))
            ancestor = parentOf(ancestor);
        if (ancestor != self) continue;
        const double seconds = cpuSeconds(pid);
        usage.engine += seconds;
        if (isRenderer(pid)) usage.renderer += seconds;
    }
    return usage;
}

template <typename T> T* findScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget)) return found;
        if (auto* found = widget->findChild<T*>()) return found;
    }
    return nullptr;
}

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
int runChild(const char* program, Screen screen) {
    int argc = 4;
    char simulated[] = "--simulated-robots";
    char connect[] = "--connect-robot";
    char model[] = "ZU";
    char* argv[] = {const_cast<char*>(program), simulated, connect, model, nullptr};
    QApplication app(argc, argv);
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
                start = usageNow();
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
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(folder, home.filePath(folder));
        environment.insert("XDG_RUNTIME_DIR", home.path());
        if (qEnvironmentVariableIsEmpty("DISPLAY")) environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (geteuid() == 0) environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        environment.insert("KQ_RESOURCES", KQ_SOURCE_RESOURCES);
        {
            // A guest who went on to the main screens before: the launch goes straight to them.
            kuldar::UserDefaults defaults(home.filePath("XDG_CONFIG_HOME/Kuldar/kuldar-quev/defaults.conf"));
            defaults.setBool(kuldar::AccountManager::guestLoginKey, true);
            defaults.setBool(kuldar::ChooseLoginViewController::wasPastLandingScreensKey, true);
            defaults.setString(kuldar::OnboardingTypes::storedKey, kuldar::OnboardingTypes::rawValue(kuldar::OnboardingType::home));
            defaults.setBool(kuldar::LegalDocsAcceptance::hasAcceptedLegalDocsKey, true);
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), {childFlag, QString::number(int(screen))});
        QByteArray said;
        while (!said.contains('\n') && child.waitForReadyRead(120000)) said += child.readAllStandardOutput();
        child.waitForFinished(30000);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], childFlag) == 0) return runChild(argv[0], Screen(std::atoi(argv[2])));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
