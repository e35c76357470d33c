#pragma once

#include "link/init/CharacteristicRole.h"
#include "link/platform/sim/SimApiEndpoint.h"
#include "link/platform/sim/SimApplication.h"
#include "link/platform/sim/SimDfuBootloader.h"
#include "link/platform/sim/SimFaults.h"
#include "link/platform/sim/SimIoCommands.h"
#include "link/platform/sim/SimModel.h"
#include "link/platform/sim/SimMotion.h"
#include "link/platform/sim/SimPowerCommands.h"
#include "link/platform/sim/SimRobotPort.h"
#include "link/platform/sim/SimRoverProtections.h"
#include "link/platform/sim/SimSectionBootloader.h"
#include "link/platform/sim/SimSensorCommands.h"
#include "link/platform/sim/SimStBootloader.h"
#include "link/platform/sim/SimTimers.h"
#include "link/platform/sim/SimTiming.h"
#include "link/platform/sim/SimV1Bootloader.h"
#include "link/platform/sim/SimV1CoreCommands.h"
#include "link/platform/sim/SimV1RobotCommands.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kuldar {

// One simulated robot: what it advertises, its unlock and wake checks, what its processors run,
// its out-of-box and pending-update state, its API channel and its fault switches. Lives on the
// main queue; a backend connects it to the application through a SimRobotPort.
class SimRobot {
public:
    static constexpr uint8_t kPrimary = SimModel::kPrimaryProcessor;

    SimRobot(const SimModel& model, std::string name, std::string identifier);
    ~SimRobot();
    SimRobot(const SimRobot&) = delete;
    SimRobot& operator=(const SimRobot&) = delete;

    const SimModel& model() const { return model_; }
    const std::string& name() const { return name_; }
    // The Bluetooth LE identifier, or the classic robot's address.
    const std::string& identifier() const { return identifier_; }
    // The robot's MAC address as a robot reports it: twelve hexadecimal digits without
    // separators, the last twelve of its identifier (the classic robot's is its address).
    std::string macAddress() const;
    int64_t rssi() const { return rssi_; }
    void setRssi(int64_t rssi) { rssi_ = rssi; }

    // The unlock code the robot accepts on its anti-DoS characteristic. Until one is set, any
    // code of the model's length unlocks it.
    void setUnlockCode(std::vector<uint8_t> code) { unlockCode_ = std::move(code); }
    void setApplication(SimApplication application, uint8_t processor = kPrimary);
    SimApplication application(uint8_t processor = kPrimary) const;
    void setMainAppVersion(SimVersion version, uint8_t processor = kPrimary);
    SimVersion mainAppVersion(uint8_t processor = kPrimary) const;
    void setOutOfBox(bool outOfBox) { outOfBox_ = outOfBox; }
    bool isOutOfBox() const { return outOfBox_; }
    // Empty: no processor update pending.
    void setPendingUpdates(std::vector<uint8_t> flags) { pendingUpdates_ = std::move(flags); }
    const std::vector<uint8_t>& pendingUpdates() const { return pendingUpdates_; }

    SimFaults& faults() { return faults_; }
    const SimFaults& faults() const { return faults_; }
    SimTiming& timing() { return timing_; }
    SimResponder& responder() { return api_.responder(); }
    SimMotion& motion() { return motion_; }
    const SimMotion& motion() const { return motion_; }
    // The version 1 core and robot devices (inert on the other generations).
    SimV1CoreCommands& v1Core() { return v1Core_; }
    SimV1RobotCommands& v1Robot() { return v1Robot_; }
    SimSensorCommands& sensors() { return sensors_; }
    SimIoCommands& io() { return io_; }
    SimPowerCommands& power() { return power_; }
    // The rover's eFuse, thermal, motor-fault and stall switches (inert on the other models).
    SimRoverProtections& protections() { return protections_; }
    // The bootloaders (inert on the models without them).
    SimV1Bootloader& v1Bootloader() { return v1Bootloader_; }
    SimStBootloader& stBootloader() { return stBootloader_; }
    SimDfuBootloader& dfuBootloader() { return dfuBootloader_; }
    SimSectionBootloader& sectionBootloader() { return sectionBootloader_; }
    const std::vector<SimCommand>& receivedCommands() const { return api_.received(); }
    // Everything the robot's radio has taken over its life: each link brought up, each service
    // discovery, write, read and notification switch. Tests use it to act at a chosen moment
    // of a dialogue.
    uint32_t requestCount() const { return requests_; }
    void noteRequest() { ++requests_; }

