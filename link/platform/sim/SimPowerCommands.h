#pragma once

#include <cstdint>

namespace kuldar {

class SimRobot;

// The power device of the version 2 robots, beyond the sleep and wake of SimStandardCommands: the
// battery's voltage (raw hundredths and volts), its state, voltage state with its thresholds and
// percentage, the charger's state, deep sleep and the change notifications that the enable
// commands switch on. Tests set the voltage and the charger; a change sends the notifications
// that are on. The state bytes: voltage state 0 ok, 1 low, 2 critical; battery state 1 while
// charging, else 3 ok, 4 low, 5 critical; charger 1 not charging, 2 charging (as the application
// reads the robots' battery and charger states).
class SimPowerCommands {
public:
    static constexpr uint8_t kVoltageOk = 0, kVoltageLow = 1, kVoltageCritical = 2;
    static constexpr uint8_t kBatteryCharging = 1, kBatteryOk = 3, kBatteryLow = 4, kBatteryCritical = 5;
    static constexpr uint8_t kChargerIdle = 1, kChargerCharging = 2;
    static constexpr float kCriticalThreshold = 3.4F, kLowThreshold = 3.6F, kHysteresis = 0.1F, kFullVoltage = 4.2F;

    void install(SimRobot& robot);

    void setBatteryVoltage(float volts);
    void setCharging(bool charging);
    float batteryVoltage() const { return voltage_; }
    bool isCharging() const { return charging_; }

    uint8_t voltageState() const;
    uint8_t batteryState() const;
    uint8_t chargerState() const { return charging_ ? kChargerCharging : kChargerIdle; }
    uint8_t percentage() const;

private:
    void installQueries();
    void installSwitches();
    // Sends the notifications, among those that are on, whose state has changed.
    void reportChanges(uint8_t batteryBefore, uint8_t voltageBefore, uint8_t chargerBefore);

    SimRobot* robot_ = nullptr;
    float voltage_ = 3.9F;
    bool charging_ = false;
    bool batteryNotify_ = false;
    bool voltageNotify_ = false;
    bool chargerNotify_ = false;
};

}  // namespace kuldar
