// The version 1 and version 2 robots' sensor streams: the first byte picks a toy with a mask
// sensor control, four bytes pick the groups to enable (which selects the mask words), then the
// robot's reports follow: answers to the mask commands and streaming data, in any order. The
// decoders must read every packet, whatever its length, without running past it, and hand their
// listeners only readings of enabled groups.
#include "fuzz/ToyLayerFuzz.h"
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/sensors/KDRMaskSensorControl.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

class ReadingCheck final : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override
    {
        for (const auto& [group, reading] : readings) {
            FUZZ_CHECK(reading != nullptr);
            FUZZ_CHECK(supported.count(group) > 0);
        }
    }
    std::set<std::string> supported;
};

struct Streamer {
    std::shared_ptr<KDRToy> toy;
    std::shared_ptr<KDRSensorControlProtocol> control;
    std::shared_ptr<ReadingCheck> check;
};

const std::vector<Streamer>& streamers()
{
    static const std::vector<Streamer> made = [] {
        std::vector<Streamer> found;
        for (const auto& toy : kuldar::fuzz::toysOfEveryModel()) {
            const auto* has = dynamic_cast<KDRToyHasSensorControlProtocol*>(toy.get());
            const auto control = has ? const_cast<KDRToyHasSensorControlProtocol*>(has)->getSensorControl() : nullptr;
            if (!control || !dynamic_cast<KDRMaskSensorControl*>(control.get())) continue;
            auto check = std::make_shared<ReadingCheck>();
            for (const auto& name : control->supportedSensorGroupNames()) check->supported.insert(name);
            control->addSensorDataListener(check);
            found.push_back({toy, control, check});
        }
        return found;
    }();
    return made;
}

// What the robot may send a mask control: the answers to its mask commands and the streams.
constexpr std::array<std::pair<uint8_t, uint8_t>, 5> kReports{{
    {KDRKuldarSetDataStreaming::device, KDRKuldarSetDataStreaming::command},
    {KDRSensorSetSensorStreamingMask::device, KDRSensorSetSensorStreamingMask::command},
    {KDRSensorSetExtendedSensorStreamingMask::device, KDRSensorSetExtendedSensorStreamingMask::command},
    {KDRSensorSensorStreamingDataNotify::device, KDRSensorSensorStreamingDataNotify::command},
    {KDRAsyncSensorStreamingDataNotify::device, KDRAsyncSensorStreamingDataNotify::command},
}};

}  // namespace

// A few dozen reports show what any number of them would; a payload is at most 255 bytes.
KQ_FUZZ_MAX_LEN(1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto& all = streamers();
    if (all.empty()) return 0;
    kuldar::fuzz::FuzzInput input(data, size);
    const Streamer& streamer = all[input.byte() % all.size()];
    uint32_t pick = 0;
    for (int i = 0; i < 4; ++i) pick = (pick << 8) | input.byte();
    streamer.control->disableAll();
    std::vector<std::string> names;
    const auto supported = streamer.control->supportedSensorGroupNames();
    for (std::size_t i = 0; i < supported.size() && i < 32; ++i) {
        if (pick & (1U << i)) names.push_back(supported[i]);
    }
    streamer.control->enableSensors(names, nullptr);
    for (const auto& name : streamer.control->enabledSensorGroupNames()) {
        FUZZ_CHECK(std::find(supported.begin(), supported.end(), name) != supported.end());
    }
    while (!input.empty()) {
        const uint8_t which = input.byte();
        const auto [device, command] = which < 0xF0 ? kReports[which % kReports.size()]
                                                    : std::pair<uint8_t, uint8_t>{input.byte(), input.byte()};
        kuldar::fuzz::deliver(*streamer.toy, kuldar::fuzz::readReport(input, device, command));
    }
    return 0;
}
