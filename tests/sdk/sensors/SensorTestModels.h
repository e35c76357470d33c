/*
 * Supplies the toys, sensor tables, listener and packet bytes that sensor control tests are built
 * from. A toy's initInternal sets up its commands and then hands the toy and a table to the
 * control class named by its base, and the test reaches the result through sensorControl(). The
 * toys differ in the commands they list, which decides what a control can ask of them. On the way
 * back, floats and shorts encode the values of a packet, ReadingsHeard stores what is delivered,
 * and readingOf picks one group out of it.
 */
#pragma once

// Test-local toy models with just the commands the sensor controls use, and the sensor tables of
// a version 2 and a version 1 robot as their model classes build them.
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/core/KDRToy.h"
#include "sdk/sensors/KDRSensorControlV1.h"
#include "sdk/sensors/KDRSensorControlV2.h"
#include "sdk/sensors/KDRSensorData.h"
#include "sdk/sensors/KDRSensorGroup.h"
#include "sdk/sensors/KDRSensorScale.h"
#include "sdk/toys/core/KDRToyModel.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {

// The TX-5D's table.
inline KDRSensorTable version2Table()
{
    // The number after a group's name tells two sets of mask bits apart, and a bit is unique only
    // within its number: quaternion x and gyroscope x both use 0x02000000, under 0 and 1. Within a
    // number the rows run from the highest bit down. The locator and velocity components carry a
    // scale here, the others none.
    const auto byHundred = KDRSensorMultiplyBy(100.0);
    return {
        {"quaternion", 0, {{"x", 0x02000000}, {"y", 0x01000000}, {"z", 0x00800000}, {"w", 0x00400000}}},
        {"attitude", 0, {{"pitch", 0x00040000}, {"roll", 0x00020000}, {"yaw", 0x00010000}}},
        {"accelerometer", 0, {{"x", 0x00008000}, {"y", 0x00004000}, {"z", 0x00002000}}},
        {"accelOne", 0, {{"accelOne", 0x00000200}}},
        {"locator", 0, {{"x", 0x00000040, byHundred}, {"y", 0x00000020, byHundred}}},
        {"velocity", 0, {{"x", 0x00000010, byHundred}, {"y", 0x00000008, byHundred}}},
        {"speed", 0, {{"speed", 0x00000004}}},
        {"coreTime", 0, {{"coreTime", 0x00000002}}},
        {"gyroscope", 1, {{"x", 0x02000000}, {"y", 0x01000000}, {"z", 0x00800000}}},
    };
}

// The table of the version 1 ball robots.
inline KDRSensorTable version1Table()
{
    // The accelerometer factor is exactly 1/4096, a power of two, so a raw 4096 scales to 1
    // without rounding error. One scale object serves all components of a group, and tenth serves
    // both gyroscope and velocity.
    const auto accel = KDRSensorMultiplyBy(0.000244140625);
    const auto tenth = KDRSensorMultiplyBy(0.1);
    const auto quaternion = KDRSensorDivideBy(10000.0);
    // As in the other table, bits are unique only within the number after the name. Quaternion x
    // takes the top bit, 0x80000000, which does not fit a signed 32-bit integer, so the masks need
    // an unsigned or wider type.
    return {
        {"attitude", 0, {{"pitch", 0x40000}, {"roll", 0x20000}, {"yaw", 0x10000}}},
        {"accelerometer", 0, {{"x", 0x8000, accel}, {"y", 0x4000, accel}, {"z", 0x2000, accel}}},
        {"gyroscope", 0, {{"x", 0x1000, tenth}, {"y", 0x800, tenth}, {"z", 0x400, tenth}}},
        {"backEmf", 0, {{"left", 0x40}, {"right", 0x20}}},
        {"quaternion", 1,
         {{"x", 0x80000000, quaternion}, {"y", 0x40000000, quaternion}, {"z", 0x20000000, quaternion},
          {"w", 0x10000000, quaternion}}},
        {"locator", 1, {{"x", 0x8000000}, {"y", 0x4000000}}},
        {"accelOne", 1, {{"accelOne", 0x2000000}}},
        {"velocity", 1, {{"x", 0x1000000, tenth}, {"y", 0x800000, tenth}}},
        {"speed", 1, {{"speed", 0x400000}}},
    };
}

// A model's sensor control, made last in its creation as the toy classes make theirs.
template <class Control>
class SensorToyBase : public KDRToy {
public:
    using KDRToy::KDRToy;

    // Null until createSensorControl has run.
    const std::shared_ptr<Control>& sensorControl() const { return sensorControl_; }

protected:
    // Needs a toy that a shared_ptr already owns, because shared_from_this cannot work inside a
    // constructor. The derived classes therefore call it from initInternal. The table is taken by
    // value and moved on, so the control gets its own.
    void createSensorControl(KDRSensorTable table)
    {
        sensorControl_ = Control::initWithToy(shared_from_this(), std::move(table));
    }

private:
    std::shared_ptr<Control> sensorControl_;
};

