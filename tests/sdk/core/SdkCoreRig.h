#pragma once

// The toy layer's core bridge over the real link core, the real Bluetooth platforms and the
// simulated robots, on virtual time; with recording stand-ins for the Mesk listeners and the
// command objects.
#include "link/init/LinkConfiguration.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "sdk/core/KDRAPIDataReceived.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskReceived.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kdr::test {

// Unlock codes of these tests' own; the robots are told the same.
inline kuldar::LinkConfiguration sdkTestConfiguration()
{
    kuldar::LinkConfiguration configuration;
    configuration.setUnlockCode(kuldar::LinkConfiguration::UnlockCode::FirstGeneration, {0x51, 0x52, 0x53, 0x54, 0x55});
    std::vector<uint8_t> newer(18);
    std::vector<uint8_t> vtr(18);
    for (uint8_t i = 0; i < 18; ++i) {
        newer[i] = static_cast<uint8_t>(0x70 + i);
        vtr[i] = static_cast<uint8_t>(0x90 + i);
    }
    configuration.setUnlockCode(kuldar::LinkConfiguration::UnlockCode::NewerFamily, newer);
    configuration.setUnlockCode(kuldar::LinkConfiguration::UnlockCode::Vtr, vtr);
    configuration.setScrambleMask(0x6B);
    return configuration;
}

struct HeardMesk {
    const KDRMesk* mesk;  // for identity only: the message lives while the listeners are called
    std::string text;
    std::string name;
    void* toy;
};

// Mesk listeners are called on the main queue, which the tests pump on their own thread.
class RecordingMeskListener : public KDRMeskReceived {
public:
    void meskReceived(const KDRMesk& mesk, void* toy) override { heard.push_back({&mesk, mesk.string(), mesk.name(), toy}); }

    std::vector<std::string> textsFrom(void* toy) const
    {
        std::vector<std::string> texts;
        for (const auto& one : heard) {
            if (one.toy == toy) texts.push_back(one.text);
        }
        return texts;
    }

    std::vector<HeardMesk> heard;
};

struct HeardResponse {
    std::vector<uint8_t> data;
    uint8_t source;
    bool operator==(const HeardResponse&) const = default;
};

struct HeardError {
    KDRError error;
    uint8_t source;
    bool operator==(const HeardError&) const = default;
};

// A command object reduced to what its toy sees of it.
class RecordingCommand : public KDRAPIDataReceived {
public:
    void handleAPIResponse(const std::vector<uint8_t>& data, uint8_t source) override
    {
        responses.push_back({data, source});
    }
    void handleAPIError(const KDRError& error, uint8_t source) override { errors.push_back({error, source}); }

    std::vector<HeardResponse> responses;
    std::vector<HeardError> errors;
};

class SdkCoreRig {
public:
    SdkCoreRig()
    {
        kuldar::MainQueue::install(&queue);
        kuldar::BthPlatform::instance().resetForTesting();
        kuldar::BtPlatform::instance().resetForTesting();
        const auto configuration = sdkTestConfiguration();
        using Code = kuldar::LinkConfiguration::UnlockCode;
        kuldar::LinkConfiguration::install(configuration);
        world = std::make_unique<kuldar::SimulatedRobots>();
        world->setUnlockCodes({configuration.unlockCode(Code::FirstGeneration),
                               configuration.unlockCode(Code::NewerFamily), configuration.unlockCode(Code::Vtr)});
        world->install();
        // The switch of the toy layer's logging goes through the bridge, as in the application.
        KDRCoreBridge::connectLogger();
        bridge().initBridge();
        // What the core reports as it starts (the Bluetooth state) goes before the test begins.
        queue.runUntilIdle();
    }

    ~SdkCoreRig()
    {
        bridge().cleanup();
        bridge().final();
        queue.runUntilIdle();
        world.reset();
        kuldar::BthPlatform::instance().resetForTesting();
        kuldar::BtPlatform::instance().resetForTesting();
        kuldar::LinkConfiguration::install(kuldar::LinkConfiguration());
        kuldar::MainQueue::install(nullptr);
    }

    SdkCoreRig(const SdkCoreRig&) = delete;
    SdkCoreRig& operator=(const SdkCoreRig&) = delete;

    static KDRCoreBridge& bridge() { return KDRCoreBridge::sharedBridge(); }

    static std::string discoveryString(const kuldar::SimRobot& robot)
    {
        if (robot.model().isClassic()) {
            return kuldar::ClassicDiscoveryString::build(robot.name(), robot.identifier());
        }
        return kuldar::BleDiscoveryString::build(robot.name(), robot.rssi(), robot.identifier());
    }

    static KDRDiscoveryInfo discoveryInfo(const kuldar::SimRobot& robot)
    {
        return KDRDiscoveryInfo(robot.name(), static_cast<KDRToyType>(robot.model().toyType), robot.identifier(),
                                static_cast<int8_t>(robot.rssi()));
    }

    // A native toy connected by Mesk to the simulated robot, with virtual time run until the
    // listener has heard it become ready.
    void* connect(const kuldar::SimRobot& robot, RecordingMeskListener& listener)
    {
        void* toy = nullptr;
        EXPECT_EQ(bridge().createObject(&toy, KDRCoreBridge::toyObject), 0);
        const KDRMesk connect("connecttoyds", 'b', KDRMesk::Arguments{{"ds", discoveryString(robot)}});
        EXPECT_EQ(bridge().sendMesk(connect, toy), 0);
        queue.advance(std::chrono::seconds(10));
        EXPECT_EQ(listener.textsFrom(toy),
                  (std::vector<std::string>{"b:toychangedstate(state=1;)", "b:toychangedstate(state=2;)"}));
        return toy;
    }

    // The toy layer's lines of one logger, without the "(name) " in front.
    std::vector<std::string> linesOf(const std::string& logger) const
    {
        std::vector<std::string> lines;
        const std::string prefix = "(" + logger + ") ";
        for (const auto& all : {log.infos(), log.errors()}) {
            for (const auto& line : all) {
                if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
            }
        }
        return lines;
    }

    kuldar::ManualQueue queue;
    kuldar::test::LogCapture log;
    std::unique_ptr<kuldar::SimulatedRobots> world;
};

}  // namespace kdr::test
