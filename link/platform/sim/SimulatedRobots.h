#pragma once

#include "link/platform/sim/SimBleBackend.h"
#include "link/platform/sim/SimClassicBackend.h"
#include "link/platform/sim/SimRobot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {

// The unlock codes the simulated robots accept, as the application is configured with them.
// An empty code makes the robots accept any code of the right length.
struct SimUnlockCodes {
    std::vector<uint8_t> firstGeneration;  // 5 bytes
    std::vector<uint8_t> newerFamily;      // 18 bytes
    std::vector<uint8_t> vtr;              // 18 bytes, the VTR model's own
};

// A world of simulated robots with the two backends that reach them. Create it after the main
// queue is installed; everything runs on that queue.
class SimulatedRobots {
public:
    SimulatedRobots();
    ~SimulatedRobots();
    SimulatedRobots(const SimulatedRobots&) = delete;
    SimulatedRobots& operator=(const SimulatedRobots&) = delete;

    // A robot of the toy type (1 to 16), named by the model's prefix and the suffix (a number
    // of its own when the suffix is empty), with the configured unlock code.
    std::shared_ptr<SimRobot> addRobot(int32_t toyType, const std::string& nameSuffix = {});
    void removeRobot(const SimRobot& robot);
    const std::vector<std::shared_ptr<SimRobot>>& robots() const { return robots_; }
    std::shared_ptr<SimRobot> robotNamed(const std::string& name) const;

    // Told after anything a person could see of the robots may have changed (SimRobot::setOnChange),
    // a robot added or removed included; one watcher at a time, nothing to stop watching.
    void setOnChange(std::function<void()> onChange);

    // Applies to the robots there are and to those added later.
    void setUnlockCodes(const SimUnlockCodes& codes);
    // Whether robots sent to deep sleep switch off as real ones do (SimRobot::enterDeepSleep);
    // applies to the robots there are and to those added later.
    void setRobotsSwitchOffInDeepSleep(bool switchOff);
    // Fault switch: the adapter goes off (every link drops) or comes back on.
    void setAdapterPowered(bool powered);
    // A computer without a Bluetooth adapter: the platform reports it as unsupported.
    void removeAdapter();

    SimBleBackend& ble() { return ble_; }
    SimClassicBackend& classic() { return classic_; }
    // Puts the two backends below the Bluetooth platforms; the destructor takes them out again.
    void install();
    void uninstall();

    // A robot of the toy type whose processors run firmware older than the bundled firmware
    // (kOldFirmware), told apart by its name, the same in every run: "KS-F00D-OLD" for the Kest
    // (the model's prefix, F000 plus the toy type in four hexadecimal digits, "-OLD").
    std::shared_ptr<SimRobot> addRobotWithOldFirmware(int32_t toyType);
    static std::string oldFirmwareNameOf(int32_t toyType);
    static constexpr SimVersion kOldFirmware{0, 9, 0};
    // The toy types of the models the application can update.
    static const std::vector<int32_t>& updatableToyTypes();

    // For the application's --simulated-robots, installed: one robot of each model, and one with
    // old firmware of each model the application can update; deep sleep switches them off.
    static std::unique_ptr<SimulatedRobots> startForApplication(const SimUnlockCodes& codes);

private:
    std::vector<uint8_t> unlockCodeFor(const SimModel& model) const;

    SimBleBackend ble_;
    SimClassicBackend classic_;
    std::vector<std::shared_ptr<SimRobot>> robots_;
    SimUnlockCodes codes_;
    uint32_t created_ = 0;
    bool switchOffInDeepSleep_ = false;
    std::function<void()> onChange_;
    bool installed_ = false;
};

}  // namespace kuldar
