#include "app/shell/Application.h"

#include "app/platform/QtMainQueue.h"
#include "app/shell/AppOptions.h"
#include "app/shell/MainWindow.h"
#include "link/platform/sim/SimulatedRobots.h"
#ifdef KQ_HAVE_BLUEZ
#include "link/platform/bluez/BluezBackends.h"
#endif

#include <QApplication>

#include <cstdio>
#include <memory>

namespace kuldar {

int runApplication(QApplication& app, const std::function<void()>& started) {
    QApplication::setApplicationName("kuldar-quev");
    QApplication::setOrganizationName("Kuldar");

    const AppOptions options = AppOptions::parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(options.error), qPrintable(options.helpText));
        return 2;
    }
    if (options.showHelp) {
        std::fputs(qPrintable(options.helpText), stdout);
        return 0;
    }

    QtMainQueue mainQueue;
    MainQueue::install(&mainQueue);
    // No unlock codes are configured yet, so the simulated robots accept any code of the right length.
    std::unique_ptr<SimulatedRobots> simulatedRobots;
    if (options.simulatedRobots) simulatedRobots = SimulatedRobots::startForApplication({});
#ifdef KQ_HAVE_BLUEZ
    std::unique_ptr<BluezBackends> systemBluetooth;
    if (!options.simulatedRobots) {
        systemBluetooth = std::make_unique<BluezBackends>();
        systemBluetooth->install();
    }
#endif

    MainWindow window;
    window.show();
    if (started) mainQueue.post(started);
    const int code = app.exec();
    simulatedRobots.reset();
#ifdef KQ_HAVE_BLUEZ
    systemBluetooth.reset();
#endif
    MainQueue::install(nullptr);
    return code;
}

}  // namespace kuldar