// A list macro: the caller passes in X, which is applied to one row per command. The last entry
// names the method variant that takes arguments, and the notification has _ in that place. The
// extended mask command in the third row is what sets this list apart from the processor toy's.
#define KDR_TEST_V2_MASK_TOY_COMMANDS(X)                                                                   \
    X(Default, Sensor, SetSensorStreamingMask, setSensorStreamingMask, Response,                          \
      setSensorStreamingMaskWithInterval)                                                                  \
    X(Notify, Sensor, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)                     \
    X(Default, Sensor, SetExtendedSensorStreamingMask, setExtendedSensorStreamingMask, Response,          \
      setExtendedSensorStreamingMaskWithDataMask)

// A version 2 robot addressed as one unit.
class MaskToy : public SensorToyBase<KDRSensorControlV2> {
public:
    using SensorToyBase::SensorToyBase;
    KDR_TOY_MODEL_COMMANDS(KDR_TEST_V2_MASK_TOY_COMMANDS)

protected:
    void initInternal() override
    {
        createCommands();
        createSensorControl(version2Table());
    }
};

// The mask command is aimed at Fixed18 here instead of Default, and there is no row for the
// extended mask.
#define KDR_TEST_V2_PROCESSOR_TOY_COMMANDS(X)                                                              \
    X(Fixed18, Sensor, SetSensorStreamingMask, setSensorStreamingMask, Response,                          \
      setSensorStreamingMaskWithInterval)                                                                  \
    X(Notify, Sensor, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)

// A two-processor robot whose sensors sit on processor 18, without the extended word.
class ProcessorMaskToy : public SensorToyBase<KDRSensorControlV2> {
public:
    using SensorToyBase::SensorToyBase;
    KDR_TOY_MODEL_COMMANDS(KDR_TEST_V2_PROCESSOR_TOY_COMMANDS)

protected:
    void initInternal() override
    {
        createCommands();
        // The table is the same as MaskToy's, so it still contains the gyroscope under number 1,
        // although this toy lists no extended mask command.
        createSensorControl(version2Table());
    }
};

#define KDR_TEST_V1_TOY_COMMANDS(X)                                                                         \
    X(Default, Kuldar, SetDataStreaming, setDataStreaming, Response, setDataStreamingWithDivisor)          \
    X(Notify, Async, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)

// Uses the other control class and table. One command, setDataStreaming, does the asking, and the
// readings come back as an asynchronous notification.
class Version1Toy : public SensorToyBase<KDRSensorControlV1> {
public:
    using SensorToyBase::SensorToyBase;
    KDR_TOY_MODEL_COMMANDS(KDR_TEST_V1_TOY_COMMANDS)

protected:
    void initInternal() override
    {
        createCommands();
        createSensorControl(version1Table());
    }
};

// Keeps every packet's readings. Called on whichever thread delivers them.
class ReadingsHeard : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override
    {
        // Delivery may happen on another thread than take(), so both hold the mutex while touching
        // the list. The readings are copied in, so the caller's map need not outlive the call.
        std::lock_guard lock(mutex_);
        heard_.push_back(readings);
    }

    // Hands over the stored packets and leaves an empty list in one step under the lock. A packet
    // is therefore returned by a single call, and the next call sees just what arrived in between.
    std::vector<KDRSensorReadings> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(heard_, {});
    }

private:
    std::mutex mutex_;
    std::vector<KDRSensorReadings> heard_;
};

// The reading of a group as its class, or none.
template <class Reading>
std::shared_ptr<const Reading> readingOf(const KDRSensorReadings& readings, const std::string& group)
{
    const auto found = readings.find(group);
    // Null has two meanings here: the group is not in the packet, or it is there as a different
    // class than the one asked for.
    return found == readings.end() ? nullptr : std::dynamic_pointer_cast<const Reading>(found->second);
}

// A packet's values as big-endian floats (version 2) or signed 16-bit values (version 1).
inline std::vector<uint8_t> floats(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes;
    for (const float value : values) {
        uint32_t bits = 0;
        // Copying the bytes is the well-defined way to get at a float's bit pattern. Shifting from
        // the top byte down then gives the same order on any host: 1.0f is 0x3F800000 and becomes
        // 3F 80 00 00.
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    return bytes;
}

// The value is made unsigned before the shift, so negative numbers keep their two's complement
// pattern: -2 is 0xFFFE and becomes FF FE.
inline std::vector<uint8_t> shorts(const std::vector<int16_t>& values)
{
    std::vector<uint8_t> bytes;
    for (const int16_t value : values) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

}  // namespace kdr::test
