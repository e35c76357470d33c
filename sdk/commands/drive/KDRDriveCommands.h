/*
 * Declares the drive commands as table rows, preceded by the payload classes of those rows that
 * carry Args. On a response or notification, the command object drops an empty payload, reads the
 * rest through the class's Layout, and hands the resulting object to its listeners; a payload
 * shorter than the layout reaches nobody. In the other direction, a row's writer chain turns the
 * arguments into request bytes. A payload class is named after its row's command plus Response or
 * Async, so the two must be renamed together.
 */
#pragma once

// The drive device (0x16) of the version 2 robots: heading, raw-motor, normalized, timed and
// distance drives, stops, yaw reset, stabilization, the control-system settings of the
// rover-class robots, motor stall and fault reports, and the messages that end a drive.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <vector>

// Payload classes.

struct KDRDriveGetComponentParametersResponseArgs {
    // Eight bytes 3F 80 00 00 40 00 00 00 give {1.0, 2.0}. The list form never overruns, so a
    // payload of one to three bytes is still delivered, with an empty vector; only a payload of no
    // bytes is dropped.
    std::vector<float> parameters;  // the whole payload, in whole floats
    using Layout = KDRLayout<KDRWire::f32s>;
    bool operator==(const KDRDriveGetComponentParametersResponseArgs&) const = default;
};

// Seventeen bytes: four floats at bytes 0, 4, 8 and 12, then one byte. Sixteen bytes overrun on
// the last field and the whole object is dropped, while bytes after the seventeenth are ignored.
// The SetDriveTargetSlewParameters row writes the same five fields in the same order, so a change
// to one side has to be matched in the other.
struct KDRDriveGetDriveTargetSlewParametersResponseArgs {
    // The four floats share one type, so swapping two of them still compiles and silently
    // exchanges their values. Their order here must stay the wire order.
    float a;
    float b;
    float c;
    float linearAcceleration;
    // Filled from a single byte, so it holds 0 to 255 despite its width.
    uint64_t linearVelocitySlewMethod;  // byte 16
    using Layout = KDRLayout<KDRWire::f32, KDRWire::f32, KDRWire::f32, KDRWire::f32, KDRWire::u8>;
    // Compares the floats by value, so an object holding a NaN is unequal even to itself, and 0.0
    // equals -0.0.
    bool operator==(const KDRDriveGetDriveTargetSlewParametersResponseArgs&) const = default;
};

// The answer to a GetMotorFaultState request. It has the same one-byte form as the notification's
// class below, but is a separate type because each command object delivers its own Args.
struct KDRDriveGetMotorFaultStateResponseArgs {
    // Any nonzero byte reads as true, so 02 means the same as 01. A 00 byte is still delivered, as
    // false; only an empty payload is dropped.
    bool isFault;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRDriveGetMotorFaultStateResponseArgs&) const = default;
};

// Carried by the Async row with id 40, whereas the class above belongs to the Response row with id
// 41.
struct KDRDriveMotorFaultNotifyAsyncArgs {
    bool isFault;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRDriveMotorFaultNotifyAsyncArgs&) const = default;
};

// Two bytes, both required: 01 01 gives motorIndex 1 and isTriggered true, while 01 alone overruns
// and is dropped rather than delivered as false.
struct KDRDriveMotorStallNotifyAsyncArgs {
    // Widened from one byte. Swapping this field with isTriggered would not compile, because brace
    // initialisation refuses to narrow a uint8_t to bool.
    uint64_t motorIndex;
    bool isTriggered;
    using Layout = KDRLayout<KDRWire::u8, KDRWire::boolean>;
    bool operator==(const KDRDriveMotorStallNotifyAsyncArgs&) const = default;
};

// One byte, widened: 05 gives controllerId 5. Ids above 255 cannot appear here, and the rows that
// send a controller id also write it as one byte.
struct KDRDriveGetActiveControlSystemIdResponseArgs {
    uint64_t controllerId;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRDriveGetActiveControlSystemIdResponseArgs&) const = default;
};

