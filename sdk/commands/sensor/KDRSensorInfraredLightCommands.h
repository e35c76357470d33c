/*
 * Defines the payloads for infrared and colour readings and the commands that start, stop, send or
 * request them. Readings come either as answers, to commands 34, 35 and 48, or as notifications,
 * 44 and 54. Broadcasting, following and evading each have their own start and stop command, and
 * the starts take the far code before the near code. The argument order needs care, as
 * neighbouring bytes have the same type: command 42 takes its strengths as front left, front
 * right, back right, back left, but command 63 as front, left, right, rear.
 */
#pragma once

// The sensor device (0x18) of the version 2 robots, infrared and light: robot-to-robot infrared
// broadcasting, following, evading and messages, raw infrared readings, the colour sensor, the
// red, green, blue and clear channels, and ambient light.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>

// Payload classes.

// Packed readings, passed on as the robot sends them.
struct KDRSensorGetBotToBotInfraredReadingsResponseArgs {
    // Read as a single 32-bit number. Splitting it into separate readings is left to the caller,
    // who should use shifts and masks on the number so that the result does not depend on the byte
    // order of the host.
    uint32_t sensorData;
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRSensorGetBotToBotInfraredReadingsResponseArgs&) const = default;
};

// Eight bytes: red at 0, green at 2, blue at 4, clear at 6. The channels are 16 bits wide, while
// the colours of notification 54 are 8 bits, so the two cannot be compared directly, and a plain
// cast would wrap: 300 becomes 44.
struct KDRSensorGetRgbcSensorValuesResponseArgs {
    uint16_t redChannelValue;
    uint16_t greenChannelValue;
    uint16_t blueChannelValue;
    uint16_t clearChannelValue;
    using Layout = KDRLayout<KDRWire::u16, KDRWire::u16, KDRWire::u16, KDRWire::u16>;
    bool operator==(const KDRSensorGetRgbcSensorValuesResponseArgs&) const = default;
};

struct KDRSensorGetAmbientLightSensorValueResponseArgs {
    // Taken from the wire unscaled and without a range check. The defaulted comparison below is
    // exact, so the slightest change in light makes two readings unequal, and a NaN would not even
    // equal itself.
    float ambientLightValue;
    using Layout = KDRLayout<KDRWire::f32>;
    bool operator==(const KDRSensorGetAmbientLightSensorValueResponseArgs&) const = default;
};

// Carries the code alone. The four strengths given to command 42 are not part of it, and neither
// is a sender, so a receiver can tell messages apart only by their codes.
struct KDRSensorRobotToRobotInfraredMessageReceivedNotifyAsyncArgs {
    uint8_t infraredCode;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSensorRobotToRobotInfraredMessageReceivedNotifyAsyncArgs&) const = default;
};

// Five single bytes in member order. Since they all have the same type, exchanging two members
// compiles and silently swaps their meaning.
struct KDRSensorColorDetectionNotifyAsyncArgs {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    // As wide as the minimumConfidenceThreshold argument of command 53, so the two can be compared
    // without conversion. The value is not filtered here; a reading with a confidence of 0 is
    // decoded like another.
    uint8_t confidence;
    // Passed on without a check against known classes, so a lookup by this id must cope with one
    // it does not contain.
    uint8_t colorClassificationId;
    using Layout = KDRLayout<KDRWire::u8, KDRWire::u8, KDRWire::u8, KDRWire::u8, KDRWire::u8>;
    // Covers the confidence too: two readings of the same colour with confidences of 200 and 201
    // are unequal. To detect a change of colour, compare the classification id or the three colour
    // bytes.
    bool operator==(const KDRSensorColorDetectionNotifyAsyncArgs&) const = default;
};

// Commands, by id.

KDR_API_COMMAND(Sensor, GetBotToBotInfraredReadings, getBotToBotInfraredReadings, 34, Response, Args)

