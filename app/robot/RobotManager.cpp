/*
 * Creates and tears down the robot manager, passes events to its state machine, and answers
 * questions about the robot from the machine's current state. No separate "connected" or
 * "updating" flags are kept here: the queries compare state names, so they change together with
 * each transition. A firing packs its data or error into a user-info map, and errorForTranstion
 * unpacks the error again on the other side. The two watchdogs end a wait in different ways, one
 * through discovery and one by firing an event itself.
 */
#include "app/robot/RobotManager.h"

#include "app/account/AccountManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/robot/FirmwareManager.h"
#include "app/robot/FirmwareManagerAdapter.h"
#include "app/robot/ProgramController.h"
#include "app/robot/RobotDiscovery.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotResponseListener.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "firmware/toy/KDRFirmwareMessageReceived.h"
#include "sdk/core/KDRLogger.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace kuldar {

namespace {

// The state changes and watchdog ends, on the standard error and in the local log.
Q_LOGGING_CATEGORY(robotLog, "kuldar.robot")

}  // namespace

RobotManager& RobotManager::sharedInstance() {
    // Never destroyed, like the toy box it works over: robot reports may reach it while the
    // process ends.
    static RobotManager* const manager = [] {
        std::unique_ptr<FirmwareManagerAdapter> firmware = FirmwareManagerAdapter::forApplication();
        // Taken before the move below; moving the unique_ptr hands over ownership but leaves the
        // adapter at the same address, so the reference stays good.
        FirmwareManagerAdapter& firmwareCheck = *firmware;
        auto* made = new RobotManager({RobotDiscoveryManager::sharedInstance(), AccountManager::sharedInstance(),
                                       AnalyticsManager::sharedInstance(), std::move(firmware)});
        // Set only now because the adapter is made before the manager that its handler reports to.
        firmwareCheck.setOptionalUpdateHandler([made](bool hasUpdate) { made->setHasOptionalFirmwareUpdate(hasUpdate); });
        // The last step of the manager's creation: the toy layer's log stays quiet.
        KDRLogger::enableLogging(false);
        return made;
    }();
    return *manager;
}

RobotManager::RobotManager(Services services, QObject* parent)
    : QObject(parent), discovery_(services.discovery), accounts_(services.accounts), analytics_(services.analytics) {
    // The machine comes first, since the observers and discovery's delegate set up below lead to
    // code that works on its state.
    initStateMachine();
    // A desktop application is never sent to the background, so only its end is observed.
    NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, this, [this](const Notification&) { loginChanged(); });
    // Without an application object there is no end to observe, and the manager works without that
    // connection.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { appWillTerminate(); });
    discovery_.setDelegate(this);
    responses_ = makeRobotResponseListener(*this);
    firmwareManager_ = std::move(services.firmwareManager);
    accountSettings_ = accounts_.settings();
    robotBattery_ = RobotBatteryStateFull;
    robotHeading_ = 0;
    // Needs the settings fetched above; with no settings the model is 0 until something else sets
    // it.
    robotConnectionType_ = accountSettings_ ? accountSettings_->robotType() : 0;
    joystickEnabled_ = true;
    analytics_.setRobotState(this);
    log(QStringLiteral("Robot state: %1 (robot manager created)").arg(robotStateMachine_.currentState()));
}

RobotManager::~RobotManager() {
    // Discovery and analytics are not owned and may live on, so neither may keep a pointer to this
    // manager.
    discovery_.setDelegate(nullptr);
    analytics_.setRobotState(nullptr);
    // A check answered as its manager goes finds the manager whole, and its answer stale.
    ++firmwareCheck_;
    // Released here rather than with the other members: members go in reverse order of
    // declaration, so the state machine and timers declared after it would already be gone.
    firmwareManager_.reset();
    // The QPointer is null when the popup has already been destroyed, and deleting null does
    // nothing.
    delete connectionPopup_.data();
}

bool RobotManager::fireStateMachineEvent(const QString& name) { return fireStateMachineEvent(name, std::nullopt, std::nullopt); }

bool RobotManager::fireStateMachineEvent(const QString& name, const QVariantMap& userInfo) {
    return fireStateMachineEvent(name, userInfo, std::nullopt);
}

bool RobotManager::fireStateMachineEvent(const QString& name, const Error& error) {
    return fireStateMachineEvent(name, std::nullopt, error);
}

// The other overloads end here. Given both, the user info wins and the error is dropped, so a
// caller who needs both must put the error under errorKey itself, as a retry does with its name
// and error.
bool RobotManager::fireStateMachineEvent(const QString& name, const std::optional<QVariantMap>& userInfo,
                                         const std::optional<Error>& error) {
    QVariantMap info;
    if (userInfo)
        info = *userInfo;
    else if (error)
        info.insert(errorKey, QVariant::fromValue(*error));
    const std::optional<Error> refused = robotStateMachine_.fire(name, info);
    // Only a name the machine does not know is logged. A known event fired in the wrong state is
    // an ordinary refusal, seen by the caller as false.
    if (refused && refused->code() == StateMachine::UnknownEvent) qWarning("%s", qPrintable(refused->message()));
    return !refused;
}