// An unsuccessful drive arrives as an ordinary object with success false. That differs from a
// command error, where listeners get a null args pointer and a KDRError instead.
struct KDRDriveXyPositionDriveResultNotifyAsyncArgs {
    bool success;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRDriveXyPositionDriveResultNotifyAsyncArgs&) const = default;
};

// Async appears twice because the command's own name, ReachedEndDriveForTimeAsync, already ends in
// it and the row's kind adds another. Dropping one would break the match with the row with id 77.
struct KDRDriveReachedEndDriveForTimeAsyncAsyncArgs {
    // Decoded from the first byte alone: 01 gives true, 00 gives false, and further bytes are
    // ignored.
    bool success;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRDriveReachedEndDriveForTimeAsyncAsyncArgs&) const = default;
};

// The distance counterpart, for the row with id 78, with the same doubled Async. Its layout equals
// the timed one, but the types stay distinct, so a listener for one cannot be handed the other's
// payload by mistake.
struct KDRDriveReachedEndDriveToDistanceAsyncAsyncArgs {
    bool success;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRDriveReachedEndDriveToDistanceAsyncAsyncArgs&) const = default;
};

// Commands, by id. Modes, indices, the control-system type, the controller ids and the slew
// method are declared 64 bits wide and travel as their lowest byte.

KDR_API_COMMAND_WITH_REQUEST(Drive, SetRawMotors, setRawMotors, 1, Response, NoArgs,
                             setRawMotorsWithLeftMode,
                             (uint64_t leftMode, uint8_t leftDutyCycle, uint64_t rightMode, uint8_t rightDutyCycle),
                             .u8(leftMode).u8(leftDutyCycle).u8(rightMode).u8(rightDutyCycle))

KDR_API_COMMAND(Drive, ResetYaw, resetYaw, 6, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Drive, DriveWithHeading, driveWithHeading, 7, Response, NoArgs,
                             driveWithHeadingWithSpeed, (uint8_t speed, uint16_t heading, uint8_t flags),
                             .u8(speed).u16(heading).u8(flags))

KDR_API_COMMAND_WITH_REQUEST(Drive, GenericRawMotor, genericRawMotor, 11, Response, NoArgs,
                             genericRawMotorWithIndex, (uint64_t index, uint64_t mode, uint8_t speed),
                             .u8(index).u8(mode).u8(speed))

KDR_API_COMMAND_WITH_REQUEST(Drive, SetStabilization, setStabilization, 12, Response, NoArgs,
                             setStabilizationWithIndex, (uint64_t index), .u8(index))

KDR_API_COMMAND_WITH_REQUEST(Drive, SetDefaultControlSystemForType, setDefaultControlSystemForType, 14, Response,
                             NoArgs, setDefaultControlSystemForTypeWithControlSystemType,
                             (uint64_t controlSystemType, uint64_t controllerId),
                             .u8(controlSystemType).u8(controllerId))

KDR_API_COMMAND_WITH_REQUEST(Drive, SetComponentParameters, setComponentParameters, 32, Response, NoArgs,
                             setComponentParametersWithControllerId,
                             (uint8_t controllerId, uint8_t componentId, const std::vector<float>& parameters),
                             .u8(controllerId).u8(componentId).f32s(parameters))

KDR_API_COMMAND_WITH_REQUEST(Drive, GetComponentParameters, getComponentParameters, 33, Response, Args,
                             getComponentParametersWithControllerId, (uint8_t controllerId, uint8_t componentId),
                             .u8(controllerId).u8(componentId))

KDR_API_COMMAND_WITH_REQUEST(Drive, SetCustomControlSystemTimeout, setCustomControlSystemTimeout, 34, Response,
                             NoArgs, setCustomControlSystemTimeoutWithCommandTimeout, (uint16_t commandTimeout),
                             .u16(commandTimeout))

