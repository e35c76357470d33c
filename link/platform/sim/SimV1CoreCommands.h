#pragma once

#include "link/platform/MainQueue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kuldar {

class SimRobot;

// The core device (0x00) of the version 1 robots, beyond the ping, versions and sleep of
// SimStandardCommands: Bluetooth name and information, power state with the battery-state message
// that command 33 switches on, charger state, inactivity time-out, the factory configuration
// block's CRC (on the TX4 and TROV+ models only, as the real ones), and the messages of a robot
// that falls asleep by itself. Tests set the battery and the charger; the power state follows.
// The codes are the simulated robot's own: power state 1 charging, 2 ok, 3 low, 4 critical;
// charger 0 idle, 1 charging. A payload of the wrong length is answered "bad data length".
class SimV1CoreCommands {
public:
    static constexpr uint8_t kPowerCharging = 1, kPowerOk = 2, kPowerLow = 3, kPowerCritical = 4;
    static constexpr uint8_t kChargerIdle = 0, kChargerCharging = 1;
    static constexpr float kCriticalThreshold = 3.4F, kLowThreshold = 3.6F;
    static constexpr uint32_t kDefaultFactoryConfigBlockCrc = 0x0F1E2D3C;

    void install(SimRobot& robot);

    // The robot's advertised name until command 16 or a test sets another.
    std::string bluetoothName() const;
    void setBluetoothName(std::string name) { bluetoothName_ = std::move(name); }
    // Twelve ASCII characters: the robot's MAC address, the last 12 hexadecimal digits of its
    // identifier.
    std::string bluetoothAddress() const;

    void setBatteryVoltage(float volts);
    // Each start of charging counts as one charge; its end starts the time since the last charge.
    void setCharging(bool charging);
    float batteryVoltage() const { return voltage_; }
    bool isCharging() const { return charging_; }
    uint8_t powerState() const;
    uint8_t chargerState() const { return charging_ ? kChargerCharging : kChargerIdle; }
    uint16_t numberOfCharges() const { return charges_; }
    // Whole seconds since the last charge ended, at most 65535; 0 while charging or before any.
    uint16_t timeSinceLastCharge() const;
    bool isBatteryNotifyOn() const { return batteryNotify_; }

    void setFactoryConfigBlockCrc(uint32_t crc) { crc_ = crc; }
    uint32_t factoryConfigBlockCrc() const { return crc_; }
    uint16_t inactivityTimeout() const { return inactivityTimeout_; }

    // The robot falls asleep by itself: the will-sleep message, the did-sleep message, and from
    // then on it sleeps.
    void fallAsleep();

private:
    void installInformation();
    void installPower();
    void reportPowerState(uint8_t before);

    SimRobot* robot_ = nullptr;
    std::optional<std::string> bluetoothName_;
    float voltage_ = 3.9F;
    bool charging_ = false;
    uint16_t charges_ = 0;
    std::optional<MainQueue::TimePoint> chargeEnded_;
    bool batteryNotify_ = false;
    uint32_t crc_ = kDefaultFactoryConfigBlockCrc;
    uint16_t inactivityTimeout_ = 600;
};

}  // namespace kuldar
