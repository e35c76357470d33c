#pragma once

// The rover's and the code-named robot's updates on the simulated robots: a binding of the
// test's own for the prepare blocks (the process's binding is put back afterwards), images with
// metadata files that the simulated bootloader takes, and strategies run by an Updater on
// virtual time.
#include "firmware/engine/Updater.h"
#include "firmware/strategies/LirkStrategy.h"
#include "firmware/strategies/QVXStrategy.h"
#include "tests/firmware/support/RoverEngineFixture.h"
#include "tests/firmware/support/SectionFiles.h"

#include <string>
#include <vector>

namespace firmware_updater::test {

class SectionUpdateFixture : public RoverEngineFixture {
protected:
    static constexpr uint8_t kNordic = 1, kSt = 2;
    static constexpr std::chrono::seconds kDelay{1};

    // The strategy's top-level steps by name; takes them out of the strategy.
    static std::vector<std::string> topLevel(Strategy& strategy)
    {
        std::vector<std::string> names;
        while (Step* step = strategy.currentStep()) {
            names.push_back(step->name());
            strategy.popStep();
        }
        return names;
    }

    // Runs the strategy to its end: "succeeded", "failed -405", or "running" when it has not
    // ended within the time.
    std::string run(std::unique_ptr<Strategy> strategy, std::chrono::seconds limit = std::chrono::minutes(10))
    {
        log.clear();
        Updater updater(std::move(strategy));
        UpdaterRecorder recorder(updater, 1);
        updater.start();
        for (auto waited = std::chrono::seconds(0); waited < limit; waited += std::chrono::seconds(1)) {
            if (!updater.isRunning()) break;
            pump(1s);
        }
        // The strategy's deferred disconnection, and the robot settling.
        pump(2s);
        const auto ended = std::find_if(recorder.events.rbegin(), recorder.events.rend(),
                                        [](const std::string& event) { return event.rfind("progress", 0) != 0; });
        return ended == recorder.events.rend() ? "running" : *ended;
    }

    // The names of the steps performed (groups not counted) and the strategies' lines, in order.
    std::vector<std::string> performed() const
    {
        std::vector<std::string> names;
        const std::string performing = "FWU Performing ";
        for (const auto& line : log.infos()) {
            if (line.rfind(performing, 0) == 0) names.push_back(line.substr(performing.size()));
        }
        return names;
    }

    // The commands the robot took, as "1D/1A 01-02".
    static std::vector<std::string> commandsOf(const kuldar::SimRobot& robot, uint8_t deviceId, uint8_t commandId)
    {
        std::vector<std::string> commands;
        for (const auto& command : robot.receivedCommands()) {
            if (command.deviceId == deviceId && command.commandId == commandId) {
                commands.push_back(bytesToHex(command.data));
            }
        }
        return commands;
    }

    TestBinding binding;
    std::shared_ptr<kuldar::SimRobot> lirk = addRobot(kLirk);
};

}  // namespace firmware_updater::test
