#pragma once

#include "link/platform/sim/SimGattLayout.h"
#include "link/platform/sim/SimRobotPort.h"
#include "link/platform/sim/SimTimers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kuldar {

class BleBackendEvents;
class SimRobot;

// One Bluetooth LE link to a simulated robot: its GATT server as the application sees it.
// Answers every request after the robot's radio time, writes one after another; the robot's
// frames go out as notifications of 20 bytes at most, on the characteristic that carries API
// responses, once the application has switched its notifications on.
class SimBleSession : public SimRobotPort, public std::enable_shared_from_this<SimBleSession> {
public:
    // Reports go to events() while it is not null; ended is called once when the robot drops the link.
    using Events = std::function<BleBackendEvents*()>;
    using Ended = std::function<void(SimBleSession&)>;

    static constexpr std::size_t kPieceSize = 20;

    SimBleSession(std::shared_ptr<SimRobot> robot, Events events, Ended ended);
    ~SimBleSession() override;

    // Called by the backend right after construction, and when it ends the link itself.
    void open();
    void close();
    SimRobot& robot() { return *robot_; }

    void discoverServices();
    // A write fault spoils writes with response as SimFaults says; writes without response are
    // then lost.
    void write(const std::string& serviceUuid, const std::string& characteristicUuid,
               const std::vector<uint8_t>& value, bool withResponse);
    void read(const std::string& characteristicUuid);
    void setNotify(const std::string& characteristicUuid, bool enabled);

    // SimRobotPort
    void sendApi(const std::vector<uint8_t>& frame) override;
    void notify(CharacteristicRole role, const std::vector<uint8_t>& value) override;
    void dropLink() override;

private:
    void reportWritten(const std::string& serviceUuid, const std::string& characteristicUuid, bool success);
    bool canWrite(const SimGattLayout::Characteristic* characteristic, bool withResponse) const;
    const SimGattLayout::Characteristic* responseCharacteristic() const;
    // Where the characteristic's notifications go; null while the application does not listen.
    BleBackendEvents* listenerOf(const SimGattLayout::Characteristic* characteristic) const;
    void later(std::chrono::steady_clock::duration delay, std::function<void()> task);
    // How long until a write issued now has reached the robot.
    std::chrono::steady_clock::duration radioTimeForWrite();

    std::shared_ptr<SimRobot> robot_;
    Events events_;
    Ended ended_;
    SimGattLayout layout_;
    std::set<std::string> notifying_;
    SimTimers timers_;
    bool open_ = false;
    std::chrono::steady_clock::time_point radioFreeAt_{};
};

}  // namespace kuldar
