// The application's launch as a user feels it: from starting the process to the first screen a
// user can work with (the onboarding flow, after the splash and the whole start-up chain),
// offline, on the shipped resources and simulated robots. Each iteration is a fresh process;
// the time is read when it reports the screen. The goal is at most 1.0 s.
#include "app/shell/Application.h"
#include "app/shell/startup/MainWindow.h"
#include "app/shell/startup/StartNavigationViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const childFlag = "--launch-bench-child";

bool onboardingShows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<kuldar::MainWindow*>(widget))
            return qobject_cast<kuldar::StartNavigationViewController*>(window->rootViewController()) != nullptr;
    return false;
}

// The launched application: says "shown" once the onboarding flow is on screen, then quits.
int runChild(const char* program) {
    int argc = 2;
    char simulated[] = "--simulated-robots";
    char* argv[] = {const_cast<char*>(program), simulated, nullptr};
    QApplication app(argc, argv);
    QTimer poll;
    return kuldar::runApplication(app, [&poll] {
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            if (!onboardingShows()) return;
            poll.stop();
            std::puts("shown");
            std::fflush(stdout);
            QApplication::quit();
        });
        poll.start(1);
    });
}

void BM_LaunchToFirstScreen(benchmark::State& state) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(folder, home.filePath(folder));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KQ_RESOURCES", KQ_SOURCE_RESOURCES);
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {childFlag});
        QByteArray said;
        while (!said.contains("shown") && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        child.waitForFinished(30000);
        if (!said.contains("shown")) {
            state.SkipWithError("the application did not show its first screen");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LaunchToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0) return runChild(argv[0]);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
