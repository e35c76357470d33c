/*
 * Builds the script that lets page code call out through message handlers, and lists the handler
 * names it relies on. Both the script and the lists come from messageNames() and consoleLevels, so
 * a name added there reaches both. A handler must be registered for each of handlerNames(),
 * because the generated functions look theirs up by name when called.
 */
#include "app/program/editor/AppBridgeScript.h"

namespace kuldar {

namespace {

const QStringList consoleLevels{QStringLiteral("log"), QStringLiteral("warn"), QStringLiteral("error")};

// Capitalises the first letter after the prefix: "warn" becomes "consoleWarn".
QString handlerNameOfLevel(const QString& level) { return QStringLiteral("console") + level.left(1).toUpper() + level.mid(1); }

}  // namespace

const QStringList& AppBridgeScript::messageNames() {
    // Each entry serves as a function name on the page's AppBridge and as a handler name, so its
    // spelling must match on both sides.
    static const QStringList names{
        QStringLiteral("programLoaded"),      QStringLiteral("programLoadError"),  QStringLiteral("saveProgram"),
        QStringLiteral("returnRequestCode"),  QStringLiteral("showHelpContent"),   QStringLiteral("playSound"),
        QStringLiteral("stopSound"),          QStringLiteral("turnOnRobotLEDs"),   QStringLiteral("turnOffRobotLEDs"),
        QStringLiteral("setRobotLED"),        QStringLiteral("playRobotAnimation"), QStringLiteral("stopRobotAnimation"),
        QStringLiteral("playRobotSound"),     QStringLiteral("stopRobotSound"),    QStringLiteral("openUrl"),
        QStringLiteral("setToolbarState"),    QStringLiteral("trackAnalyticsEvent"), QStringLiteral("setClipboard"),
        QStringLiteral("persistData"),        QStringLiteral("enableColorSensor"),
    };
    return names;
}

const QStringList& AppBridgeScript::consoleHandlerNames() {
    static const QStringList names = [] {
        QStringList made;
        for (const QString& level : consoleLevels) made.append(handlerNameOfLevel(level));
        return made;
    }();
    return names;
}

QStringList AppBridgeScript::handlerNames() { return messageNames() + consoleHandlerNames(); }

QString AppBridgeScript::source() {
    QString script = QStringLiteral("var AppBridge = {\n");
    // arg() fills both %1 places with the one name. The slice call turns the array-like arguments
    // object into a real array before it is posted.
    for (const QString& name : messageNames())
        script += QStringLiteral("%1: function() { window.webkit.messageHandlers.%1.postMessage(Array.prototype.slice.call(arguments)); },\n")
                      .arg(name);
    script += QStringLiteral("};\n");
    // These assignments replace the page's own console functions, so such output goes to the
    // handlers instead of the usual console.
    for (const QString& level : consoleLevels)
        script += QStringLiteral("console.%1 = function() { window.webkit.messageHandlers.%2.postMessage(Array.prototype.slice.call(arguments)); };\n")
                      .arg(level, handlerNameOfLevel(level));
    return script;
}

}  // namespace kuldar
