#pragma once

// Step texts are laid out in the application's fonts as they are read, and fonts need a GUI
// application, as the running application has. Made once per process, on the offscreen platform
// (no display needed), and never destroyed: inputs come until the process ends.
#include <QGuiApplication>

namespace kuldar::fuzz {

inline void guiApplication() {
    static QGuiApplication* const application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

}  // namespace kuldar::fuzz