KDR_API_COMMAND(Sensor, GetRgbcSensorValues, getRgbcSensorValues, 35, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Sensor, StartRobotToRobotInfraredBroadcasting, startRobotToRobotInfraredBroadcasting, 39,
                             Response, NoArgs, startRobotToRobotInfraredBroadcastingWithFarCode,
                             (uint8_t farCode, uint8_t nearCode), .u8(farCode).u8(nearCode))

KDR_API_COMMAND_WITH_REQUEST(Sensor, StartRobotToRobotInfraredFollowing, startRobotToRobotInfraredFollowing, 40,
                             Response, NoArgs, startRobotToRobotInfraredFollowingWithFarCode,
                             (uint8_t farCode, uint8_t nearCode), .u8(farCode).u8(nearCode))

KDR_API_COMMAND(Sensor, StopRobotToRobotInfraredBroadcasting, stopRobotToRobotInfraredBroadcasting, 41, Response,
                NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Sensor, SendRobotToRobotInfraredMessage, sendRobotToRobotInfraredMessage, 42, Response,
                             NoArgs, sendRobotToRobotInfraredMessageWithInfraredCode,
                             (uint8_t infraredCode, uint8_t frontLeftStrength, uint8_t frontRightStrength,
                              uint8_t backRightStrength, uint8_t backLeftStrength),
                             .u8(infraredCode).u8(frontLeftStrength).u8(frontRightStrength).u8(backRightStrength)
                                 .u8(backLeftStrength))

KDR_API_COMMAND_WITH_REQUEST(Sensor, ListenForRobotToRobotInfraredMessage, listenForRobotToRobotInfraredMessage, 43,
                             Response, NoArgs, listenForRobotToRobotInfraredMessageWithInfraredCode,
                             (uint8_t infraredCode, uint32_t listenDuration), .u8(infraredCode).u32(listenDuration))

KDR_API_COMMAND(Sensor, RobotToRobotInfraredMessageReceivedNotify, robotToRobotInfraredMessageReceivedNotify, 44,
                Async, Args)

KDR_API_COMMAND(Sensor, GetAmbientLightSensorValue, getAmbientLightSensorValue, 48, Response, Args)

KDR_API_COMMAND(Sensor, StopRobotToRobotInfraredFollowing, stopRobotToRobotInfraredFollowing, 50, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Sensor, StartRobotToRobotInfraredEvading, startRobotToRobotInfraredEvading, 51, Response,
                             NoArgs, startRobotToRobotInfraredEvadingWithFarCode, (uint8_t farCode, uint8_t nearCode),
                             .u8(farCode).u8(nearCode))

KDR_API_COMMAND(Sensor, StopRobotToRobotInfraredEvading, stopRobotToRobotInfraredEvading, 52, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableColorDetectionNotify, enableColorDetectionNotify, 53, Response, NoArgs,
                             enableColorDetectionNotifyWithIsEnabled,
                             (bool isEnabled, uint16_t interval, uint8_t minimumConfidenceThreshold),
                             .boolean(isEnabled).u16(interval).u8(minimumConfidenceThreshold))

KDR_API_COMMAND(Sensor, ColorDetectionNotify, colorDetectionNotify, 54, Async, Args)

// The answer carries no reading.
KDR_API_COMMAND(Sensor, GetCurrentDetectedColorReading, getCurrentDetectedColorReading, 55, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableColorDetection, enableColorDetection, 56, Response, NoArgs,
                             enableColorDetectionWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableRobotInfraredMessageNotify, enableRobotInfraredMessageNotify, 62, Response,
                             NoArgs, enableRobotInfraredMessageNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND_WITH_REQUEST(Sensor, SendInfraredMessage, sendInfraredMessage, 63, Response, NoArgs,
                             sendInfraredMessageWithInfraredCode,
                             (uint8_t infraredCode, uint8_t frontStrength, uint8_t leftStrength, uint8_t rightStrength,
                              uint8_t rearStrength),
                             .u8(infraredCode).u8(frontStrength).u8(leftStrength).u8(rightStrength).u8(rearStrength))
