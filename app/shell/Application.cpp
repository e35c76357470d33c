#include "app/shell/Application.h"

#include "app/platform/QtMainQueue.h"
#include "app/shell/AppOptions.h"
#include "app/shell/MainWindow.h"

#include <QApplication>

#include <cstdio>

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
    app.setProperty("simulatedRobots", options.simulatedRobots);

    MainWindow window;
    window.show();
    if (started) mainQueue.post(started);
    const int code = QApplication::exec();
    MainQueue::install(nullptr);
    return code;
}

}  // namespace kuldar