std::optional<Error> RobotManager::errorForTranstion(const StateTransition& transition) {
    const QVariant error = transition.userInfo.value(errorKey);
    // The stored type must be exactly Error; a missing key or a value of another type falls
    // through to the default for the event.
    if (error.metaType() == QMetaType::fromType<Error>()) return error.value<Error>();
    if (transition.event == RobotEvent::onDisconnected) return errorWithCode(RobotNotConnected);
    return std::nullopt;
}

Error RobotManager::errorWithCode(int code) {
    QString message;
    switch (code) {
    case RobotNotConnected: message = localized(QStringLiteral("Your robot is not connected.")); break;
    case RobotAlreadyUpdating: message = localized(QStringLiteral("Your robot is already updating.")); break;
    case FirmwareUpdateUnknownError:
        message = localized(QStringLiteral("Firmware update encountered an unknown error."));
        break;
    // Codes without a case, ProgramError and AnimationsOverLimits among them, give an error with
    // an empty message.
    default: break;
    }
    return Error(errorDomain, code, message);
}

bool RobotManager::shouldRunRobotCommand() const { return robotStateMachine_.isInState(RobotState::ready); }

bool RobotManager::isRobotConnected() const {
    // An inactive machine counts as not connected, whatever its current state says.
    return robotStateMachine_.isActive() && robotStateMachine_.currentState().startsWith(RobotState::connectedPrefix);
}

bool RobotManager::canScanForRobots() const { return robotStateMachine_.isInState(RobotState::disconnected); }

bool RobotManager::isConnectingToRobot() const {
    using namespace RobotState;
    // The "notinitialized_" states except disconnected and scanning. A new state on the way to
    // ready must be added by hand, or screens will take the robot for idle while it passes
    // through.
    static const QStringList connectingStates{connecting,   validating,          querying,
                                              notSupported, firmwareUpdateCheck, updatingFirmware};
    return robotStateMachine_.isActive() && connectingStates.contains(robotStateMachine_.currentState());
}

bool RobotManager::isUpdatingFirmware() const { return robotStateMachine_.isInState(RobotState::updatingFirmware); }

bool RobotManager::isProgramExecuting() const {
    // The state can still be programExecuting after the program has raised an exception, so the
    // runtime is asked as well; with no runtime the state alone decides.
    return robotStateMachine_.isInState(RobotState::programExecuting) &&
           !(jsController_ && jsController_->hasReceivedException());
}

void RobotManager::startCriticalFeedbackTimer() {
    criticalFeedbackTimer_.start(feedbackTimeout, [this] { criticalFeedbackTimerExpired(); });
}

void RobotManager::stopCriticalFeedbackTimer() { criticalFeedbackTimer_.stop(); }

void RobotManager::startOptionalFeedbackTimer() {
    optionalFeedbackTimer_.start(feedbackTimeout, [this] { optionalFeedbackTimerExpired(); });
}

void RobotManager::stopOptionalFeedbackTimer() { optionalFeedbackTimer_.stop(); }

void RobotManager::criticalFeedbackTimerExpired() {
    log(QStringLiteral("Robot \"%1\" did not finish validating in time").arg(robotName()));
    // No event is fired here: discovery gives up the attempt and reports the failure back to the
    // manager as its delegate, so timeouts and other failures share one path.
    discovery_.connectionTimedOutWithName(robotName());
}

void RobotManager::optionalFeedbackTimerExpired() {
    // An expiry that arrives after querying was left does nothing. Otherwise missing answers do
    // not hold the robot back: onQueried makes it ready.
    if (robotStateMachine_.isInState(RobotState::querying) && robotStateMachine_.canFire(RobotEvent::onQueried))
        fireStateMachineEvent(RobotEvent::onQueried);
}

QString RobotManager::robotName() const { return robot_ ? robot_->name() : QString(); }

bool RobotManager::isConnectedRobotKest() const { return robotType_ == RobotTypeKest; }

// Keeps "no such model" apart from a name, whereas displayNameForType gives an empty string for
// text shown to the user.
std::optional<QString> RobotManager::robotTypeName(int robotType) const {
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType);
    if (!row) return std::nullopt;
    return row->name();
}

QString RobotManager::displayNameForType(int robotType) {
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType);
    return row ? row->name() : QString();
}

void RobotManager::log(const QString& line) {
    // The line goes in as an argument, never as the format, because a robot's name in it may
    // contain a percent sign. The crash reporter below gets the line even when the logging
    // category is switched off.
    qCInfo(robotLog, "%s", qPrintable(line));
    CrashReporter::shared().log(line);
}

}  // namespace kuldar
