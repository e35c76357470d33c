/*
 * Describes how collision, gyroscope, north-yaw and motor payloads are decoded and which commands
 * configure, switch or request them. Detection comes in two separate families: commands 17, 20 and
 * 18 work with thresholds and give a detailed event, while 71, 72 and 73 work with a sensitivity
 * and give just a time. A switch and its notification have neighbouring ids in no fixed order, as
 * 15 switches 16 but 65 switches 64. The layouts read fields in member order, so members and
 * layout entries must be changed together.
 */
#pragma once

// The sensor device (0x18) of the version 2 robots, event detectors and motor health: collision
// detection of both kinds, the gyroscope's maximum-rate event, accelerometer and gyroscope
// activity, the locator, calibration to north, and the rover's motor current, motor temperature
// and thermal protection.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>

namespace KDRSensorWire {

// An acceleration in g: signed 16 bits in units of 2^-12 g, so that a deceleration keeps its sign
// (as in the version 1 collision message). Scaled in double precision, then narrowed.
struct acceleration {
    // The divisor is a double, so the division keeps its fraction: 4096 gives 1.0 and -2048 gives
    // -0.5, where an integer divisor would give 0. The range is -8 to just under 8. Sixteen bits
    // divided by a power of two fit a float exactly, so the narrowing loses nothing. A short
    // payload is not detected in this function.
    static float read(KDRPayloadReader& reader) { return static_cast<float>(reader.i16() / 4096.0); }
};

}  // namespace KDRSensorWire

// Payload classes.

struct KDRSensorCollisionDetectedNotifyAsyncArgs {
    // The three accelerations take two bytes each on the wire, at 0, 2 and 4, although they are
    // four-byte floats in memory. That is why the axis follows at byte 6 and the whole message is
    // 16 bytes long.
    float accelerationX;
    float accelerationY;
    float accelerationZ;
    uint8_t axis;    // byte 6
    // The sign matters: the pattern 0xFF9C is -100 here and would be 65436 if it were read as
    // unsigned.
    int16_t powerX;  // byte 7, signed like the accelerations
    int16_t powerY;  // byte 9
    uint8_t speed;   // byte 11
    // The last four bytes, 12 to 15. It is 32 bits wide, while the time of the sensitivity-based
    // event is 64, so storing that one in this type could cut it.
    uint32_t time;   // byte 12
    using Layout = KDRLayout<KDRSensorWire::acceleration, KDRSensorWire::acceleration, KDRSensorWire::acceleration,
                             KDRWire::u8, KDRWire::i16, KDRWire::i16, KDRWire::u8, KDRWire::u32>;
    // Includes the time, so two otherwise identical collisions at different times are not equal.
    // Compare single members to find repeated impacts.
    bool operator==(const KDRSensorCollisionDetectedNotifyAsyncArgs&) const = default;
};

// Holds no axis, power or speed, so a handler that needs the direction or strength of an impact
// cannot get it from this event and has to use command 18.
struct KDRSensorSensitivityBasedCollisionDetectedNotifyAsyncArgs {
    uint64_t time;
    using Layout = KDRLayout<KDRWire::u64>;
    bool operator==(const KDRSensorSensitivityBasedCollisionDetectedNotifyAsyncArgs&) const = default;
};

struct KDRSensorGyroMaxNotifyAsyncArgs {
    // Passed on as a raw bit set; no bit is tested or masked here, and the comparison below covers
    // the whole byte.
    uint8_t flags;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSensorGyroMaxNotifyAsyncArgs&) const = default;
};

// Degrees.
struct KDRSensorMagnetometerNorthYawNotifyAsyncArgs {
    // Unsigned, so a direction is never negative, and it is not reduced to a single turn here: a
    // value of 360 or more would pass unchanged.
    uint16_t yawDirection;
    using Layout = KDRLayout<KDRWire::u16>;
    bool operator==(const KDRSensorMagnetometerNorthYawNotifyAsyncArgs&) const = default;
};

// Sixteen bytes: left current at 0, right current at 4, up time at 8. Both currents are floats, so
// a swapped order would go unnoticed by the compiler.
struct KDRSensorMotorCurrentNotifyAsyncArgs {
    float leftMotorCurrent;
    float rightMotorCurrent;
    uint64_t upTime;
    using Layout = KDRLayout<KDRWire::f32, KDRWire::f32, KDRWire::u64>;
    // Takes in upTime as well, so reports with the same currents but different times differ. To
    // see whether the currents changed, compare those members, with a tolerance if small
    // differences do not matter.
    bool operator==(const KDRSensorMotorCurrentNotifyAsyncArgs&) const = default;
};

// Describes one motor, the one whose index was sent with command 66, and does not repeat that
// index. A caller that asks for both motors must keep track of which answer belongs to which.
struct KDRSensorGetMotorTemperatureResponseArgs {
    float windingCoilTemperature;
    float caseTemperature;
    using Layout = KDRLayout<KDRWire::f32, KDRWire::f32>;
    bool operator==(const KDRSensorGetMotorTemperatureResponseArgs&) const = default;
};

// The two motors' records back to back: the right temperature starts at byte 5.
using KDRSensorMotorThermalRecordLayout = KDRLayout<KDRWire::f32, KDRWire::u8, KDRWire::f32, KDRWire::u8>;

// Ten bytes on the wire: left temperature at 0, left status at 4, right temperature at 5, right
// status at 9. In memory the statuses are eight bytes wide, so the payload cannot be copied over
// the struct and has to be read field by field.
struct KDRSensorGetMotorThermalProtectionStatusResponseArgs {
    float leftMotorTemperature;
    uint64_t leftMotorStatus;
    float rightMotorTemperature;
    uint64_t rightMotorStatus;
    using Layout = KDRSensorMotorThermalRecordLayout;
    bool operator==(const KDRSensorGetMotorThermalProtectionStatusResponseArgs&) const = default;
};

