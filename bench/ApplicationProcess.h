#pragma once

// The whole application run in a process of its own, as the benchmarks that watch it need it: a
// guest past the start-up screens in a home of its own, simulated robots, and what the process and
// the web engine's processes below it cost.
#include "app/account/AccountManager.h"
#include "app/account/signin/ChooseLoginViewController.h"
#include "app/account/signin/OnboardingType.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/web/WebView.h"
#include "app/ui/kit/controller/LegalDocsAcceptance.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <functional>

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace kuldar::bench {

// CPU seconds (user and system, every thread) of a process, from /proc.
inline double cpuSeconds(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: state is the 3rd field, utime the 14th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

inline QString parentOf(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    return QString::fromLatin1(line.mid(line.lastIndexOf(')') + 2).split(' ').value(1));
}

inline QByteArray commandLine(const QString& pid) {
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return command.open(QIODevice::ReadOnly) ? command.readAll() : QByteArray();
}

// The engine's zygote forks the renderers, which keep its command line.
inline bool isRenderer(const QString& pid) {
    const QByteArray own = commandLine(pid);
    return own.contains("--type=renderer") || (own.contains("--type=zygote") && commandLine(parentOf(pid)).contains("--type=zygote"));
}

// The process's resident memory, in megabytes.
inline double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// CPU seconds so far: this process ("app"), the web engine's page processes ("renderer") and
// every process below this one ("engine", renderers included).
struct Usage {
    double app = 0;
    double renderer = 0;
    double engine = 0;
};

inline Usage usageNow() {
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

// The usage at the start of a measure, taken before its clock starts: the walk over every
// process above is the bench's, not the application's, so the application's own time is read
// again after it (at the end, usageNow() reads it before the walk).
inline Usage usageAtStart() {
    Usage usage = usageNow();
    usage.app = cpuSeconds(QString::number(getpid()));
    return usage;
}

template <typename T> T* findScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget)) return found;
        if (auto* found = widget->findChild<T*>()) return found;
    }
    return nullptr;
}

// Runs the event loop until `done` answers true or `seconds` went by; says whether it did.
inline bool waitUntil(const std::function<bool()>& done, int seconds = 60) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Runs the event loop for a while, doing nothing else.
inline void idleFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    waitUntil([&] { return clock.elapsed() >= milliseconds; });
}

// The environment of an application in the home `home`: a guest who went on to the main screens
// before, so that the launch goes straight to them, or (`guest` false) a new user who has seen
// nothing yet. Under Xvfb with a display, offscreen without.
inline QProcessEnvironment guestEnvironment(const QTemporaryDir& home, bool guest = true) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(folder, home.filePath(folder));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0) environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    environment.insert("KQ_RESOURCES", KQ_SOURCE_RESOURCES);
    if (!guest) return environment;
    UserDefaults defaults(home.filePath("XDG_CONFIG_HOME/Kuldar/kuldar-quev/defaults.conf"));
    defaults.setBool(AccountManager::guestLoginKey, true);
    defaults.setBool(ChooseLoginViewController::wasPastLandingScreensKey, true);
    defaults.setString(OnboardingTypes::storedKey, OnboardingTypes::rawValue(OnboardingType::home));
    defaults.setBool(LegalDocsAcceptance::hasAcceptedLegalDocsKey, true);
    return environment;
}

// Starts this program again with `arguments` in a guest's home and returns the first line it
// writes on its standard output that starts with `prefix` (empty when it wrote none within
// `seconds`). A tool the application runs under may write lines of its own before.
inline QByteArray runGuestChild(const QStringList& arguments, const QByteArray& prefix, int seconds = 300, bool guest = true) {
    QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(guestEnvironment(home, guest));
    // KQ_BENCH_CHILD_STDERR shows what the application says on its error output.
    if (qEnvironmentVariableIsSet("KQ_BENCH_CHILD_STDERR")) child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else child.setStandardErrorFile(QProcess::nullDevice());
    // KQ_BENCH_CHILD_WRAPPER runs the application under a tool (heaptrack, valgrind, perf record).
    const QStringList wrapper = qEnvironmentVariable("KQ_BENCH_CHILD_WRAPPER").split(' ', Qt::SkipEmptyParts);
    if (wrapper.isEmpty()) child.start(QCoreApplication::applicationFilePath(), arguments);
    else child.start(wrapper.first(), wrapper.mid(1) + QStringList{QCoreApplication::applicationFilePath()} + arguments);
    if (!wrapper.isEmpty()) seconds *= 5;  // tools slow the application down several times
    QByteArray said;
    const auto answer = [&] {
        for (const QByteArray& line : said.split('\n'))
            if (line.startsWith(prefix) && said.contains(line + '\n')) return line.trimmed();
        return QByteArray();
    };
    while (answer().isEmpty() && child.waitForReadyRead(seconds * 1000)) said += child.readAllStandardOutput();
    // A tool writes its findings once the application has ended.
    child.waitForFinished(wrapper.isEmpty() ? 30000 : seconds * 1000);
    return answer();
}

// The child's side: this program as the application a user starts with a simulated Zuno
// connected, its heap and pages set up as the application's main sets them. `run` gets the
// application and answers the exit code.
inline int runAsApplicationWithRobot(const char* program, const std::function<int(QApplication&)>& run) {
    int argc = 4;
    char simulated[] = "--simulated-robots";
    char connect[] = "--connect-robot";
    char model[] = "ZU";
    char* argv[] = {const_cast<char*>(program), simulated, connect, model, nullptr};
    HeapTuning::apply();
    WebView::composeInSoftware();
    QApplication app(argc, argv);
    return run(app);
}

// A main for benchmarks that start themselves again as the child: started with `childFlag` and a
// number, the program is that child and runs `child(program, number)`; otherwise it runs the
// benchmarks.
inline int benchmarkMain(int argc, char** argv, const char* childFlag, const std::function<int(const char*, int)>& child) {
    if (argc > 2 && std::strcmp(argv[1], childFlag) == 0) return child(argv[0], std::atoi(argv[2]));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kuldar::bench
