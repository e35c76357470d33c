#pragma once

// The messages that the version 1 robots send by themselves, as the pseudo-device
// 0xFF: each message kind is a command object registered under device 0xFF and the message's id.
// Battery state, sensor streaming, will sleep, collision, gyro maximum, did sleep. Each also has
// an operation that sends device 0xFF, command = the message id, with no payload; nothing calls it.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <memory>
#include <vector>

// Payload classes.

struct KDRAsyncBatteryStateChangedNotifyAsyncArgs {
    uint64_t powerState;  // byte 0; later bytes are ignored
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRAsyncBatteryStateChangedNotifyAsyncArgs&) const = default;
};

// One signed 16-bit value per 2 payload bytes, unscaled, in payload order; an odd last byte is
// left out. Which sensor each value belongs to follows from the masks of KDRKuldarSetDataStreaming.
struct KDRAsyncSensorStreamingDataNotifyAsyncArgs {
    std::vector<int16_t> sensorData;
    static std::shared_ptr<const KDRAsyncSensorStreamingDataNotifyAsyncArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRAsyncSensorStreamingDataNotifyAsyncArgs&) const = default;
};

namespace KDRV1Wire {
// A signed 16-bit acceleration in 1/4096 g, divided in double precision and narrowed.
struct acceleration4096 {
    static float read(KDRPayloadReader& reader) { return static_cast<float>(reader.i16() / 4096.0); }
};
}  // namespace KDRV1Wire

// Sixteen bytes; a shorter, non-empty message is dropped.
struct KDRAsyncCollisionDetectedNotifyAsyncArgs {
    float accelerationX;   // bytes 0-1
    float accelerationY;   // bytes 2-3
    float accelerationZ;   // bytes 4-5
    uint8_t axis;          // byte 6
    int16_t powerX;        // bytes 7-8
    int16_t powerY;        // bytes 9-10
    uint8_t speed;         // byte 11
    uint32_t time;         // bytes 12-15
    using Layout = KDRLayout<KDRV1Wire::acceleration4096, KDRV1Wire::acceleration4096, KDRV1Wire::acceleration4096,
                             KDRWire::u8, KDRWire::i16, KDRWire::i16, KDRWire::u8, KDRWire::u32>;
    bool operator==(const KDRAsyncCollisionDetectedNotifyAsyncArgs&) const = default;
};

struct KDRAsyncGyroMaxNotifyAsyncArgs {
    uint8_t exceededLimits;  // byte 0; later bytes are ignored
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRAsyncGyroMaxNotifyAsyncArgs&) const = default;
};

// Messages, by id. The battery message is switched on by KDRCoreEnableBatteryStateChangedNotify,
// streaming by KDRKuldarSetDataStreaming, collisions by KDRKuldarConfigureCollisionDetection; the
// robot's option flags govern the gyro message; the sleep messages need nothing.

KDR_API_COMMAND(Async, BatteryStateChangedNotify, batteryStateChangedNotify, 1, Async, Args)

KDR_API_COMMAND(Async, SensorStreamingDataNotify, sensorStreamingDataNotify, 3, Async, Args)

KDR_API_COMMAND(Async, WillSleepNotify, willSleepNotify, 5, Async, NoArgs)

KDR_API_COMMAND(Async, CollisionDetectedNotify, collisionDetectedNotify, 7, Async, Args)

KDR_API_COMMAND(Async, GyroMaxNotify, gyroMaxNotify, 12, Async, Args)

KDR_API_COMMAND(Async, DidSleepNotify, didSleepNotify, 20, Async, NoArgs)
