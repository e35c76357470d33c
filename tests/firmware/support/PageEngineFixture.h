#pragma once

// The page-writing steps' world: the Bluetooth LE engine over simulated robots that take the
// unlock codes the link is configured with (kept scrambled, as in the application), robots
// brought to where a page step starts (unlocked, in a bootloader, an ST update begun) through
// the engine's own steps, and the checks the page steps' tests share.
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SendCommandStep.h"
#include "firmware/steps/StartStDfuStep.h"
#include "firmware/steps/V1ConnectionStep.h"
#include "link/init/LinkConfiguration.h"
#include "link/protocol/ApiProcessor.h"
#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"
#include "link/util/Hex.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {

class PageEngineFixture : public BleEngineFixture {
protected:
    static constexpr int32_t kTx4 = 1, kK4 = 6, kJw = 8, kZuno = 9, kKest = 13;
    static constexpr uint8_t kFirmwareDevice = 0x1D;

    PageEngineFixture()
    {
        kuldar::LinkConfiguration configuration;
        configuration.setUnlockCode(FirstGeneration, firstGenerationCode());
        configuration.setUnlockCode(NewerFamily, newerFamilyCode());
        configuration.setScrambleMask(0x5C);
        kuldar::LinkConfiguration::install(configuration);
        world->setUnlockCodes({firstGenerationCode(), newerFamilyCode(), newerFamilyCode()});
    }

    static Bytes firstGenerationCode() { return {0x31, 0x32, 0x41, 0x33, 0x34}; }
    static Bytes newerFamilyCode() { return Bytes(18, 0x61); }

    // The codec of the robot's protocol, shared by the steps as a strategy shares it.
    std::shared_ptr<kuldar::ApiProcessor> codecFor(const kuldar::SimRobot& robot)
    {
        const uint32_t version = robot.model().apiVersion;
        if (version == 1) processor = std::make_shared<kuldar::ApiV1Processor>();
        else if (version == 2) processor = std::make_shared<kuldar::ApiV2Processor>();
        else processor = std::make_shared<kuldar::ApiV21Processor>();
        return processor;
    }

    // A first-generation robot connected and unlocked by the engine's connection step, its
    // answers notified.
    std::shared_ptr<Peripheral> unlockedV1(kuldar::SimRobot& robot)
    {
        codecFor(robot);
        V1ConnectionStep connect(central, robot.name(), discoveryStringOf(robot));
        EXPECT_EQ(runFor(connect, 1s), "succeeded");
        auto peripheral = central->findPeripheralByName(robot.name());
        peripheral->setNotify(*peripheral->findCharacteristic(gatt::v1ApiResponse), true);
        pump(100ms);
        return peripheral;
    }

    // ... and in its bootloader with a reflash begun.
    std::shared_ptr<Peripheral> reflashingV1(kuldar::SimRobot& robot)
    {
        auto peripheral = unlockedV1(robot);
        EXPECT_EQ(runFor(*command(robot, 0x00, 0x30, gatt::v1ApiCommand), 1s), "succeeded");
        EXPECT_EQ(runFor(*command(robot, 0x01, 0x02, gatt::v1ApiCommand), 1s), "succeeded");
        return peripheral;
    }

    // A newer robot connected and unlocked, its API answers notified.
    std::shared_ptr<Peripheral> unlockedNewer(kuldar::SimRobot& robot)
    {
        codecFor(robot);
        auto peripheral = connected(robot);
        Characteristic* unlock = peripheral->findCharacteristic(gatt::unlock);
        unlock->setValue(newerFamilyCode());
        peripheral->writeCharacteristic(*unlock, true);
        peripheral->setNotify(*peripheral->findCharacteristic(gatt::apiCharacteristic), true);
        pump(100ms);
        EXPECT_TRUE(robot.isUnlocked());
        return peripheral;
    }

    // ... with its ST update started.
    std::shared_ptr<Peripheral> stUpdating(kuldar::SimRobot& robot)
    {
        auto peripheral = unlockedNewer(robot);
        EXPECT_EQ(runFor(*startSt(robot), 1s), "succeeded");
        return peripheral;
    }

    std::unique_ptr<SendCommandStep> command(const kuldar::SimRobot& robot, uint8_t deviceId, uint8_t commandId,
                                             const char* uuid)
    {
        return std::make_unique<SendCommandStep>(central, robot.name(), uuid, processor, deviceId, commandId,
                                                 ++sequence, Bytes{}, 0xFF, 0xFF);
    }

    std::unique_ptr<StartStDfuStep> startSt(const kuldar::SimRobot& robot, uint8_t commandId = 0x06)
    {
        return std::make_unique<StartStDfuStep>(central, robot.name(), gatt::apiCharacteristic, processor,
                                                kFirmwareDevice, commandId, 0, Bytes{0x01});
    }

    // Bytes the robot notifies on the characteristic, as the platform would deliver them.
    void notify(const Peripheral& peripheral, const char* uuid, const Bytes& bytes)
    {
        reportForCharacteristic(Bthp_OpValue, peripheral.getHandle(), uuid, bytes);
    }

    // The values the engine wrote to the characteristic, as its log shows them.
    std::vector<Bytes> writtenTo(const std::string& uuid) const
    {
        const std::string prefix = "Characteristic: " + uuid + " writing: ";
        std::vector<Bytes> values;
        for (const auto& line : log.infos()) {
            if (line.rfind(prefix, 0) == 0) values.push_back(kuldar::hexToBytes('-', line.substr(prefix.size())));
        }
        return values;
    }

    // No handler of a step is left on the central manager, the peripheral or the codec.
    bool listensToNothing(const Peripheral& peripheral) const
    {
        return central->PeripheralDiscovered.empty() && central->PeripheralConnected.empty() &&
               central->PeripheralDisconnected.empty() && peripheral.DiscoveredCharacteristic.empty() &&
               peripheral.DidWriteCharacteristic.empty() && peripheral.DidUpdateCharacteristic.empty() &&
               peripheral.DidChangeCharacteristicOptions.empty() && processor->DataParsed.empty() &&
               processor->APICommandFailed.empty();
    }

    static constexpr auto FirstGeneration = kuldar::LinkConfiguration::UnlockCode::FirstGeneration;
    static constexpr auto NewerFamily = kuldar::LinkConfiguration::UnlockCode::NewerFamily;

    std::shared_ptr<kuldar::ApiProcessor> processor = std::make_shared<kuldar::ApiV2Processor>();
    uint8_t sequence = 0x40;
};

}  // namespace firmware_updater::test
