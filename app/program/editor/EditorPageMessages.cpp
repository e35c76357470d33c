/*
 * Carries out the messages the editor page posts, each a name with a JSON array of arguments.
 * handle looks the name up in one table and calls the handler found there, which checks its
 * arguments and passes them to the owner's AppBridge, a service, the clipboard or the data kept
 * for the page. Nothing is returned to the page, and a message that fails its checks has no
 * effect. The kept data is one object for the whole process, shared by all editors, while the
 * AppBridge and the services belong to the instance.
 */
#include "app/program/editor/EditorPageMessages.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/program/editor/AppBridge.h"
#include "app/program/editor/EditorRobotDelegate.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/foundation/config/ConfigManager.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>

namespace kuldar {

namespace {

// A colour object of the page: "r", "g" and "b", each 0 to 255.
QColor colorOf(const QJsonObject& rgb) {
    // Scales each channel to 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2. A channel that is
    // missing or no number counts as 0, and the colour is always opaque.
    return QColor::fromRgbF(float(rgb.value(QLatin1String("r")).toDouble() / 255), float(rgb.value(QLatin1String("g")).toDouble() / 255),
                            float(rgb.value(QLatin1String("b")).toDouble() / 255), 1.0f);
}

// The page writes numbers as JSON numbers; a whole number of them is the integer value.
qint64 integerOf(const QJsonValue& value) { return qint64(value.toDouble()); }

// An animation given as an object, or as JSON text of one.
std::optional<QJsonObject> animationOf(const QJsonValue& value) {
    if (value.isObject()) return value.toObject();
    if (!value.isString()) return std::nullopt;
    const QJsonDocument parsed = QJsonDocument::fromJson(value.toString().toUtf8());
    // Text that is no JSON, or JSON of something other than an object, is no animation;
    // playRobotAnimation then takes it for an asset's name.
    if (!parsed.isObject()) return std::nullopt;
    return parsed.object();
}

// A page value as text: a text as it is, a number in decimal.
QString textOf(const QJsonValue& value) {
    // Seventeen significant digits are enough to read the same double back, and the 'g' format
    // writes a whole number such as 12 without a decimal point, as an asset's name needs it.
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

}  // namespace

// The table is built on the first call and shared by all instances. A new page message needs an
// entry here as well as its method.
const QHash<QString, EditorPageMessages::Handler>& EditorPageMessages::handlers() {
    static const QHash<QString, Handler> table{
        {QStringLiteral("programLoaded"), &EditorPageMessages::programLoaded},
        {QStringLiteral("programLoadError"), &EditorPageMessages::programLoadError},
        {QStringLiteral("saveProgram"), &EditorPageMessages::saveProgram},
        {QStringLiteral("returnRequestCode"), &EditorPageMessages::returnRequestCode},
        {QStringLiteral("playSound"), &EditorPageMessages::playSound},
        {QStringLiteral("stopSound"), &EditorPageMessages::stopSound},
        {QStringLiteral("turnOnRobotLEDs"), &EditorPageMessages::turnOnRobotLEDs},
        {QStringLiteral("turnOffRobotLEDs"), &EditorPageMessages::turnOffRobotLEDs},
        {QStringLiteral("setRobotLED"), &EditorPageMessages::setRobotLED},
        {QStringLiteral("playRobotAnimation"), &EditorPageMessages::playRobotAnimation},
        {QStringLiteral("stopRobotAnimation"), &EditorPageMessages::stopRobotAnimation},
        {QStringLiteral("playRobotSound"), &EditorPageMessages::playRobotSound},
        {QStringLiteral("stopRobotSound"), &EditorPageMessages::stopRobotSound},
        {QStringLiteral("openUrl"), &EditorPageMessages::openUrl},
        {QStringLiteral("setToolbarState"), &EditorPageMessages::setToolbarState},
        {QStringLiteral("trackAnalyticsEvent"), &EditorPageMessages::trackAnalyticsEvent},
        {QStringLiteral("setClipboard"), &EditorPageMessages::setClipboard},
        {QStringLiteral("persistData"), &EditorPageMessages::persistData},
        {QStringLiteral("enableColorSensor"), &EditorPageMessages::enableColorSensor},
        {QStringLiteral("consoleLog"), &EditorPageMessages::consoleMessage},
        {QStringLiteral("consoleWarn"), &EditorPageMessages::consoleMessage},
        {QStringLiteral("consoleError"), &EditorPageMessages::consoleMessage},
    };
    return table;
}

EditorPageMessages::EditorPageMessages(std::shared_ptr<AppBridge> appBridge, EditorBridgeServices services)
    : appBridge_(std::move(appBridge)), services_(services) {}

EditorPageMessages::~EditorPageMessages() = default;

// A message whose service (bridge, robot, audio player, analytics, configuration) is missing is
// dropped like one that lacks an argument.
void EditorPageMessages::handle(const QString& name, const QJsonArray& arguments) {
    // An unknown name gives a null handler, so the message is passed over.
    if (const Handler handler = handlers().value(name)) (this->*handler)(arguments);
}

void EditorPageMessages::programLoaded(const QJsonArray&) {
    // The owner can be gone while this object still lives: the bridge clears it on tear-down, and
    // a message queued before that may arrive afterwards.
    if (appBridge_) appBridge_->programLoaded();
}

void EditorPageMessages::programLoadError(const QJsonArray& arguments) {
    // Reading past the end of a QJsonArray gives an undefined value, so the type check covers a
    // missing argument too. The other handlers that test at(0) rely on the same.
    if (appBridge_ && arguments.at(0).isDouble()) appBridge_->programLoadError(integerOf(arguments.at(0)));
}

void EditorPageMessages::saveProgram(const QJsonArray& arguments) {
    if (!appBridge_ || !arguments.at(0).isObject()) return;
    std::shared_ptr<ProgramFileModel> programFile;
    // fromJson throws an Error for a record it refuses. Caught here, it costs only this one save:
    // the owner is not called, and the exception does not travel up into the main queue's task.
    try {
        programFile = ProgramFileModel::fromJson(arguments.at(0).toObject());
    } catch (const Error& error) {
        qWarning("The editor page saved a program that is no program file: %s", qPrintable(error.message()));
        return;
    }
    appBridge_->saveProgram(programFile);
}

void EditorPageMessages::returnRequestCode(const QJsonArray& arguments) {
    if (appBridge_ && arguments.at(0).isString()) appBridge_->onRequestedCode(arguments.at(0).toString());
}

void EditorPageMessages::playSound(const QJsonArray& arguments) {
    if (services_.audio && arguments.at(0).isString()) services_.audio->playSoundEffect(arguments.at(0).toString(), true);
}

void EditorPageMessages::stopSound(const QJsonArray&) {
    if (services_.audio) services_.audio->stopPlaying();
}

void EditorPageMessages::turnOnRobotLEDs(const QJsonArray&) {
    if (services_.robot) services_.robot->turnOnRobotLights();
}

void EditorPageMessages::turnOffRobotLEDs(const QJsonArray&) {
    if (services_.robot) services_.robot->turnOffRobotLights();
}

void EditorPageMessages::setRobotLED(const QJsonArray& arguments) {
    EditorRobotDelegate* robot = services_.robot;
    const QString led = arguments.at(0).toString();
    const QJsonValue value = arguments.at(1);
    // With fewer than two arguments the value is undefined, and there is nothing to set.
    if (!robot || value.isUndefined()) return;
    const bool isNumber = value.isDouble();
    const bool isColor = value.isObject();
    // Worked out for a number as well, where toObject gives an empty object and the result is
    // black; the branches below use it only when isColor holds.
    const QColor color = colorOf(value.toObject());
    // The LED's name decides which kind of value it takes, and a pair that does not match does
    // nothing. MAIN with {"r": 255, "g": 0, "b": 0} sets red, while MAIN with 128 falls through
    // every branch.
    if (led == QLatin1String("MAIN") && isColor) {
        robot->setRobotMainLED(color, false);
    } else if (led == QLatin1String("FRONT") && isColor) {
        robot->setRobotFrontLED(color);
    } else if (led == QLatin1String("BACK")) {
        // The one name that takes both kinds: a number is a brightness, an object a colour.
        if (isNumber) robot->setRobotBackLEDBrightness(integerOf(value));
        else if (isColor) robot->setRobotBackLED(color);
    } else if (led == QLatin1String("DOME") && isNumber) {
        robot->setRobotHeadLED(integerOf(value));
    } else if (led == QLatin1String("HOLO_PROJECTOR") && isNumber) {
        robot->setRobotHoloProjectorLED(integerOf(value));
    } else if (led == QLatin1String("LOGIC_DISPLAY") && isNumber) {
        robot->setRobotLogicDisplayLEDs(integerOf(value));
    } else if (isColor && (led == QLatin1String("LEFT_HEADLIGHT") || led == QLatin1String("RIGHT_HEADLIGHT") ||
                           led == QLatin1String("LEFT_LED") || led == QLatin1String("RIGHT_LED") || led == QLatin1String("BACK_LED"))) {
        // These LEDs share one delegate method, which gets the page's name for the LED unchanged.
        robot->setRobotLED(led, color);
    }
}

void EditorPageMessages::playRobotAnimation(const QJsonArray& arguments) {
    const QJsonValue asset = arguments.at(0);
    // Null is turned away here because textOf would make an empty asset name of it.
    if (!services_.robot || asset.isUndefined() || asset.isNull()) return;
    // The animation is tried first, since it too may come as text. A plain name or a number fails
    // that and is played as an asset: 12 becomes "12".
    if (const std::optional<QJsonObject> animation = animationOf(asset))
        services_.robot->playLedMatrixAnimation(*animation);
    else
        services_.robot->playAnimationWithAsset(textOf(asset));
}

void EditorPageMessages::stopRobotAnimation(const QJsonArray&) {
    if (services_.robot) services_.robot->stopAnimation();
}

void EditorPageMessages::playRobotSound(const QJsonArray& arguments) {
    if (services_.robot && arguments.at(0).isString()) services_.robot->playSoundWithAsset(arguments.at(0).toString(), true);
}

void EditorPageMessages::stopRobotSound(const QJsonArray&) {
    if (services_.robot) services_.robot->stopSound();
}

void EditorPageMessages::openUrl(const QJsonArray& arguments) {
    if (!appBridge_ || !services_.configuration || !arguments.at(0).isString()) return;
    QString address = arguments.at(0).toString();
    if (address.startsWith(QLatin1Char('/'))) {
        const std::optional<ConfigModel>& configuration = services_.configuration->configModel();
        if (!configuration) return;
        // Drops the path's leading slash, so serverBaseURL has to end with one: "/help/a" becomes
        // the base followed by "help/a".
        address = configuration->serverBaseURL + address.mid(1);
    }
    const WebSites& sites = services_.configuration->webSites();
    // The whole address is replaced, its path included. The check for an empty host matters
    // because every text contains the empty one, and each address would be replaced. It comes
    // after the base is added, so server paths go through it too.
    if (!sites.documentationHost.isEmpty() && address.contains(sites.documentationHost)) address = sites.javascriptWikiURL;
    const QString title = arguments.size() >= 2 ? arguments.at(1).toString() : QString();
    appBridge_->openURL(QUrl(address), title);
}

void EditorPageMessages::setToolbarState(const QJsonArray& arguments) {
    // Through QVariant a number or a text counts as well: 1 and "true" enable, 0, "0" and "false"
    // disable. QJsonValue's own toBool would give false for all of these.
    if (appBridge_ && !arguments.isEmpty()) appBridge_->setToolbarEnabled(arguments.at(0).toVariant().toBool());
}

void EditorPageMessages::trackAnalyticsEvent(const QJsonArray& arguments) {
    if (!services_.analytics || !arguments.at(0).isString()) return;
    // Properties that are missing or no object do not stop the event; it is tracked with an empty
    // map.
    const QVariantMap properties = arguments.size() >= 2 && arguments.at(1).isObject() ? arguments.at(1).toObject().toVariantMap() : QVariantMap();
    services_.analytics->trackEvent(arguments.at(0).toString(), properties);
}

void EditorPageMessages::setClipboard(const QJsonArray& arguments) {
    if (arguments.at(0).isString()) QGuiApplication::clipboard()->setText(arguments.at(0).toString());
}

// The data goes back to the page with every Editor.init and lives as long as the process, so a page
// that keeps adding to it is stopped at the limit: a value that would take the data past it is
// dropped (logged), and the data stays as it was.
void EditorPageMessages::persistData(const QJsonArray& arguments) {
    if (arguments.size() != 2 || !arguments.at(0).isString()) return;
    // A copy, not a reference: the shared data changes only at the assignment at the end, once the
    // size has been checked.
    QJsonObject data = persistedData();
    data.insert(arguments.at(0).toString(), arguments.at(1));
    // Measures the whole object as compact JSON in bytes, with a replaced key counted only by its
    // new value. The initial {"bool":true} is 13 bytes, and adding "a" with 1 makes it 19.
    // Reaching the limit exactly is allowed.
    if (QJsonDocument(data).toJson(QJsonDocument::Compact).size() > persistedDataLimit) {
        // The key comes from the page and may be very long, so the log gets only its first 80 code
        // units.
        qWarning("The editor page's data would pass %lld bytes; the value for \"%s\" is dropped", qint64(persistedDataLimit),
                 qUtf8Printable(arguments.at(0).toString().left(80)));
        return;
    }
    persistedData() = data;
}

void EditorPageMessages::enableColorSensor(const QJsonArray& arguments) {
    // Numbers and texts are read as in setToolbarState.
    if (services_.robot && !arguments.isEmpty()) services_.robot->enableColorDetection(arguments.at(0).toVariant().toBool());
}

// The page's three console messages all end here and are dropped without a log entry.
void EditorPageMessages::consoleMessage(const QJsonArray&) {}

QJsonObject& EditorPageMessages::persistedData() {
    // The first entry is an ordinary one: the page can overwrite it, and it counts towards the
    // limit.
    static QJsonObject data{{QStringLiteral("bool"), true}};
    return data;
}

}  // namespace kuldar
