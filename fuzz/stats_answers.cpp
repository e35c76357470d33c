// The robots' answers to the statistics queries: the first byte picks a toy and the profile kind
// (version 1 or 2), then the robot's reports follow (any device and command, so answers to the
// queries and others alike). Whatever they hold, a profile is handed over at most once and its
// record always writes out as JSON.
#include "fuzz/ToyLayerFuzz.h"
#include "sdk/stats/KDRStatsListenerProtocol.h"
#include "sdk/stats/KDRStatsPackageV1.h"
#include "sdk/stats/KDRStatsPackageV2.h"

namespace {

class ProfileCheck final : public KDRStatsListenerProtocol {
public:
    void sendV1ProfileStats(const std::optional<std::vector<uint8_t>>&, const std::string&,
                            const std::shared_ptr<KDRToy>&) override
    {
        ++handedOver;
    }
    void sendV2ProfileStats(const std::optional<std::vector<uint8_t>>&, const std::shared_ptr<KDRToy>&) override
    {
        ++handedOver;
    }
    int handedOver = 0;
};

// Fixed sources, so that a profile does not depend on the clock or on chance.
KDRStatsSources fixedSources()
{
    KDRStatsSources sources = KDRStatsSources::system();
    sources.uuid = [] { return std::string("00000000-0000-4000-8000-000000000000"); };
    sources.clock = [] { return std::chrono::system_clock::time_point{}; };
    return sources;
}

}  // namespace

// A few dozen reports show what any number of them would; a payload is at most 255 bytes.
KQ_FUZZ_MAX_LEN(1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto& toys = kuldar::fuzz::toysOfEveryModel();
    kuldar::ManualQueue& queue = kuldar::fuzz::quietRobotSide();
    kuldar::fuzz::FuzzInput input(data, size);
    const uint8_t pick = input.byte();
    const auto& toy = toys[(pick >> 1) % toys.size()];
    std::shared_ptr<KDRStatsPackage> package;
    if (pick & 1) {
        package = KDRStatsPackageV1::initWithToy(toy, "client", fixedSources());
    } else {
        package = KDRStatsPackageV2::initWithToy(toy, fixedSources());
    }
    const auto check = std::make_shared<ProfileCheck>();
    package->addStatsListener(check);
    package->collectStats();
    while (!input.empty()) {
        const uint8_t device = input.byte();
        const uint8_t command = input.byte();
        kuldar::fuzz::deliver(*toy, kuldar::fuzz::readReport(input, device, command));
    }
    queue.runUntilIdle();
    FUZZ_CHECK(check->handedOver <= 1);
    (void)package->responseData().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