    bool isUnlocked() const { return unlocked_; }
    // First generation: the unlock code was also written to the two other unlock characteristics,
    // in turn, as the firmware engine unlocks; the robot then takes commands without its wake byte.
    bool isUnlockedForUpdate() const { return unlockStage_ == kUnlockStages; }
    bool isAwake() const { return awake_; }
    bool isLinked() const { return port_ != nullptr; }
    bool isRestarting() const { return restarting_; }
    bool isAdvertising() const { return !isLinked() && isInRange(); }
    // Neither restarting, in deep sleep nor out of range: it can be found and connected.
    bool isInRange() const { return !restarting_ && !deepAsleep_ && !faults_.outOfRange; }
    bool isInDeepSleep() const { return deepAsleep_; }

    // Fault switch: the robot ends the link now.
    void dropLink();
    // Told after anything a person could see of the robot may have changed: a command it took, a
    // drive, stop or yaw reset, its link coming up or going down. Between two of these, only a
    // moving robot changes (its pose follows the time).
    void setOnChange(std::function<void()> onChange);

    // From the backend.
    void linkUp(SimRobotPort& port);
    void linkDown();
    // A write to the characteristic of that role; false when the robot refuses it (a wrong
    // unlock code). API bytes reach the command parser only once the robot accepts commands.
    bool writeCharacteristic(CharacteristicRole role, const std::vector<uint8_t>& value);
    // The DFU information value: corrupt marker at byte 3, location at byte 4 (1 bootloader,
    // 2 main application).
    std::vector<uint8_t> applicationInformation() const;
    // Tests: the DFU information reads these bytes instead, whatever the robot runs (the other
    // layouts of the value the robots' generations have had); nothing goes back to the above.
    void overrideApplicationInformation(std::optional<std::vector<uint8_t>> value) {
        informationOverride_ = std::move(value);
    }

    // From command handlers. Messages go out after the robot's message time.
    void sendAsync(uint8_t deviceId, uint8_t commandId, std::vector<uint8_t> data, uint8_t processor = kPrimary,
                   uint8_t sequence = 0);
    // A value notified on a characteristic while the link is up.
    void notify(CharacteristicRole role, const std::vector<uint8_t>& value);
    void setAwake(bool awake) { awake_ = awake; }
    // The processor starts its main application at the next restart, when it has a valid one.
    void requestJumpToMain(uint8_t processor = kPrimary);
    // Drops the link and comes back after the restart time.
    void restart();
    // Asleep at once; when it switches off in deep sleep, after the delay the link drops and it
    // is not found again until it wakes (put on its charger). Off by default, so that a test
    // can go on talking to a robot it sent to deep sleep.
    void enterDeepSleep(MainQueue::Duration after);
    void wakeFromDeepSleep() { deepAsleep_ = false; }
    void setSwitchesOffInDeepSleep(bool switchesOff) { switchesOffInDeepSleep_ = switchesOff; }

private:
    struct Processor {
        SimApplication application = SimApplication::Main;
        SimVersion version{1, 0, 0};
        bool jumpRequested = false;
    };

    static constexpr int kUnlockStages = 3;

    bool acceptsCommands() const;
    bool checkUnlock(const std::vector<uint8_t>& code);
    bool isUnlockCode(const std::vector<uint8_t>& value) const;
    // A first-generation unlock characteristic after the first; false refuses the write.
    bool takeLaterUnlockStage(int stage, const std::vector<uint8_t>& value);
    void finishRestart();
    Processor& processor(uint8_t id);
    const Processor& processor(uint8_t id) const;

    SimModel model_;
    std::string name_;
    std::string identifier_;
    int64_t rssi_ = -60;
    std::vector<uint8_t> unlockCode_;
    std::map<uint8_t, Processor> processors_;
    bool outOfBox_ = false;
    std::vector<uint8_t> pendingUpdates_;
    SimFaults faults_;
    SimTiming timing_;
    SimApiEndpoint api_;
    SimMotion motion_;
    SimV1CoreCommands v1Core_;
    SimV1RobotCommands v1Robot_;
    SimSensorCommands sensors_;
    SimIoCommands io_;
    SimPowerCommands power_;
    SimRoverProtections protections_;
    SimV1Bootloader v1Bootloader_;
    SimStBootloader stBootloader_;
    SimDfuBootloader dfuBootloader_;
    std::optional<std::vector<uint8_t>> informationOverride_;
    SimSectionBootloader sectionBootloader_;
    SimTimers timers_;
    SimRobotPort* port_ = nullptr;
    std::function<void()> onChange_;
    bool unlocked_ = false;
    int unlockStage_ = 0;  // unlock characteristics written with the code in turn
    bool awake_ = false;
    bool switchesOffInDeepSleep_ = false;
    std::atomic<bool> deepAsleep_{false};  // read with restarting_
    uint32_t requests_ = 0;
    std::atomic<bool> restarting_{false};  // also read by the classic backend's accessory list
};

}  // namespace kuldar
