/*
 * Turns the command line into an AppOptions value and answers help and mistakes before any window
 * exists. The raw arguments are decoded, stripped of the options Qt handles itself, and then
 * parsed. Parsing first rewrites the one option whose value may be left out, then checks that
 * dependent options come with the one they need. A mistake is stored as text in the result rather
 * than ending the process, so the caller decides what to do with it.
 */
#include "app/shell/AppOptions.h"

#include <QCommandLineParser>

#include <cstdio>

namespace kuldar {

namespace {

// The closing equals sign matters: the bare flag does not match and passes through unchanged.
const QString servicePrefix = QStringLiteral("--simulated-service=");

// "--simulated-service=DIR" as the flag and the hidden option holding the folder.
QStringList withOptionalValues(const QStringList& arguments) {
    QStringList split;
    for (const QString& argument : arguments) {
        if (argument.startsWith(servicePrefix)) {
            // "--simulated-service=/tmp/s" becomes "--simulated-service" and
            // "--simulated-service-folder=/tmp/s".
            split << QStringLiteral("--simulated-service") << QStringLiteral("--simulated-service-folder=") + argument.mid(servicePrefix.size());
            // Nothing follows the equals sign, so the folder option is taken back and the flag
            // stands alone.
            if (argument.size() == servicePrefix.size()) split.removeLast();
        } else {
            split << argument;
        }
    }
    return split;
}

// The parser names the running file, which before the application exists it does not know
// ("<executable_name>"); the usage line names the program a user types.
QString usageNamingTheProgram(QString help) {
    // The name is taken to lie between the first and second space. Without a first space, start is
    // 0, and the test below returns the text untouched, as it does when the second space lies
    // beyond the first line.
    const qsizetype start = help.indexOf(QLatin1Char(' ')) + 1;
    const qsizetype end = help.indexOf(QLatin1Char(' '), start);
    const qsizetype lineEnd = help.indexOf(QLatin1Char('\n'));
    if (start <= 0 || end <= start || (lineEnd >= 0 && end > lineEnd)) return help;
    return help.replace(start, end - start, QStringLiteral("kuldar-quev"));
}

}  // namespace

AppOptions AppOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Find, drive and program classroom robots.");
    const QCommandLineOption help({"h", "help"}, "Show this help and quit.");
    const QCommandLineOption simulated(
        "simulated-robots",
        "Use simulated robots instead of a Bluetooth adapter, and show them from above in a window of their own.");
    const QCommandLineOption simulatedService(
        "simulated-service",
        "Use a simulated school (accounts, classes, activities, programs) on this computer instead of the content service. "
        "With --simulated-service=DIR its state is kept in DIR between runs, else only for this run. Accounts: teacher, "
        "parent, ana, ben, cai, dia and eli (see docs/trying-it.md).");
    // The folder of --simulated-service=DIR: the parser knows no option whose value may be left out.
    QCommandLineOption simulatedServiceFolder("simulated-service-folder", QString(), "DIR");
    simulatedServiceFolder.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption schoolFault(
        "school-fault",
        "Make the simulated school fail, for example kind=fail,path=/api/v1/login/,status=503 (kinds fail, drop, slow, "
        "garbage and refuse; see docs/trying-it.md). May be given more than once.",
        "fault");
    const QCommandLineOption schoolFaults(
        "school-faults", "Keep the simulated school's faults as the file (a JSON array of faults) says, re-read whenever it changes.",
        "file");
    const QCommandLineOption connectRobot(
        "connect-robot", "Look for robots of the model (its number or name, such as ZU) and connect the first found, or the "
        "robot of that name (such as KS-F00D-OLD).",
        "model");
    const QCommandLineOption targetPlatformChoice(
        "target-platform-choice",
        "List the server environment (Target Platform) in the settings, to test against other deployments.");
    const QCommandLineOption pendingUpdate(
        "simulated-pending-update",
        "The simulated robots ask for a firmware update when they connect (with --simulated-robots).");
    parser.addOption(help);
    parser.addOption(simulated);
    parser.addOption(simulatedService);
    parser.addOption(simulatedServiceFolder);
    parser.addOption(schoolFault);
    parser.addOption(schoolFaults);
    parser.addOption(connectRobot);
    parser.addOption(targetPlatformChoice);
    parser.addOption(pendingUpdate);
    parser.addPositionalArgument("urls", "Program files (.lab) and links to open.", "[file or link...]");

