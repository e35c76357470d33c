// The connected robot's battery: what each kind of answer and notice means as a battery state,
// the voltage refinement, the critical battery, and the poll of the main navigation.
#include "app/robot/RobotManager.h"

#include "app/platform/NotificationCenter.h"
#include "app/robot/ProgramController.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/wrapper/KuldarQuevToy.h"

#include <array>

namespace kuldar {

namespace {

// A reported value's battery state, by value 0 to 5; other values keep the present state.
// "Full" is a guess that only holds when the robot is not known to charge: a robot that was
// charging and now reports itself full has just been taken off its charger, and one that was
// anything else keeps its state, since the report cannot tell how full it is.
constexpr int kFullUnlessCharging = -1;
using StateTable = std::array<int, 6>;

constexpr StateTable kFirstGenerationPowerState{RobotBatteryStateKeep, RobotBatteryStateCharging, kFullUnlessCharging,
                                                RobotBatteryStateLow,  RobotBatteryStateCritical, RobotBatteryStateKeep};
constexpr StateTable kSecondGenerationNotice{RobotBatteryStateCharging, RobotBatteryStateCharging, kFullUnlessCharging,
                                             kFullUnlessCharging,       RobotBatteryStateLow,      RobotBatteryStateCritical};
constexpr StateTable kSecondGenerationState{RobotBatteryStateCharging, RobotBatteryStateCharging, RobotBatteryStateKeep,
                                            kFullUnlessCharging,       RobotBatteryStateLow,      RobotBatteryStateCritical};
constexpr StateTable kChargerState{RobotBatteryStateKeep, kFullUnlessCharging,   RobotBatteryStateCharging,
                                   RobotBatteryStateCharging, RobotBatteryStateKeep, RobotBatteryStateKeep};

// Percentages up to these (exclusive) are critical, low, medium and high; the rest full.
constexpr std::array<std::uint64_t, 4> kPercentageLevels{21, 41, 61, 81};

int mapped(const StateTable& table, std::optional<std::uint64_t> value, int present) {
    if (!value || *value >= table.size()) return RobotBatteryStateKeep;
    const int state = table[*value];
    if (state != kFullUnlessCharging) return state;
    return present == RobotBatteryStateCharging ? RobotBatteryStateFull : RobotBatteryStateKeep;
}

int percentageLevel(std::uint64_t percentage) {
    int level = RobotBatteryStateCritical;
    for (const std::uint64_t below : kPercentageLevels) {
        if (percentage < below) return level;
        ++level;
    }
    return RobotBatteryStateFull;
}

}  // namespace

void RobotManager::updateBatteryWithState(int state, double voltage) {
    int battery = state == RobotBatteryStateKeep ? robotBattery_ : state;
    // A charging robot's voltage says nothing of how full it is.
    if (voltage > 0 && battery != RobotBatteryStateCharging) {
        if (const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType_))
            battery = row->batteryStateForVoltage(voltage, battery);
    }
    if (battery == RobotBatteryStateCritical && robotBattery_ != RobotBatteryStateCritical) {
        showBatteryCriticalPopup();
        disconnectFromRobot();
    }
    robotBattery_ = battery;
    if (isRobotConnected())
        NotificationCenter::defaultCenter().post(RobotManagerRobotBatteryUpdateNotification, nullptr,
                                                 {{batteryLevelKey, battery}});
}

void RobotManager::powerStateReceived(std::optional<PowerState> powerState, const RobotError& error) {
    if (!error && powerState)
        updateBatteryWithState(mapped(kFirstGenerationPowerState, powerState->state, robotBattery_), powerState->voltage);
    if (robotStateMachine_.isInState(RobotState::querying)) setPersistentOptions();
}

void RobotManager::batteryVoltageReceived(std::optional<double> voltage, const RobotError& error) {
    if (!error && voltage) updateBatteryWithState(RobotBatteryStateKeep, *voltage);
    if (robotStateMachine_.isInState(RobotState::querying)) setPersistentOptions();
}

void RobotManager::batteryPercentageReceived(std::optional<std::uint64_t> percentage, const RobotError& error) {
    if (error) return;
    if (percentage) updateBatteryWithState(percentageLevel(*percentage), -1);
    if (robotStateMachine_.isInState(RobotState::querying)) setPersistentOptions();
}

void RobotManager::batteryStateReceived(std::optional<std::uint64_t> state, const RobotError& error) {
    if (!error && state) updateBatteryWithState(mapped(kSecondGenerationState, state, robotBattery_), -1);
}

void RobotManager::chargerStateReceived(std::optional<std::uint64_t> chargerState, const RobotError& error) {
    if (!error && chargerState) updateBatteryWithState(mapped(kChargerState, chargerState, robotBattery_), -1);
}

// The battery's notices also tell a running program whether the robot now charges.
void RobotManager::firstGenerationBatteryNoticed(std::optional<std::uint64_t> powerState) {
    const int state = mapped(kFirstGenerationPowerState, powerState, robotBattery_);
    updateBatteryWithState(state, -1);
    batteryNoticedForProgram(state);
}

void RobotManager::secondGenerationBatteryNoticed(std::optional<std::uint64_t> powerState) {
    const int state = mapped(kSecondGenerationNotice, powerState, robotBattery_);
    updateBatteryWithState(state, -1);
    batteryNoticedForProgram(state);
}

// A charger that is anything but unknown (0) tells the program whether the robot charges, even
// when the battery's state stays.
void RobotManager::chargerStateNoticed(std::optional<std::uint64_t> chargerState, const RobotError& error) {
    const int state = mapped(kChargerState, chargerState, robotBattery_);
    chargerStateReceived(chargerState, error);
    if (error || !chargerState || *chargerState == 0) return;
    if (ProgramController* const program = executingProgram())
        program->batteryStateChanged(state == RobotBatteryStateCharging);
}

void RobotManager::updateRobotBattery() {
    if (shouldRunRobotCommand() && robot_) robot_->getBatteryInfo();
}

void RobotManager::enableRobotBatteryPolling(bool enable) {
    robotBatteryPing_.stop();
    if (!enable) return;
    updateRobotBattery();
    robotBatteryPing_.start(batteryPollInterval, [this] { batteryPingFired(); });
}

void RobotManager::batteryPingFired() {
    robotBatteryPing_.start(batteryPollInterval, [this] { batteryPingFired(); });
    updateRobotBattery();
}

}  // namespace kuldar
