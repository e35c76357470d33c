#pragma once

// The DFU steps' world: the page steps' world (configured unlock codes, codecs, the log of what
// was written) with a firmware binding of the test's own installed for both the engine and the
// simulated DFU bootloaders, robots brought to where a DFU step starts, and init packets the
// bootloaders take.
#include "firmware/platform/GattIdentifiers.h"
#include "link/init/FirmwareBinding.h"
#include "link/platform/sim/SimDfuBootloader.h"
#include "tests/firmware/support/FirmwareBindingGuard.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace firmware_updater::test {

class DfuEngineFixture : public PageEngineFixture {
protected:
    static constexpr int32_t kGx = 2, kPulsetaps = 14;

    DfuEngineFixture() { kuldar::FirmwareBinding::install(kuldar::FirmwareBinding(bindingSecret())); }

    static Bytes bindingSecret() { return {0x51, 0x4B, 0x07, 0xE2}; }

    static Bytes image(std::size_t size)
    {
        Bytes bytes(size);
        std::iota(bytes.begin(), bytes.end(), uint8_t{1});
        return bytes;
    }

    // An init packet of that many bytes which a bootloader takes once it is bound to the robot.
    static Bytes initPacket(std::size_t size = 14) { return kuldar::SimDfuBootloader::initPacket(image(size - 2)); }
    static Bytes boundInitPacket(const kuldar::SimRobot& robot, std::size_t size = 14)
    {
        return kuldar::FirmwareBinding::installed().bind(initPacket(size), robot.name());
    }

    // A robot in its bootloader, connected and unlocked, the control point's answers notified.
    std::shared_ptr<Peripheral> inBootloader(kuldar::SimRobot& robot)
    {
        robot.setApplication(kuldar::SimApplication::Bootloader);
        auto peripheral = unlockedNewer(robot);
        peripheral->setNotify(*peripheral->findCharacteristic(gatt::dfuControlPoint), true);
        pump(100ms);
        return peripheral;
    }

    // The robot's bootloader answers too late for a step to hear it; what the test notifies
    // comes first.
    static void silence(kuldar::SimRobot& robot) { robot.timing().answer = std::chrono::minutes(5); }

    // No handler of a step is left on the central manager or the peripheral.
    bool leftNothingOn(const Peripheral& peripheral) const
    {
        return central->PeripheralDisconnected.empty() && peripheral.DidWriteCharacteristic.empty() &&
               peripheral.DidUpdateCharacteristic.empty() && peripheral.DiscoveredCharacteristic.empty() &&
               peripheral.DidChangeCharacteristicOptions.empty();
    }

    FirmwareBindingGuard bindingGuard;
};

}  // namespace firmware_updater::test
