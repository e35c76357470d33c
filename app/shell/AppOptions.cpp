#include "app/shell/AppOptions.h"

#include <QCommandLineParser>

namespace kuldar {

AppOptions AppOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Find, drive and program classroom robots.");
    const QCommandLineOption help({"h", "help"}, "Show this help and quit.");
    const QCommandLineOption simulated("simulated-robots", "Use simulated robots instead of a Bluetooth adapter.");
    parser.addOption(help);
    parser.addOption(simulated);

    AppOptions options;
    options.helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.showHelp = parser.isSet(help);
    options.simulatedRobots = parser.isSet(simulated);
    return options;
}

}  // namespace kuldar
