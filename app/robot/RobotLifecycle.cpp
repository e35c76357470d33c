/*
 * Holds the robot manager's state machine as plain data: the list of states and the table of
 * events with their sources and destination. Both are built on the first call and shared from then
 * on, and the event table derives one of its source lists from the state list. A change here
 * changes which firings the manager accepts, without any of its code being touched.
 */
#include "app/robot/RobotLifecycle.h"

namespace kuldar {

const QStringList& RobotLifecycle::states() {
    using namespace RobotState;
    static const QStringList ordered{disconnected, scanning,        connecting,       validating,
                                     notSupported, querying,        firmwareUpdateCheck, updatingFirmware,
                                     ready,        programStarting, programExecuting, programStopping};
    return ordered;
}

const QList<RobotLifecycle::Event>& RobotLifecycle::events() {
    using namespace RobotState;
    using namespace RobotEvent;
    static const QList<Event> table = [] {
        // Every state but the update's, the disconnected state itself included: a disconnect
        // during an update is part of the update.
        QStringList allButUpdating = states();
        // Eleven of the twelve states remain, so onDisconnected has no transition out of
        // updatingFirmware; an update is left only by onUpdateComplete, onUpdateFailed, onNoUpdate
        // or onFirmwareTooLow.
        allButUpdating.removeAll(updatingFirmware);
        // A connection without an update runs onToySelected, onToyReady, onValidated, onNoUpdate,
        // onQueried: connecting, validating, firmwareUpdateCheck, querying, ready. A finished
        // update goes back to validating, so the robot is validated again. A program that fails to
        // start still passes through programStopping, since didStopProgram is the one event that
        // leads from a run back to ready.
        return QList<Event>{
            {onStartScanning, {disconnected}, scanning},
            {onStopScanning, {scanning}, disconnected},
            {onToySelected, {scanning, connecting, disconnected, validating}, connecting},
            {onToyReady, {connecting}, validating},
            {onReadyFailed, {connecting}, disconnected},
            {onValidationFailed, {validating}, disconnected},
            {onValidated, {validating}, firmwareUpdateCheck},
            {onNotSupported, {validating}, notSupported},
            {onQueried, {querying}, ready},
            {onUpdateComplete, {updatingFirmware}, validating},
            {onUpdateFailed, {updatingFirmware}, disconnected},
            {onUpdateFound, {firmwareUpdateCheck}, updatingFirmware},
            {onNoUpdate, {firmwareUpdateCheck, updatingFirmware}, querying},
            {onForceFirmwareUpdate, {connecting, validating, ready}, updatingFirmware},
            {onFirmwareTooLow, {firmwareUpdateCheck, updatingFirmware}, querying},
            {disconnecting, {querying}, disconnected},
            {onStartProgram, {ready}, programStarting},
            {onStartProgramSuccess, {programStarting}, programExecuting},
            {onStartProgramFailed, {programStarting}, programStopping},
            {doStopProgram, {programStarting, programExecuting}, programStopping},
            {onProgramError, {programExecuting}, programStopping},
            {didStopProgram, {programStopping}, ready},
            {onDisconnected, allButUpdating, disconnected},
        };
    }();
    return table;
}

}  // namespace kuldar