// Uses the same layout alias as the answer to command 75. A change to that alias affects both
// structs, so their members must stay in the same order and number.
struct KDRSensorMotorThermalProtectionStatusNotifyAsyncArgs {
    float leftMotorTemperature;
    uint64_t leftMotorStatus;
    float rightMotorTemperature;
    uint64_t rightMotorStatus;
    using Layout = KDRSensorMotorThermalRecordLayout;
    bool operator==(const KDRSensorMotorThermalProtectionStatusNotifyAsyncArgs&) const = default;
};

// The first byte of the two collision configurations names the detection method.
inline constexpr uint8_t KDRSensorCollisionMethodThresholds = 0x01;
// Sent first by command 71, followed by one byte of sensitivity and two of dead time, four bytes
// in all. Command 17 sends the other value, followed by five single bytes. The dead time is
// therefore 16 bits wide here but 8 bits there, so a value above 255 fits just this command.
inline constexpr uint8_t KDRSensorCollisionMethodSensitivity = 0x00;

// Commands, by id. The motor index and the sensitivity are declared 64 bits wide and travel as
// their lowest byte.

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableGyroMaxNotify, enableGyroMaxNotify, 15, Response, NoArgs,
                             enableGyroMaxNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Sensor, GyroMaxNotify, gyroMaxNotify, 16, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Sensor, ConfigureCollisionDetection, configureCollisionDetection, 17, Response, NoArgs,
                             configureCollisionDetectionWithXThreshold,
                             (uint8_t xThreshold, uint8_t xSpeed, uint8_t yThreshold, uint8_t ySpeed, uint8_t deadTime),
                             .u8(KDRSensorCollisionMethodThresholds).u8(xThreshold).u8(xSpeed).u8(yThreshold)
                                 .u8(ySpeed).u8(deadTime))

KDR_API_COMMAND(Sensor, CollisionDetectedNotify, collisionDetectedNotify, 18, Async, Args)

KDR_API_COMMAND(Sensor, ResetLocatorXAndY, resetLocatorXAndY, 19, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableCollisionDetectedNotify, enableCollisionDetectedNotify, 20, Response,
                             NoArgs, enableCollisionDetectedNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND_WITH_REQUEST(Sensor, SetLocatorFlags, setLocatorFlags, 23, Response, NoArgs, setLocatorFlagsWithFlags,
                             (uint8_t flags), .u8(flags))

KDR_API_COMMAND_WITH_REQUEST(Sensor, SetAccelerometerActivityThreshold, setAccelerometerActivityThreshold, 24,
                             Response, NoArgs, setAccelerometerActivityThresholdWithThreshold, (float threshold),
                             .f32(threshold))

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableAccelerometerActivityNotify, enableAccelerometerActivityNotify, 25,
                             Response, NoArgs, enableAccelerometerActivityNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND(Sensor, AccelerometerActivityNotify, accelerometerActivityNotify, 26, Async, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Sensor, SetGyroActivityThreshold, setGyroActivityThreshold, 27, Response, NoArgs,
                             setGyroActivityThresholdWithThreshold, (float threshold), .f32(threshold))

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableGyroActivityNotify, enableGyroActivityNotify, 28, Response, NoArgs,
                             enableGyroActivityNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Sensor, GyroActivityNotify, gyroActivityNotify, 29, Async, NoArgs)

KDR_API_COMMAND(Sensor, MagnetometerCalibrateToNorth, magnetometerCalibrateToNorth, 37, Response, NoArgs)

KDR_API_COMMAND(Sensor, MagnetometerNorthYawNotify, magnetometerNorthYawNotify, 38, Async, Args)

KDR_API_COMMAND(Sensor, MotorCurrentNotify, motorCurrentNotify, 64, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableMotorCurrentNotify, enableMotorCurrentNotify, 65, Response, NoArgs,
                             enableMotorCurrentNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND_WITH_REQUEST(Sensor, GetMotorTemperature, getMotorTemperature, 66, Response, Args,
                             getMotorTemperatureWithMotorIndex, (uint64_t motorIndex), .u8(motorIndex))

KDR_API_COMMAND_WITH_REQUEST(Sensor, ConfigureSensitivityBasedCollisionDetection,
                             configureSensitivityBasedCollisionDetection, 71, Response, NoArgs,
                             configureSensitivityBasedCollisionDetectionWithSensitivity,
                             (uint64_t sensitivity, uint16_t deadTime),
                             .u8(KDRSensorCollisionMethodSensitivity).u8(sensitivity).u16(deadTime))

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableSensitivityBasedCollisionDetectionNotify,
                             enableSensitivityBasedCollisionDetectionNotify, 72, Response, NoArgs,
                             enableSensitivityBasedCollisionDetectionNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND(Sensor, SensitivityBasedCollisionDetectedNotify, sensitivityBasedCollisionDetectedNotify, 73, Async,
                Args)

KDR_API_COMMAND(Sensor, GetMotorThermalProtectionStatus, getMotorThermalProtectionStatus, 75, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Sensor, EnableMotorThermalProtectionStatusNotify,
                             enableMotorThermalProtectionStatusNotify, 76, Response, NoArgs,
                             enableMotorThermalProtectionStatusNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND(Sensor, MotorThermalProtectionStatusNotify, motorThermalProtectionStatusNotify, 77, Async, Args)
