// The application's launch as a user feels it: from starting the process to the first screen a
// user can work with (the onboarding flow, after the splash and the whole start-up chain),
// offline, on the shipped resources and simulated robots. Each iteration is a fresh process;
// the time is read when it reports the screen, and the counter cpu_ms is the CPU time the
// process had used by then, libraries the shared libraries it had mapped. The goal is at most 1.0 s, and a CPU time at most three times a bare
// window's (BM_BareWindow).
//
// A second start is a returning user's: credentials in the desktop's keychain (a Secret Service
// on a private session bus) and the cached user, so that the launch reads the keychain, restores
// the user and goes on to the main screens.
#include "app/account/AccountManager.h"
#include "app/account/StudentModel.h"
#include "app/account/keychain/KeychainCredentialStore.h"
#include "app/account/signin/OnboardingType.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/web/WebView.h"
#include "app/shell/Application.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/shell/startup/MainWindow.h"
#include "app/shell/startup/StartNavigationViewController.h"
#include "app/ui/kit/controller/LegalDocsAcceptance.h"
#include "tests/support/SecretServiceSession.h"
#include "tests/support/SpinUntil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* const childFlag = "--launch-bench-child";
const char* const returningChildFlag = "--launch-bench-returning-child";
const char* const bareChildFlag = "--launch-bench-bare-child";

// The onboarding flow is the root; for a returning user, the main screens are on top of it.
bool firstScreenShows(bool returning) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<kuldar::MainWindow*>(widget);
        if (!window) continue;
        auto* start = qobject_cast<kuldar::StartNavigationViewController*>(window->rootViewController());
        if (!start) return false;
        return !returning || qobject_cast<kuldar::NavContainerViewController*>(start->topViewController()) != nullptr;
    }
    return false;
}

// The launched application: says "shown" once its first screen is on screen, then quits.
// The process's CPU time so far (every thread), in milliseconds.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Shared libraries mapped into the process (each file once).
int mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return 0;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) >= 0) files.insert(line.mid(path));
    }
    return int(files.size());
}

void sayShown() {
    std::printf("shown %f %d\n", cpuMilliseconds(), mappedLibraries());
    std::fflush(stdout);
}

// The yardstick: a bare window of the same toolkit, shown.
int runBareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
        poll.stop();
        sayShown();
        QApplication::quit();
    });
    poll.start(1);
    return app.exec();
}

int runChild(const char* program, bool returning) {
    int argc = 2;
    char simulated[] = "--simulated-robots";
    char* argv[] = {const_cast<char*>(program), simulated, nullptr};
    kuldar::HeapTuning::apply();  // as the application does
    kuldar::WebView::composeInSoftware();
    QApplication app(argc, argv);
    QTimer poll;
    return kuldar::runApplication(app, [&poll, returning] {
        QObject::connect(&poll, &QTimer::timeout, [&poll, returning] {
            if (!firstScreenShows(returning)) return;
            poll.stop();
            sayShown();
            QApplication::quit();
        });
        poll.start(1);
    });
}

QProcessEnvironment launchEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(folder, home.filePath(folder));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KQ_RESOURCES", KQ_SOURCE_RESOURCES);
    // The web engine refuses to start as root inside its sandbox, and takes the process with it.
    if (geteuid() == 0) environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return environment;
}

void launch(benchmark::State& state, const QProcessEnvironment& environment, const char* flag) {
    double cpu = 0;
    double libraries = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(qEnvironmentVariable("KQ_LAUNCH_BENCH_LOG", QProcess::nullDevice()));
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {flag});
        QByteArray said;
        while (!said.contains("shown") && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        child.waitForFinished(30000);
        if (!said.contains("shown")) {
            state.SkipWithError("the application did not show its first screen");
            return;
        }
        state.SetIterationTime(seconds);
        const QList<QByteArray> figures = said.mid(said.indexOf("shown") + 6).trimmed().split(' ');
        cpu += figures.value(0).toDouble();
        libraries = figures.value(1).toDouble();
    }
    // The application's own CPU time up to its first screen, the web engine's processes apart.
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["libraries"] = libraries;
}
void BM_LaunchToFirstScreen(benchmark::State& state) {
    QTemporaryDir home;
    launch(state, launchEnvironment(home), childFlag);
}
BENCHMARK(BM_LaunchToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A bare window of the toolkit on the same platform: what a launch cannot go below.
void BM_BareWindow(benchmark::State& state) {
    QTemporaryDir home;
    launch(state, launchEnvironment(home), bareChildFlag);
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// What a sign-in whose token refresh came back leaves: the keychain entry and the cached learner.
bool storeReturningUser(const QTemporaryDir& home) {
    kuldar::KeychainCredentialStore keychain;
    const kuldar::UserCredentials credentials{"bench-token", QDateTime::currentDateTimeUtc().addDays(30),
                                              kuldar::AccountManager::studentAccountType};
    keychain.write(kuldar::AccountManager::credentialsService, kuldar::AccountManager::credentialsAccount, credentials.toJson());
    std::optional<QString> stored;
    bool read = false;
    keychain.read(kuldar::AccountManager::credentialsService, kuldar::AccountManager::credentialsAccount,
                  [&](const std::optional<QString>& value) {
                      stored = value;
                      read = true;
                  });
    kuldar::test::spinUntil([&] { return read; });
    const kuldar::CachedUserFile cached(home.filePath("XDG_DATA_HOME/Kuldar/kuldar-quev/user"));
    cached.write(*kuldar::StudentModel::fromJson(QJsonObject{{"id", 7}, {"name", "Ada"}, {"username", "ada"}, {"image_url", ""},
                                                             {"grade", "5"}, {"first_name", "Ada"}, {"last_name", "L"},
                                                             {"is_adult", false}}),
                 true);
    // What the landing screens left: the terms accepted and where the application is used.
    kuldar::UserDefaults defaults(home.filePath("XDG_CONFIG_HOME/Kuldar/kuldar-quev/defaults.conf"));
    defaults.setBool(kuldar::LegalDocsAcceptance::hasAcceptedLegalDocsKey, true);
    defaults.setString(kuldar::OnboardingTypes::storedKey, kuldar::OnboardingTypes::rawValue(kuldar::OnboardingType::classroom));
    return stored.has_value();
}

void BM_LaunchWithStoredCredentials(benchmark::State& state) {
    kuldar::test::SecretServiceSession& session = kuldar::test::SecretServiceSession::shared();
    QTemporaryDir home;
    if (!session.isRunning() || !storeReturningUser(home)) {
        state.SkipWithError(session.isRunning() ? "the keychain kept nothing" : qPrintable(session.why()));
        return;
    }
    // The session bus of this process (the private one) is the launched application's too.
    launch(state, launchEnvironment(home), returningChildFlag);
}
BENCHMARK(BM_LaunchWithStoredCredentials)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0) return runChild(argv[0], false);
    if (argc > 1 && std::strcmp(argv[1], returningChildFlag) == 0) return runChild(argv[0], true);
    if (argc > 1 && std::strcmp(argv[1], bareChildFlag) == 0) return runBareChild(1, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
