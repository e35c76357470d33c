#pragma once

#include "link/init/LinkConfiguration.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "tests/firmware/support/FirmwareBindingGuard.h"

#include <cstdint>
#include <vector>

namespace firmware_updater::test {

// The link configuration a host brings for the newer robots' updates: an unlock code the
// simulated robots accept and a firmware binding secret their DFU bootloaders check init packets
// with. The default configuration and the binding come back when it goes.
class NewerRobotConfiguration {
public:
    explicit NewerRobotConfiguration(kuldar::SimulatedRobots& world)
    {
        const std::vector<uint8_t> unlock(18, 0x6B);
        kuldar::LinkConfiguration configuration;
        configuration.setUnlockCode(kuldar::LinkConfiguration::UnlockCode::NewerFamily, unlock);
        configuration.setFirmwareBindingSecret({0x0F, 0x1E, 0x2D});
        kuldar::LinkConfiguration::install(configuration);
        world.setUnlockCodes({{}, unlock, {}});
    }
    ~NewerRobotConfiguration() { kuldar::LinkConfiguration::install(kuldar::LinkConfiguration()); }
    NewerRobotConfiguration(const NewerRobotConfiguration&) = delete;
    NewerRobotConfiguration& operator=(const NewerRobotConfiguration&) = delete;

private:
    FirmwareBindingGuard bindingGuard_;
};

}  // namespace firmware_updater::test
