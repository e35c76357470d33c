// What robot management tells the user: the connection popup, alerts, toasts and the
// find-my-robot popup. Until the application's popups show them, each is written to the log, so
// that a run shows what the user would have seen.
#include "app/robot/RobotManager.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"

namespace kuldar {

void RobotManager::showConnectingPopup(const QString& displayName) {
    log(QStringLiteral("Popup: connecting to %1").arg(displayName));
}

void RobotManager::showConnectionSuccessPopup(const QString& displayName, std::function<void()>) {
    // No connection popup is shown, so there is none to change into the success popup.
    log(QStringLiteral("Popup: %1").arg(localizedFormat(QStringLiteral("%@ Connected!"), {displayName})));
}

void RobotManager::showConnectionFailurePopup(const QString& robotName, const QString& displayName) {
    log(QStringLiteral("Popup: failed to connect %1 (%2)").arg(robotName, displayName));
}

void RobotManager::dismissConnectionPopup(std::function<void()> completion) {
    if (completion) completion();
}

void RobotManager::showToast(const QString& format, int robotType, double) {
    log(QStringLiteral("Toast: %1").arg(localizedFormat(format, {displayNameForType(robotType)})));
}

void RobotManager::showBatteryCriticalPopup() { log(QStringLiteral("Popup: the robot's battery is critical")); }

void RobotManager::showErrorWithTitle(const QString& title, const QString& message) {
    log(QStringLiteral("Alert: %1: %2").arg(title, message));
}

void RobotManager::showFirmwareTooLowError() { log(QStringLiteral("Alert: Important Firmware Update")); }

void RobotManager::showPopupFindMyRobot() {}

void RobotManager::hidePopupFindMyRobot() {}

}  // namespace kuldar
