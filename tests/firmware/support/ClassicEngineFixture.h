#pragma once

// The engine's classic side on virtual time: the real Btp_ platform over the simulated classic
// robots, a stand-in for the link core's classic callback in the platform's slot when the
// bridge takes it, and one classic manager. The Bluetooth LE side of BleEngineFixture runs
// beside it, as in an update.
#include "firmware/platform/ClassicBTManager.h"
#include "firmware/platform/PlatformClassicBridge.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {

// The operation codes that reached the classic callback the bridge found in the slot.
inline std::vector<int>& classicCoreReports()
{
    static std::vector<int> codes;
    return codes;
}

inline int classicCoreCallback(int code, void*, const Btp_CallbackArgs*)
{
    classicCoreReports().push_back(code);
    return 0;
}

// The bridge's callback while a test holds back the platform's status reports.
inline Btp_Callback& heldBackFrom()
{
    static Btp_Callback callback = nullptr;
    return callback;
}

inline int holdingBackStatus(int code, void* handle, const Btp_CallbackArgs* args)
{
    return code == Btp_OpPeripheralStatus ? 0 : heldBackFrom()(code, handle, args);
}

class ClassicEngineFixture : public BleEngineFixture {
protected:
    ClassicEngineFixture()
    {
        Btp_setCallback(&classicCoreCallback);
        classicCoreReports().clear();
        classicBridge.init();
    }

    ~ClassicEngineFixture() override
    {
        manager.reset();
        classicBridge.final();
    }

    // A robot already in range: the system has announced its accessory.
    std::shared_ptr<kuldar::SimRobot> addClassicRobot()
    {
        auto robot = world->addRobot(kClassic);
        queue.runUntilIdle();
        return robot;
    }

    static std::string discoveryStringOf(const kuldar::SimRobot& robot)
    {
        return kuldar::ClassicDiscoveryString::build(robot.name(), robot.identifier());
    }

    // Connection attempts that neither open nor fail: the platform reports a session it cannot
    // open as failed at once, and until released its status reports are held back here, so that
    // the test reports how each attempt ends.
    void holdAttempts()
    {
        if (Btp_getCallback() == &holdingBackStatus) return;
        heldBackFrom() = Btp_getCallback();
        Btp_setCallback(&holdingBackStatus);
    }
    void releaseAttempts()
    {
        if (Btp_getCallback() == &holdingBackStatus) Btp_setCallback(heldBackFrom());
    }

    // The robot's accessory as a discovery reports it, not connected.
    std::shared_ptr<ClassicPeripheral> found(const kuldar::SimRobot& robot)
    {
        manager->handleDiscoveryStringReceived(discoveryStringOf(robot));
        return manager->findPeripheralByAddress(robot.identifier());
    }

    // The robot's accessory with its session open.
    std::shared_ptr<ClassicPeripheral> connectedClassic(const kuldar::SimRobot& robot)
    {
        auto peripheral = found(robot);
        manager->connectPeripheral(peripheral);
        pump(1s);
        EXPECT_EQ(peripheral->state(), ClassicPeripheral::State::connected);
        return peripheral;
    }

    static std::string lowerCase(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    // A report as the platform delivers it, straight into the classic bridge.
    void classicReport(int code, void* handle, Btp_CallbackArgs args = {})
    {
        classicBridge.handleOpCode(code, handle, &args);
    }
    void reportState(void* handle, int32_t state)
    {
        Btp_CallbackArgs args{};
        args.status = state;
        classicReport(Btp_OpPeripheralStatus, handle, args);
    }

    static constexpr int32_t kClassic = 7;  // "Kuldar-", version 1 commands over a classic session

    PlatformClassicBridge& classicBridge = PlatformClassicBridge::instance();
    std::unique_ptr<ClassicBTManager> manager = std::make_unique<ClassicBTManager>();
};

}  // namespace firmware_updater::test
