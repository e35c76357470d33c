// The rover's streaming services: two bytes pick the services to enable (and so the slots each
// processor configures), a third the period, then the robot's reports follow: answers to stop,
// clear, configure and start, and data notifications, from either processor or another source.
// The decode must never read past a notification, whatever its token and length, and readings
// are only those of services of the table.
#include "fuzz/ToyLayerFuzz.h"
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/streaming/KDRStreamingControl.h"
#include "sdk/toys/KDRKuldarQVXToy.h"

#include <array>
#include <set>

namespace {

class ReadingCheck final : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override
    {
        FUZZ_CHECK(!readings.empty());
        for (const auto& [service, reading] : readings) {
            FUZZ_CHECK(reading != nullptr);
            FUZZ_CHECK(services.count(service) > 0);
        }
    }
    std::set<std::string> services;
};

struct Rover {
    std::shared_ptr<KDRKuldarQVXToy> toy;
    std::shared_ptr<KDRStreamingControl> control;
    std::shared_ptr<ReadingCheck> check = std::make_shared<ReadingCheck>();
};

Rover& rover()
{
    static Rover made = [] {
        Rover r;
        for (const auto& toy : kuldar::fuzz::toysOfEveryModel()) {
            if (auto qvx = std::dynamic_pointer_cast<KDRKuldarQVXToy>(toy)) r.toy = qvx;
        }
        FUZZ_CHECK(r.toy != nullptr);
        r.control = std::dynamic_pointer_cast<KDRStreamingControl>(r.toy->getSensorControl());
        FUZZ_CHECK(r.control != nullptr);
        for (const auto& name : r.control->supportedSensorGroupNames()) r.check->services.insert(name);
        r.control->addSensorDataListener(r.check);
        return r;
    }();
    return made;
}

constexpr uint8_t kSensor = 0x18;
constexpr std::array<uint8_t, 5> kCommands{57, 58, 59, 60, 61};  // configure, start, stop, clear, data
constexpr std::array<uint8_t, 3> kSources{0x11, 0x12, 0x13};

}  // namespace

// A few dozen reports show what any number of them would; a payload is at most 255 bytes.
KQ_FUZZ_MAX_LEN(1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Rover& r = rover();
    kuldar::fuzz::FuzzInput input(data, size);
    const uint16_t pick = static_cast<uint16_t>((input.byte() << 8) | input.byte());
    r.control->disableAll();
    std::vector<std::string> names;
    const auto supported = r.control->supportedSensorGroupNames();
    for (std::size_t i = 0; i < supported.size() && i < 16; ++i) {
        if (pick & (1U << i)) names.push_back(supported[i]);
    }
    r.control->enableSensors(names, nullptr);
    if (const uint8_t period = input.byte(); period != 0) r.control->setInterval(period * 10U);
    while (!input.empty()) {
        const uint8_t command = kCommands[input.byte() % kCommands.size()];
        kuldar::fuzz::Report report = kuldar::fuzz::readReport(input, kSensor, command);
        report.source = kSources[report.source % kSources.size()];
        kuldar::fuzz::deliver(*r.toy, report);
    }
    return 0;
}
