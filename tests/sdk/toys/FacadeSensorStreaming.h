#pragma once

// The sensor control of a version-2 toy class seen from its tests: the mask words that enabling
// some groups sends, a listener that keeps each packet's readings, and a streamed packet's bytes.
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/sensors/KDRSensorData.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {

struct MaskWords {
    uint32_t standard;
    uint32_t extended;
    bool operator==(const MaskWords&) const = default;
};

inline uint32_t bigEndian32(const std::vector<uint8_t>& data, std::size_t at)
{
    return static_cast<uint32_t>(data.at(at)) << 24 | static_cast<uint32_t>(data.at(at + 1)) << 16 |
           static_cast<uint32_t>(data.at(at + 2)) << 8 | data.at(at + 3);
}

// Enables the groups on the toy's sensor control and reads the words it sends: the standard word
// with the stop, the extended word, then the standard word again with the interval.
template <class Model>
MaskWords maskWordsEnabling(RecordingToy<Model>& toy, const std::vector<std::string>& groups)
{
    toy.takeSent();
    KDRError error;
    EXPECT_TRUE(toy.getSensorControl()->enableSensors(groups, &error)) << error.code;
    const auto sent = toy.takeSent();
    EXPECT_EQ(sent.size(), 3u);
    if (sent.size() != 3u) {
        return {};
    }
    EXPECT_EQ((std::vector<uint8_t>{sent[0].device, sent[0].command, sent[1].command, sent[2].command}),
              (std::vector<uint8_t>{0x18, 0, 12, 0}));
    return {bigEndian32(sent[2].data, 3), bigEndian32(sent[1].data, 0)};
}

// Called on whichever thread delivers the readings.
class ReadingsHeard : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override
    {
        std::lock_guard lock(mutex_);
        heard_.push_back(readings);
    }

    std::vector<KDRSensorReadings> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(heard_, {});
    }

private:
    std::mutex mutex_;
    std::vector<KDRSensorReadings> heard_;
};

template <class Reading>
std::shared_ptr<const Reading> readingOf(const KDRSensorReadings& readings, const std::string& group)
{
    const auto found = readings.find(group);
    return found == readings.end() ? nullptr : std::dynamic_pointer_cast<const Reading>(found->second);
}

// A version-2 streaming packet: big-endian floats.
inline std::vector<uint8_t> streamedFloats(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes;
    for (const float value : values) {
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    return bytes;
}

}  // namespace kdr::test
