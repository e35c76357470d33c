/*
 * Gives the names that the robot manager and its callers share for states and events, and the type
 * that ties them together in a transition table. The names are plain strings compared by value, so
 * a firing, a state query and the table agree only when they use these constants. The state names
 * also carry meaning in their prefix, which the manager tests to tell whether a robot is usable.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kuldar {

// The robot manager's states. "notinitialized_" marks the states without a usable robot,
// "initialized_" those with one.
namespace RobotState {
inline const QString disconnected = QStringLiteral("notinitialized_disconnected");
inline const QString scanning = QStringLiteral("notinitialized_scanning");
inline const QString connecting = QStringLiteral("notinitialized_connecting");
inline const QString validating = QStringLiteral("notinitialized_validating");
// A resting place: the table leads out of it by onDisconnected alone.
inline const QString notSupported = QStringLiteral("notinitialized_notSupported");
// Left for ready by onQueried, or for disconnected by the event called disconnecting.
inline const QString querying = QStringLiteral("notinitialized_querying");
inline const QString firmwareUpdateCheck = QStringLiteral("notinitialized_firmwareUpdateCheck");
inline const QString updatingFirmware = QStringLiteral("notinitialized_updatingFirmware");
inline const QString ready = QStringLiteral("initialized_ready");
inline const QString programStarting = QStringLiteral("initialized_programStarting");
inline const QString programExecuting = QStringLiteral("initialized_programExecuting");
inline const QString programStopping = QStringLiteral("initialized_programStopping");
// Must be tested at the start of a state's name, not anywhere in it: "notinitialized_ready" would
// contain "initialized_" too, but does not start with it. A new state with this prefix counts as
// connected at once.
inline const QString connectedPrefix = QStringLiteral("initialized_");
}  // namespace RobotState

// The robot manager's events, fired through RobotManager::fireStateMachineEvent.
namespace RobotEvent {
inline const QString onStartScanning = QStringLiteral("onStartScanning");
inline const QString onStopScanning = QStringLiteral("onStopScanning");
inline const QString onToySelected = QStringLiteral("onToySelected");
inline const QString onToyReady = QStringLiteral("onToyReady");
inline const QString onReadyFailed = QStringLiteral("onReadyFailed");
inline const QString onValidationFailed = QStringLiteral("onValidationFailed");
inline const QString onValidated = QStringLiteral("onValidated");
inline const QString onNotSupported = QStringLiteral("onNotSupported");
inline const QString onQueried = QStringLiteral("onQueried");
inline const QString onUpdateComplete = QStringLiteral("onUpdateComplete");
inline const QString onUpdateFailed = QStringLiteral("onUpdateFailed");
inline const QString onUpdateFound = QStringLiteral("onUpdateFound");
inline const QString onNoUpdate = QStringLiteral("onNoUpdate");
// Accepted in connecting, validating and ready, and so the one way into updatingFirmware that
// skips firmwareUpdateCheck.
inline const QString onForceFirmwareUpdate = QStringLiteral("onForceFirmwareUpdate");
inline const QString onFirmwareTooLow = QStringLiteral("onFirmwareTooLow");
// An event in spite of its form, easily confused with the state disconnected; it is accepted in
// querying only.
inline const QString disconnecting = QStringLiteral("disconnecting");
inline const QString onStartProgram = QStringLiteral("onStartProgram");
inline const QString onStartProgramSuccess = QStringLiteral("onStartProgramSuccess");
inline const QString onStartProgramFailed = QStringLiteral("onStartProgramFailed");
// Asks for the stop and leads into programStopping; didStopProgram below reports its end and leads
// back to ready.
inline const QString doStopProgram = QStringLiteral("doStopProgram");
inline const QString onProgramError = QStringLiteral("onProgramError");
inline const QString didStopProgram = QStringLiteral("didStopProgram");
inline const QString onDisconnected = QStringLiteral("onDisconnected");
}  // namespace RobotEvent

// The shape of the robot manager's state machine: its states and its events with their sources
// and destination, each in the order in which the machine registers them.
class RobotLifecycle {
public:
    struct Event {
        QString name;
        // The states in which the event may fire; in any other it is refused and the state stays
        // as it is.
        QStringList sources;
        QString destination;
    };

    // Both return a reference to one list that lives as long as the process, so callers may keep
    // it.
    static const QStringList& states();
    static const QList<Event>& events();
};

}  // namespace kuldar