KDR_API_COMMAND_WITH_REQUEST(Drive, EnableMotorStallNotify, enableMotorStallNotify, 37, Response, NoArgs,
                             enableMotorStallNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Drive, MotorStallNotify, motorStallNotify, 38, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Drive, EnableMotorFaultNotify, enableMotorFaultNotify, 39, Response, NoArgs,
                             enableMotorFaultNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Drive, MotorFaultNotify, motorFaultNotify, 40, Async, Args)

KDR_API_COMMAND(Drive, GetMotorFaultState, getMotorFaultState, 41, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Drive, DriveTankNormalized, driveTankNormalized, 51, Response, NoArgs,
                             driveTankNormalizedWithLeftVelocity, (int8_t leftVelocity, int8_t rightVelocity),
                             .i8(leftVelocity).i8(rightVelocity))

KDR_API_COMMAND_WITH_REQUEST(Drive, DriveRcNormalized, driveRcNormalized, 53, Response, NoArgs,
                             driveRcNormalizedWithYawAngularVelocity,
                             (int8_t yawAngularVelocity, int8_t linearVelocity, uint8_t flags),
                             .i8(yawAngularVelocity).i8(linearVelocity).u8(flags))

KDR_API_COMMAND_WITH_REQUEST(Drive, DriveToPositionNormalized, driveToPositionNormalized, 57, Response, NoArgs,
                             driveToPositionNormalizedWithYawAngle,
                             (int16_t yawAngle, float x, float y, int8_t linearSpeed, uint8_t flags),
                             .i16(yawAngle).f32(x).f32(y).i8(linearSpeed).u8(flags))

KDR_API_COMMAND(Drive, XyPositionDriveResultNotify, xyPositionDriveResultNotify, 58, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Drive, SetDriveTargetSlewParameters, setDriveTargetSlewParameters, 60, Response, NoArgs,
                             setDriveTargetSlewParametersWithA,
                             (float a, float b, float c, float linearAcceleration, uint64_t linearVelocitySlewMethod),
                             .f32(a).f32(b).f32(c).f32(linearAcceleration).u8(linearVelocitySlewMethod))

KDR_API_COMMAND(Drive, GetDriveTargetSlewParameters, getDriveTargetSlewParameters, 61, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Drive, StopWithCustomDeceleration, stopWithCustomDeceleration, 62, Response, NoArgs,
                             stopWithCustomDecelerationWithDecelerationRate, (float decelerationRate),
                             .f32(decelerationRate))

KDR_API_COMMAND(Drive, RobotHasStoppedNotify, robotHasStoppedNotify, 63, Async, NoArgs)

KDR_API_COMMAND(Drive, StopWithDefaultDeceleration, stopWithDefaultDeceleration, 66, Response, NoArgs)

KDR_API_COMMAND(Drive, GetActiveControlSystemId, getActiveControlSystemId, 68, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Drive, DriveDistanceAtYawNormalized, driveDistanceAtYawNormalized, 73, Response, NoArgs,
                             driveDistanceAtYawNormalizedWithYaw,
                             (int16_t yaw, int8_t maxVelocityNormalized, float distanceMeters),
                             .i16(yaw).i8(maxVelocityNormalized).f32(distanceMeters))

KDR_API_COMMAND_WITH_REQUEST(Drive, DriveTimeAtYawNormalized, driveTimeAtYawNormalized, 76, Response, NoArgs,
                             driveTimeAtYawNormalizedWithYaw, (int16_t yaw, int8_t maxSpeedNormalized, float timeSeconds),
                             .i16(yaw).i8(maxSpeedNormalized).f32(timeSeconds))

KDR_API_COMMAND(Drive, ReachedEndDriveForTimeAsync, reachedEndDriveForTimeAsync, 77, Async, Args)

KDR_API_COMMAND(Drive, ReachedEndDriveToDistanceAsync, reachedEndDriveToDistanceAsync, 78, Async, Args)
