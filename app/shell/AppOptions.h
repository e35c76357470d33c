#pragma once

#include <QStringList>

namespace kuldar {

// What the command line asked of this run.
struct AppOptions {
    bool simulatedRobots = false;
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
};

}  // namespace kuldar
