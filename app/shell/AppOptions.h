#pragma once

#include <QStringList>

#include <optional>

namespace kuldar {

// What the command line asked of this run.
struct AppOptions {
    bool simulatedRobots = false;
    // Against the simulated school on a loopback port instead of the content service; its state in
    // simulatedServiceFolder (kept between runs) or, when that is empty, in a temporary folder.
    bool simulatedService = false;
    QString simulatedServiceFolder;
    // The simulated school's faults: each as "kind=fail,path=...", and a file of them kept in
    // force while it runs (empty for none).
    QStringList schoolFaults;
    QString schoolFaultsFile;
    // The simulated robots of the newer generations report a pending firmware update.
    bool simulatedPendingUpdate = false;
    // The model whose first robot to connect at start (a RobotType number, prefix or type name);
    // empty for none.
    QString connectRobot;
    // Files and links to open, as given.
    QStringList urls;
    // The settings list the server environment, to test against other deployments.
    bool targetPlatformChoice = false;
    bool showHelp = false;
    QString error;      // non-empty when the command line could not be understood
    QString helpText;

    static AppOptions parse(const QStringList& arguments);
    // The program's arguments as it got them, for reading before the GUI application exists.
    static QStringList fromCommandLine(int argc, char** argv);
    // Asked for help, or given a mistake: prints the help (after the mistake) and gives the exit
    // code, before anything needs a display. Qt's own options are left for the GUI application.
    static std::optional<int> answerWithoutWindow(int argc, char** argv);
    // The arguments without the options the GUI application takes for itself (-platform X,
    // --style=X, -reverse, ...), as it would leave them.
    static QStringList withoutQtOptions(const QStringList& arguments);
};

}  // namespace kuldar
