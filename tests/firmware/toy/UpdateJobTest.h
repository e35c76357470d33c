#pragma once

// Update jobs as the application runs them: the real link core with the simulated robots, a toy
// box of the test's own, the job's factory installed so that every toy holds its job, and the
// real engine, on virtual time. Under the words "zuno" and "classic" the engine runs the test's
// strategies, by default one that connects the robot, waits for a characteristic and
// disconnects.
#include "firmware/engine/SharedMessageQueue.h"
#include "firmware/toy/KDRFirmwareCoreBridge.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/platform/Bthp.h"
#include "link/platform/Btp.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "tests/firmware/support/CheckStrategies.h"
#include "tests/firmware/support/InstalledUpdaterType.h"
#include "tests/firmware/support/ScriptedStep.h"
#include "tests/sdk/toybox/ToyBoxRig.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace firmware_updater::test {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// What a job's listeners heard, in order: "progress 0.50", "success", "failed 0", "cancelled",
// "bluetooth on", "bluetooth off".
class RecordingJobListener : public KDRFirmwareMessageReceived {
public:
    void success() override { heard.emplace_back("success"); }
    void failedWithReason(int32_t reason) override { heard.push_back("failed " + std::to_string(reason)); }
    void cancelled() override { heard.emplace_back("cancelled"); }
    void progressMade(float progress) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "progress %.2f", static_cast<double>(progress));
        heard.emplace_back(text);
    }
    void bluetoothStateChanged(bool on) override { heard.emplace_back(on ? "bluetooth on" : "bluetooth off"); }

    // What was heard without the progress reports and Bluetooth being on.
    Texts ends() const
    {
        Texts found;
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(found), [](const std::string& one) {
            return one.rfind("progress", 0) != 0 && one != "bluetooth on";
        });
        return found;
    }

    Texts heard;
};

class UpdateJobTest : public testing::Test {
protected:
    using Plan = std::function<std::unique_ptr<Strategy>(const StrategyRequest&)>;

    UpdateJobTest()
    {
        KDRFirmwareUpdater::installFactory();
        KDRFirmwareUpdater::useToyBox(toys.box);
        nordicBin = writeFile("nordic.bin", "image");
        nordicDat = writeFile("nordic.dat", "init");
        coreLowEnergySlot = Bthp_getCallback();
        coreClassicSlot = Btp_getCallback();
    }

    ~UpdateJobTest() override
    {
        // A job that did not finish must not leave the engine to the next test.
        EXPECT_FALSE(KDRFirmwareCoreBridge::sharedBridge().initialized());
        KDRFirmwareCoreBridge::sharedBridge().finalFirmwareUpdaterCore();
        EXPECT_EQ(SharedMessageQueue::shared().pendingCount(), 0U);
        KDRFirmwareUpdater::useToyBox({});
        KDRFirmwareUpdaterFactory::install({});
    }

    std::string writeFile(const std::string& name, const std::string& content)
    {
        const auto path = folder / name;
        std::ofstream(path) << content;
        return path.string();
    }

    // The robot made ready through the toy box, and its newest toy.
    std::shared_ptr<KDRToy> connectedToy(const kuldar::SimRobot& robot)
    {
        if (robot.model().isClassic()) {
            toys.box->lookForToys(KDRToyFilter::filterWithTypes({"Kuldar"}));
        } else {
            toys.box->connectToyByName(robot.name());
        }
        run(10s);
        toys.listener->take();
        const auto& made = toys.listener->toys;
        for (auto toy = made.rbegin(); toy != made.rend(); ++toy) {
            if ((*toy)->name() == robot.name()) return *toy;
        }
        ADD_FAILURE() << robot.name() << " did not become ready";
        return nullptr;
    }

    // A job with both Nordic images set and the test's listener.
    std::shared_ptr<KDRFirmwareUpdater> jobOf(const std::shared_ptr<KDRToy>& toy)
    {
        const auto job = toy ? toy->firmwareUpdater() : nullptr;
        if (!job) {
            ADD_FAILURE() << "no job";
            return nullptr;
        }
        job->setNordicBinPath(nordicBin);
        job->setNordicDatPath(nordicDat);
        job->addMessageListener(listener);
        return job;
    }

    void run(std::chrono::milliseconds time) { toys.core.queue.advance(time); }

    // Runs until the condition holds, at most for the limit.
    bool runUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 180s)
    {
        for (auto left = std::chrono::milliseconds(limit); left.count() > 0 && !condition(); left -= 100ms) {
            run(100ms);
        }
        return condition();
    }

    // Runs until the job has given Bluetooth back to the link core.
    bool runToTheEnd(const KDRFirmwareUpdater& job)
    {
        const bool ended = runUntil([&] { return !job.running() && !KDRFirmwareCoreBridge::sharedBridge().initialized(); });
        run(10s);
        return ended;
    }

    // The link core holds both Bluetooth callbacks again.
    void expectCoreOwnsBluetooth() const
    {
        EXPECT_EQ(Bthp_getCallback(), coreLowEnergySlot);
        EXPECT_EQ(Btp_getCallback(), coreClassicSlot);
    }

    Texts jobLines() const { return toys.core.linesOf("KDRFirmwareUpdater"); }
    bool logged(const std::string& line) const
    {
        const Texts lines = jobLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The lines from the first that begins with the text, at most count of them.
    Texts jobLinesFrom(const std::string& first, std::size_t count) const
    {
        const Texts lines = jobLines();
        const auto from = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.rfind(first, 0) == 0; });
        return Texts(from, from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, lines.end() - from)));
    }

    // Declared first: everything below speaks to its link core, on its queue.
    kdr::test::ToyBoxRig toys;
    const kq::test::TemporaryFolder folder{"kq-update-job"};
    std::string nordicBin;
    std::string nordicDat;
    const std::shared_ptr<RecordingJobListener> listener = std::make_shared<RecordingJobListener>();

    // The strategy the engine builds for "zuno" robots; the request of the last create.
    Plan plan = [](const StrategyRequest& request) { return std::make_unique<LowEnergyCheck>(request); };
    StrategyRequest lastRequest;
    InstalledUpdaterType zuno{builtInWith("zuno", [this](const StrategyRequest& request) {
        lastRequest = request;
        return plan(request);
    })};
    InstalledUpdaterType classic{builtInWith("classic", [this](const StrategyRequest& request) {
        lastRequest = request;
        return std::make_unique<ClassicCheck>(request);
    })};
    Bthp_Callback coreLowEnergySlot = nullptr;
    Btp_Callback coreClassicSlot = nullptr;
};

}  // namespace firmware_updater::test
