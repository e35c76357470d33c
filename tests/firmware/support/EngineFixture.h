#pragma once

// Runs the engine on virtual time: a manual main queue, the host's message pump every 1/30 s,
// the engine's log captured, and the scripted steps' journal.
#include "firmware/engine/SharedMessageQueue.h"
#include "firmware/engine/Updater.h"
#include "link/platform/ManualQueue.h"
#include "tests/firmware/support/ScriptedStep.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {

// Every updater event as text: "progress 1/6" (as a fraction of the given total), "succeeded",
// "failed -401", "waiting", "cancelled".
class UpdaterRecorder {
public:
    UpdaterRecorder(Updater& updater, uint32_t total) : total_(total)
    {
        (void)updater.succeeded.subscribe([this](Updater&, const EventArgs&) { events.push_back("succeeded"); });
        (void)updater.failed.subscribe(
            [this](Updater&, const Updater::FailedEventArgs& args) { events.push_back("failed " + std::to_string(args.errorCode)); });
        (void)updater.waiting.subscribe([this](Updater&, const EventArgs&) { events.push_back("waiting"); });
        (void)updater.cancelled.subscribe([this](Updater&, const EventArgs&) { events.push_back("cancelled"); });
        (void)updater.progressUpdated.subscribe([this](Updater&, const Updater::ProgressUpdatedEventArgs& args) {
            events.push_back(progressText(args.progress));
        });
    }

    // "progress k/n" when the value is exactly k/n of the total, else the value itself.
    std::string progressText(float progress) const
    {
        for (uint32_t k = 0; k <= total_; ++k) {
            if (progress == static_cast<float>(k) / static_cast<float>(total_)) {
                return "progress " + std::to_string(k) + "/" + std::to_string(total_);
            }
        }
        return "progress " + std::to_string(progress);
    }

    std::vector<std::string> events;

private:
    uint32_t total_;
};

class EngineFixture : public testing::Test {
protected:
    EngineFixture() { kuldar::MainQueue::install(&queue); }
    ~EngineFixture() override
    {
        // Every step withdraws its time-out when it reports or goes.
        EXPECT_EQ(SharedMessageQueue::shared().pendingCount(), 0U);
        kuldar::MainQueue::install(nullptr);
    }

    // Moves virtual time on by `by`, pumping the engine every 1/30 s as the host does.
    void pump(std::chrono::milliseconds by)
    {
        const auto end = queue.now() + by;
        constexpr auto tick = std::chrono::microseconds(33333);
        while (queue.now() < end) {
            queue.advance(std::min<kuldar::MainQueue::Duration>(tick, end - queue.now()));
            SharedMessageQueue::shared().process();
        }
    }

    bool loggedInfo(const std::string& line) const
    {
        const auto infos = log.infos();
        return std::find(infos.begin(), infos.end(), line) != infos.end();
    }
    bool loggedError(const std::string& line) const
    {
        const auto errors = log.errors();
        return std::find(errors.begin(), errors.end(), "*** ERROR *** " + line) != errors.end();
    }

    std::unique_ptr<ScriptedStep> step(std::string label, std::vector<Act> script, ScriptedStep::Options options = {})
    {
        if (options.trigger == nullptr) {
            options.trigger = &trigger;
        }
        return std::make_unique<ScriptedStep>(std::move(label), std::move(script), journal, options);
    }

    kuldar::ManualQueue queue;
    kuldar::test::LogCapture log;
    Journal journal = std::make_shared<std::vector<std::string>>();
    Trigger trigger;
};

}  // namespace firmware_updater::test
