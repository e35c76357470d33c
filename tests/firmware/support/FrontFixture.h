#pragma once

// The engine as its host drives it, on virtual time: fwu_init over the real Bluetooth LE and
// classic platforms with the simulated robots (stand-ins for the link core's callbacks in both
// slots), a recording message callback, texts in through fwu_handleMesk and the host's
// "f:messagepump()" every 1/30 s. Tests run strategies of their own under type words of their
// own, installed before fwu_init.
#include "firmware/engine/LogStep.h"
#include "firmware/front/UpdaterTypes.h"
#include "firmware/fwu.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "tests/firmware/support/ClassicEngineFixture.h"
#include "tests/firmware/support/InstalledUpdaterType.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace firmware_updater::test {

class FrontFixture : public ClassicEngineFixture {
protected:
    using Strings = std::vector<std::string>;
    using Fill = std::function<void(Strategy&, const StrategyRequest&)>;

    // The bridges the base fixture started give their slots back: fwu_init takes them itself.
    FrontFixture()
    {
        bridge.final();
        classicBridge.final();
        fwu_init();
    }

    ~FrontFixture() override
    {
        fwu_setMeskCallback(nullptr);
        fwu_final();
    }

    // The "scripted" type: a strategy the test fills, by default a log line, a one-second wait
    // and another log line. The request of the last create is kept.
    UpdaterType scriptedType(std::string word = "scripted")
    {
        UpdaterType type;
        type.word = std::move(word);
        type.stringImageKeys = {"imagestring"};
        type.pathImageKeys = {"imagepath"};
        type.build = [this](const StrategyRequest& request) {
            lastRequest = request;
            auto strategy = std::make_unique<Strategy>();
            if (fill) {
                fill(*strategy, request);
            } else {
                strategy->addStep(std::make_unique<LogStep>("Scripted update for " + request.identity));
                strategy->addStep(std::make_unique<WaitForTimeoutStep>(std::chrono::seconds(1)));
                strategy->addStep(std::make_unique<LogStep>("Scripted update done"));
            }
            return strategy;
        };
        return type;
    }

    // Installs the types and starts the engine again so that its handler knows them.
    void restartWith(std::vector<UpdaterType> types)
    {
        for (auto& type : types) {
            installed.push_back(std::make_unique<InstalledUpdaterType>(std::move(type)));
        }
        fwu_init();
        sentMesks().clear();
    }

    int handle(const std::string& text) { return fwu_handleMesk(text.c_str()); }

    // The code fwu_handleMesk logged for the text, 0 when it logged none.
    int routeResultOf(const std::string& text)
    {
        log.clear();
        EXPECT_EQ(handle(text), 0) << text;
        for (const std::string& line : log.infos()) {
            if (line.rfind("Error handling mesk: ", 0) == 0) {
                return std::stoi(line.substr(21));
            }
        }
        return 0;
    }

    // Moves virtual time on, passing "f:messagepump()" every 1/30 s as the host's timer does.
    void hostPump(std::chrono::milliseconds by)
    {
        const auto end = queue.now() + by;
        constexpr auto tick = std::chrono::microseconds(33333);
        do {
            queue.advance(std::min<kuldar::MainQueue::Duration>(tick, end - queue.now()));
            EXPECT_EQ(handle("f:messagepump()"), 0);
        } while (queue.now() < end);
    }

    // What the engine sent since the last call.
    Strings takeSent()
    {
        Strings texts = std::move(sentMesks());
        sentMesks().clear();
        return texts;
    }

    // Makes the scripted type's strategy of the steps put here before the create.
    void fillWithSteps()
    {
        fill = [this](Strategy& strategy, const StrategyRequest&) {
            for (auto& made : steps) {
                strategy.addStep(std::move(made));
            }
            steps.clear();
        };
    }

    Fill fill;
    std::vector<std::unique_ptr<Step>> steps;
    StrategyRequest lastRequest;
    std::vector<std::unique_ptr<InstalledUpdaterType>> installed;
};

}  // namespace firmware_updater::test
