#pragma once

// The sensor device (0x18) of the version 2 robots, streaming: the standard and extended
// streaming masks with their data notification, and the rover's per-processor streaming
// services with theirs.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Payload classes.

struct KDRSensorGetSensorStreamingMaskResponseArgs {
    uint16_t interval;
    uint8_t packetCount;
    uint32_t dataMask;  // byte 3, not aligned to 4
    using Layout = KDRLayout<KDRWire::u16, KDRWire::u8, KDRWire::u32>;
    bool operator==(const KDRSensorGetSensorStreamingMaskResponseArgs&) const = default;
};

struct KDRSensorGetExtendedSensorStreamingMaskResponseArgs {
    uint32_t dataMask;
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRSensorGetExtendedSensorStreamingMaskResponseArgs&) const = default;
};

// One float per selected channel; which channel is which is the model's sensor table's business.
// A last group shorter than a float is dropped.
struct KDRSensorSensorStreamingDataNotifyAsyncArgs {
    std::vector<float> sensorData;
    using Layout = KDRLayout<KDRWire::f32s>;
    bool operator==(const KDRSensorSensorStreamingDataNotifyAsyncArgs&) const = default;
};

// sensorData keeps the token byte: the service decoder counts its offsets from the payload's start.
struct KDRSensorStreamingServiceDataNotifyAsyncArgs {
    uint8_t token;
    std::vector<uint8_t> sensorData;
    using Layout = KDRLayout<KDRWire::u8, KDRWire::whole>;
    bool operator==(const KDRSensorStreamingServiceDataNotifyAsyncArgs&) const = default;
};

// The robot takes at most this many configuration bytes after a service's token.
inline constexpr std::size_t KDRSensorStreamingServiceConfigurationMaximum = 15;

// Commands, by id.

KDR_API_COMMAND_WITH_REQUEST(Sensor, SetSensorStreamingMask, setSensorStreamingMask, 0, Response, NoArgs,
                             setSensorStreamingMaskWithInterval,
                             (uint16_t interval, uint8_t packetCount, uint32_t dataMask),
                             .u16(interval).u8(packetCount).u32(dataMask))

KDR_API_COMMAND(Sensor, GetSensorStreamingMask, getSensorStreamingMask, 1, Response, Args)

KDR_API_COMMAND(Sensor, SensorStreamingDataNotify, sensorStreamingDataNotify, 2, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Sensor, SetExtendedSensorStreamingMask, setExtendedSensorStreamingMask, 12, Response,
                             NoArgs, setExtendedSensorStreamingMaskWithDataMask, (uint32_t dataMask), .u32(dataMask))

KDR_API_COMMAND(Sensor, GetExtendedSensorStreamingMask, getExtendedSensorStreamingMask, 13, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Sensor, ConfigureStreamingService, configureStreamingService, 57, Response, NoArgs,
                             configureStreamingServiceWithToken,
                             (uint8_t token, const std::vector<uint8_t>& configuration),
                             .u8(token).u8s(configuration, KDRSensorStreamingServiceConfigurationMaximum))

KDR_API_COMMAND_WITH_REQUEST(Sensor, StartStreamingService, startStreamingService, 58, Response, NoArgs,
                             startStreamingServiceWithPeriod, (uint16_t period), .u16(period))

KDR_API_COMMAND(Sensor, StopStreamingService, stopStreamingService, 59, Response, NoArgs)

KDR_API_COMMAND(Sensor, ClearStreamingService, clearStreamingService, 60, Response, NoArgs)

KDR_API_COMMAND(Sensor, StreamingServiceDataNotify, streamingServiceDataNotify, 61, Async, Args)
