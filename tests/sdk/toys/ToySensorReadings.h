#pragma once

// What the toy classes' tests need of the sensor controls: a listener that keeps each packet's
// readings, a reading by group, a streamed packet's bytes, and a table's mask words.
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/sensors/KDRSensorData.h"
#include "sdk/sensors/KDRSensorGroup.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test::toys {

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
inline std::vector<uint8_t> floats(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes;
    for (const float value : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    return bytes;
}

// The standard and the extended mask word with every group of the table enabled.
inline std::pair<uint32_t, uint32_t> allGroupsMasks(const KDRSensorTable& table)
{
    std::pair<uint32_t, uint32_t> masks{0, 0};
    for (const auto& group : table) {
        for (const auto& sensor : group.sensors) {
            (group.mask == 0 ? masks.first : masks.second) |= sensor.bit;
        }
    }
    return masks;
}

}  // namespace kdr::test::toys
