#pragma once

// The robot device (0x02) of the version 1 robots: heading, stabilization, rotation rate, self
// level, data streaming, collision detection, locator, LEDs, roll, boost, raw motors, motion
// time-out, option flags, and the chassis-id, temperature and SKU queries. Nothing is
// clamped, scaled or range-checked: each value goes out exactly as the caller passes it.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Payload classes.

struct KDRKuldarGetChassisIdResponseArgs {
    uint16_t identifier;  // bytes 0-1
    using Layout = KDRLayout<KDRWire::u16>;
    bool operator==(const KDRKuldarGetChassisIdResponseArgs&) const = default;
};

// Byte 0 is the whole part, byte 1 the tenths. Only a payload of exactly 2 bytes is converted; any
// other non-empty payload gives 0.0, still delivered.
struct KDRKuldarGetTemperatureResponseArgs {
    float temperature;
    static std::shared_ptr<const KDRKuldarGetTemperatureResponseArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRKuldarGetTemperatureResponseArgs&) const = default;
};

struct KDRKuldarGetPersistentOptionsResponseArgs {
    uint32_t flags;  // bytes 0-3
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRKuldarGetPersistentOptionsResponseArgs&) const = default;
};

struct KDRKuldarGetTemporaryOptionsResponseArgs {
    uint32_t flags;  // bytes 0-3
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRKuldarGetTemporaryOptionsResponseArgs&) const = default;
};

// The payload's bytes in reverse order, as UTF-8 text; absent when they are not UTF-8.
struct KDRKuldarGetSkuResponseArgs {
    std::optional<std::string> sku;
    static std::shared_ptr<const KDRKuldarGetSkuResponseArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRKuldarGetSkuResponseArgs&) const = default;
};

// Commands, by id. Roll's state and reverse flag and the raw-motor modes are declared 64 bits wide
// and travel as their lowest byte; signed headings and locator values as their 16-bit pattern.

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetHeading, setHeading, 1, Response, NoArgs, setHeadingWithHeading,
                             (uint16_t heading), .u16(heading))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetStabilization, setStabilization, 2, Response, NoArgs,
                             setStabilizationWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetRotationRate, setRotationRate, 3, Response, NoArgs,
                             setRotationRateWithRotationRate, (uint8_t rotationRate), .u8(rotationRate))

KDR_API_COMMAND(Kuldar, GetChassisId, getChassisId, 7, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SelfLevel, selfLevel, 9, Response, NoArgs, selfLevelWithOptions,
                             (uint8_t options, uint8_t angleLimit, uint8_t timeout, uint8_t accuracy),
                             .u8(options).u8(angleLimit).u8(timeout).u8(accuracy))

// The samples arrive as KDRAsyncSensorStreamingDataNotify, one value per set bit of the masks.
KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetDataStreaming, setDataStreaming, 17, Response, NoArgs,
                             setDataStreamingWithDivisor,
                             (uint16_t divisor, uint16_t numSamplesPerPacket, uint32_t mask1, uint8_t packetCount,
                              uint32_t mask2),
                             .u16(divisor).u16(numSamplesPerPacket).u32(mask1).u8(packetCount).u32(mask2))

// The detection method, always 1, goes before the five arguments.
KDR_API_COMMAND_WITH_REQUEST(Kuldar, ConfigureCollisionDetection, configureCollisionDetection, 18, Response, NoArgs,
                             configureCollisionDetectionWithXThreshold,
                             (uint8_t xThreshold, uint8_t xSpeed, uint8_t yThreshold, uint8_t ySpeed, uint8_t deadTime),
                             .u8(1).u8(xThreshold).u8(xSpeed).u8(yThreshold).u8(ySpeed).u8(deadTime))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, ConfigureLocator, configureLocator, 19, Response, NoArgs,
                             configureLocatorWithFlag, (uint8_t flag, int16_t x, int16_t y, int16_t yaw),
                             .u8(flag).i16(x).i16(y).i16(yaw))

KDR_API_COMMAND(Kuldar, GetTemperature, getTemperature, 22, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetMainLed, setMainLed, 32, Response, NoArgs, setMainLedWithRed,
                             (uint8_t red, uint8_t green, uint8_t blue), .u8(red).u8(green).u8(blue))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetBackLedBrightness, setBackLedBrightness, 33, Response, NoArgs,
                             setBackLedBrightnessWithBrightness, (uint8_t brightness), .u8(brightness))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, Roll, roll, 48, Response, NoArgs, rollWithVelocity,
                             (uint8_t velocity, int16_t heading, uint64_t state, uint64_t reverseFlag),
                             .u8(velocity).i16(heading).u8(state).u8(reverseFlag))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, Boost, boost, 49, Response, NoArgs, boostWithTime,
                             (uint8_t time, int16_t heading), .u8(time).i16(heading))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetRawMotors, setRawMotors, 51, Response, NoArgs, setRawMotorsWithLeftMode,
                             (uint64_t leftMode, uint8_t leftSpeed, uint64_t rightMode, uint8_t rightSpeed),
                             .u8(leftMode).u8(leftSpeed).u8(rightMode).u8(rightSpeed))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetMotionTimeout, setMotionTimeout, 52, Response, NoArgs,
                             setMotionTimeoutWithTimeout, (uint16_t timeout), .u16(timeout))

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetPersistentOptions, setPersistentOptions, 53, Response, NoArgs,
                             setPersistentOptionsWithFlags, (uint32_t flags), .u32(flags))

KDR_API_COMMAND(Kuldar, GetPersistentOptions, getPersistentOptions, 54, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Kuldar, SetTemporaryOptions, setTemporaryOptions, 55, Response, NoArgs,
                             setTemporaryOptionsWithFlags, (uint32_t flags), .u32(flags))

KDR_API_COMMAND(Kuldar, GetTemporaryOptions, getTemporaryOptions, 56, Response, Args)

KDR_API_COMMAND(Kuldar, GetSku, getSku, 58, Response, Args)
