// The rover's protections: its eFuse, the motors' temperature, a motor fault and a stall, as the
// robot answers or notices them. Each raises its warning (RobotManagerAlerts.cpp) and tells
// analytics.
#include "app/robot/RobotManager.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"

namespace kuldar {

namespace {

// The values are compared directly with the status numbers the robot sends, so they must not be
// renumbered.
enum MotorThermalState : int { Normal = 0, Warning = 1, Critical = 2 };

}  // namespace

void RobotManager::efuseFaultNoticed() {
    // The notice itself means a fault, so there is no value to test.
    analytics_.trackEvent(Analytics::word(&EventName::efuseFaultOccurred));
    showEfuseError();
}

void RobotManager::efuseStatusReceived(std::optional<bool> isFaultPresent) {
    // A missing answer counts as no fault. The answer has an analytics event separate from the
    // notice's, but raises the same warning.
    if (!isFaultPresent.value_or(false)) return;
    analytics_.trackEvent(Analytics::word(&EventName::efuseStatusTripped));
    showEfuseError();
}

void RobotManager::motorThermalStateReceived(std::uint64_t leftMotorStatus, std::uint64_t rightMotorStatus,
                                             float leftMotorTemperature, float rightMotorTemperature) {
    // The call both grades the state and tells analytics; only the warning on the screen is chosen
    // here.
    switch (motorThermalStateForLeftMotorStatus(leftMotorStatus, rightMotorStatus, leftMotorTemperature,
                                                rightMotorTemperature)) {
    case Warning: showMotorThermalProtectionWarningError(); break;
    case Critical: showMotorThermalProtectionCriticalError(); break;
    default: break;
    }
}

// The worse motor decides: left 1 and right 2 give Critical. A status other than 1 or 2 counts as
// Normal.
int RobotManager::motorThermalStateForLeftMotorStatus(std::uint64_t leftMotorStatus, std::uint64_t rightMotorStatus,
                                                      float leftMotorTemperature, float rightMotorTemperature) {
    int state = Normal;
    if (leftMotorStatus == Critical || rightMotorStatus == Critical)
        state = Critical;
    else if (leftMotorStatus == Warning || rightMotorStatus == Warning)
        state = Warning;
    // A normal answer ends here, so analytics hears only of warnings and critical states.
    if (state == Normal) return state;
    // The temperatures only travel to analytics.
    QVariantMap properties;
    // A property whose word is not available is left out, and the event is still sent with the
    // others.
    const auto add = [&properties](std::optional<QString> PropertyKey::*key, const QVariant& value) {
        if (const auto word = Analytics::word(key)) properties.insert(*word, value);
    };
    add(&PropertyKey::leftMotorStatus, QVariant::fromValue<qulonglong>(leftMotorStatus));
    add(&PropertyKey::rightMotorStatus, QVariant::fromValue<qulonglong>(rightMotorStatus));
    add(&PropertyKey::leftMotorTemperature, leftMotorTemperature);
    add(&PropertyKey::rightMotorTemperature, rightMotorTemperature);
    // Normal has already returned, so anything but Critical is a warning here.
    analytics_.trackEvent(Analytics::word(state == Critical ? &EventName::motorThermalCriticalOccurred
                                                            : &EventName::motorThermalWarningOccurred),
                          properties);
    return state;
}

void RobotManager::motorFaultNoticed(std::optional<bool> isFault) {
    // A notice without a value is treated as no fault.
    if (!isFault.value_or(false)) return;
    analytics_.trackEvent(Analytics::word(&EventName::motorFaultOccurred));
    showMotorFaultError();
}

void RobotManager::motorFaultStateReceived(std::optional<bool> isFault) {
    if (!isFault.value_or(false)) return;
    // The queried state is tracked apart from the notice, so analytics can tell the two sources
    // apart.
    analytics_.trackEvent(Analytics::word(&EventName::motorFaultStatusTripped));
    showMotorFaultError();
}

void RobotManager::motorStallNoticed(std::optional<bool> isTriggered) {
    // Only a stall that has been triggered is reported; false or a missing value passes silently.
    if (!isTriggered.value_or(false)) return;
    analytics_.trackEvent(Analytics::word(&EventName::motorStallOccurred));
    showMotorStallError();
}

}  // namespace kuldar
