// The firmware engine as its host feeds it: every line of the input is one text for an
// initialised engine, with the host's pump after each. Whatever the texts, every fwu_handleMesk
// answers 0, every create is answered exactly once ("created" or "failed" with id -1), nothing
// crashes, and after fwu_final nothing is left to run.
#include "firmware/engine/LogStep.h"
#include "firmware/engine/Mesk.h"
#include "firmware/engine/SharedMessageQueue.h"
#include "firmware/front/UpdaterTypes.h"
#include "firmware/fwu.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "fuzz/FuzzSupport.h"
#include "link/platform/ManualQueue.h"
#include "link/util/Log.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace firmware_updater;

std::vector<std::string> sent;

void record(const char* text)
{
    sent.emplace_back(text);
}

// A strategy of the fuzzer's own under "fuzz": a log line, a second's wait, a log line.
void installFuzzType()
{
    UpdaterType type;
    type.word = "fuzz";
    type.stringImageKeys = {"imagestring"};
    type.pathImageKeys = {"imagepath"};
    type.build = [](const StrategyRequest& request) {
        auto strategy = std::make_unique<Strategy>();
        strategy->addStep(std::make_unique<LogStep>("Fuzz update for " + request.identity));
        strategy->addStep(std::make_unique<WaitForTimeoutStep>(std::chrono::seconds(1)));
        strategy->addStep(std::make_unique<LogStep>("Fuzz update done"));
        return strategy;
    };
    UpdaterTypes::install(std::move(type));
}

kuldar::ManualQueue& virtualTime()
{
    static kuldar::ManualQueue* queue = [] {
        auto* made = new kuldar::ManualQueue();
        kuldar::MainQueue::install(made);
        kuldar::fuzz::silenceLogs();
        installFuzzType();
        return made;
    }();
    return *queue;
}

bool isCreate(std::string_view text)
{
    const auto mesk = Mesk::parse(text);
    return mesk && mesk->type() == Mesk::Type::f && mesk->name() == "create";
}

bool answersCreate(const std::string& text)
{
    return text == "f:failed(id=-1;)" || (text.rfind("f:created(id=", 0) == 0 && text.back() == ')');
}

}  // namespace

// A dozen host messages take an update through every step the fuzz type has.
KQ_FUZZ_MAX_LEN(1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::ManualQueue& queue = virtualTime();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fwu_setMeskCallback(&record);
    fwu_init();
    std::size_t at = 0;
    while (at <= input.size()) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        // The host hands over C texts: a line ends at its first NUL.
        std::string line(input.substr(at, end - at));
        line.resize(std::min(line.find('\0'), line.size()));
        at = end + 1;
        sent.clear();
        FUZZ_CHECK(fwu_handleMesk(line.c_str()) == 0);
        if (isCreate(line)) {
            FUZZ_CHECK(sent.size() == 1 && answersCreate(sent.front()));
        }
        queue.advance(std::chrono::milliseconds(400));
        FUZZ_CHECK(fwu_handleMesk("f:messagepump()") == 0);
    }
    fwu_setMeskCallback(nullptr);
    fwu_final();
    FUZZ_CHECK(fwu_handleMesk("f:messagepump()") == -301);
    FUZZ_CHECK(SharedMessageQueue::shared().pendingCount() == 0);
    sent.clear();
    return 0;
}