    AppOptions options;
    // Must come after the options are added, since the text lists them, and is stored before
    // parsing so that a mistake can be shown with it.
    options.helpText = usageNamingTheProgram(parser.helpText());
    // QCommandLineParser::parse reports a mistake through its result, where process would end the
    // program itself. It skips the first argument as the program's name.
    const bool understood = parser.parse(withOptionalValues(arguments));
    // The parser reads every argument whatever it did not know, so help asked beside a mistake
    // is still seen.
    options.showHelp = parser.isSet(help);
    if (!understood) {
        // Returned early, so the fields below keep their defaults.
        options.error = parser.errorText();
        return options;
    }
    options.simulatedRobots = parser.isSet(simulated);
    options.connectRobot = parser.value(connectRobot);
    options.simulatedService = parser.isSet(simulatedService);
    options.simulatedServiceFolder = parser.value(simulatedServiceFolder);
    // The hidden folder option given by itself also turns the simulated school on.
    if (!options.simulatedServiceFolder.isEmpty()) options.simulatedService = true;
    options.schoolFaults = parser.values(schoolFault);
    options.schoolFaultsFile = parser.value(schoolFaults);
    // This check does not return: the remaining fields are still filled, and if the pending-update
    // check fails too, its message replaces this one.
    if ((!options.schoolFaults.isEmpty() || !options.schoolFaultsFile.isEmpty()) && !options.simulatedService)
        options.error = QStringLiteral("--school-fault and --school-faults need --simulated-service.");
    options.targetPlatformChoice = parser.isSet(targetPlatformChoice);
    options.simulatedPendingUpdate = parser.isSet(pendingUpdate);
    if (options.simulatedPendingUpdate && !options.simulatedRobots)
        options.error = QStringLiteral("--simulated-pending-update needs --simulated-robots.");
    options.urls = parser.positionalArguments();
    return options;
}

QStringList AppOptions::fromCommandLine(int argc, char** argv) {
    QStringList arguments;
    // The program's name at index 0 is kept, because the later steps expect it there.
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QStringList AppOptions::withoutQtOptions(const QStringList& arguments) {
    // Names are listed without dashes, because the loop strips them before looking up.
    static const QStringList withValue{"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display",
                                       "geometry", "title", "name", "qmljsdebugger", "visual", "ncols", "cmap",
                                       "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im",
                                       "inputstyle"};
    static const QStringList alone{"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name = argument;
        // The program's name and arguments without a leading dash are kept, which covers files,
        // links and values of this program's own options.
        if (i == 0 || !name.startsWith(QLatin1Char('-'))) {
            kept.append(argument);
            continue;
        }
        // One dash or two are accepted, so "-style" and "--style" are both looked up as "style".
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QString bare = equals < 0 ? name : name.left(equals);
        // "-platform offscreen" drops two arguments, "-platform=offscreen" only one. With the
        // value missing at the end, the index runs past the list and the loop stops.
        if (withValue.contains(bare)) {
            if (equals < 0) ++i;  // its value is the next argument
            continue;
        }
        // Compared with any "=value" still attached, so "-sync" is dropped while "-sync=1" is kept
        // for the parser.
        if (alone.contains(name)) continue;
        kept.append(argument);
    }
    return kept;
}

std::optional<int> AppOptions::answerWithoutWindow(int argc, char** argv) {
    // Qt's options must go first, or the parser would report them as unknown.
    const AppOptions options = parse(withoutQtOptions(fromCommandLine(argc, argv)));
    // Without a display the GUI application would abort before it could say what was wrong.
    if (!options.error.isEmpty()) {
        // A mistake takes precedence over a request for help: the message and the usage go to
        // stderr with result 2, while help alone goes to stdout with 0.
        std::fprintf(stderr, "%s\n\n%s", qPrintable(options.error), qPrintable(options.helpText));
        return 2;
    }
    // An empty result means there was nothing to answer and start-up can go on.
    if (!options.showHelp) return std::nullopt;
    std::fputs(qPrintable(options.helpText), stdout);
    return 0;
}

}  // namespace kuldar
