/*
 * Builds small toy classes for the control tests out of tables of commands, one row to a command.
 * A table is a macro that applies X to its rows, and KDR_TEST_TOY_CLASS turns it into a subclass
 * of KDRToy that creates those commands when it is initialised. The toys differ in which commands
 * they have and in where these are sent: Default for robots with a single processor, Fixed17 for
 * the primary and Fixed18 for the secondary one, and Caller where the caller names the target. A
 * control can thus meet a toy that lacks a command, or one that offers several LED mask widths.
 */
#pragma once

// Toy classes of these tests' own, each with only the commands the controls reach, in the forms
// and to the processors that the real models use.
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRToy.h"
#include "sdk/toys/core/KDRToyModel.h"

namespace kdr::test {

// TABLE is handed over as a bare macro name. Without parentheses after it the preprocessor leaves
// it alone, so KDR_TOY_MODEL_COMMANDS can apply it to an X of its own; the table has to be defined
// before the line that uses this macro. The constructors are those of KDRToy and create no
// commands: that happens in initInternal(), so the commands are not there until it has run. The
// closing brace and semicolon are part of the macro, so its uses need none. Every line except the
// last must end in a backslash, which also rules out line comments inside.
#define KDR_TEST_TOY_CLASS(Name, TABLE)                   \
    class Name : public KDRToy {                          \
    public:                                               \
        using KDRToy::KDRToy;                             \
        KDR_TOY_MODEL_COMMANDS(TABLE)                     \
                                                          \
    protected:                                            \
        void initInternal() override { createCommands(); } \
    };

// A version 1 robot.
#define KDR_V1_TEST_TOY_COMMANDS(X)                                                                      \
    X(Default, Kuldar, SetHeading, setHeading, Response, setHeadingWithHeading)                           \
    X(Default, Kuldar, SetStabilization, setStabilization, Response, setStabilizationWithIsEnabled)       \
    X(Default, Kuldar, SetBackLedBrightness, setBackLedBrightness, Response, setBackLedBrightnessWithBrightness) \
    X(Default, Kuldar, Roll, roll, Response, rollWithVelocity)                                            \
    X(Default, Kuldar, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)
// A row reads from left to right: target, command group, command, the toy's name for it, the kind
// of answer, and the operation. In the last row but one, Kuldar and Roll stand for KDRKuldarRoll,
// reached as roll, whose operation is rollWithVelocity. To give a toy another command, add a row,
// keep the backslash on every row but the last, and include the header that declares the command
// class. The dark toy below has neither stabilization nor raw motors, besides lacking the back
// LED, so it suits only controls that can do without all three.
KDR_TEST_TOY_CLASS(V1TestToy, KDR_V1_TEST_TOY_COMMANDS)

// A version 1 robot without a back LED.
#define KDR_V1_DARK_TEST_TOY_COMMANDS(X)                                                                 \
    X(Default, Kuldar, SetHeading, setHeading, Response, setHeadingWithHeading)                           \
    X(Default, Kuldar, Roll, roll, Response, rollWithVelocity)
KDR_TEST_TOY_CLASS(V1DarkTestToy, KDR_V1_DARK_TEST_TOY_COMMANDS)

// A single-processor version 2 robot with every set-all-LEDs width.
#define KDR_V2_TEST_TOY_COMMANDS(X)                                                                      \
    X(Default, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                     \
    X(Default, Drive, ResetYaw, resetYaw, Response, resetYaw)                                             \
    X(Default, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)            \
    X(Default, Drive, SetStabilization, setStabilization, Response, setStabilizationWithIndex)            \
    X(Default, Io, SetAllLedsWith16BitMask, setAllLedsWith16BitMask, Response, setAllLedsWith16BitMaskWithLedGroup) \
    X(Default, Io, SetAllLedsWith32BitMask, setAllLedsWith32BitMask, Response, setAllLedsWith32BitMaskWithLedGroup) \
    X(Default, Io, SetAllLedsWith8BitMask, setAllLedsWith8BitMask, Response, setAllLedsWith8BitMaskWithLedGroup)
KDR_TEST_TOY_CLASS(V2TestToy, KDR_V2_TEST_TOY_COMMANDS)

// A single-processor version 2 robot whose widest LED mask is 16 bits.
#define KDR_V2_MASK16_TEST_TOY_COMMANDS(X)                                                               \
    X(Default, Io, SetAllLedsWith16BitMask, setAllLedsWith16BitMask, Response, setAllLedsWith16BitMaskWithLedGroup) \
    X(Default, Io, SetAllLedsWith8BitMask, setAllLedsWith8BitMask, Response, setAllLedsWith8BitMaskWithLedGroup)
KDR_TEST_TOY_CLASS(V2Mask16TestToy, KDR_V2_MASK16_TEST_TOY_COMMANDS)

// A two-processor robot shaped like the Kest: drive and LED matrix on the secondary processor,
// the 8-bit LED mask on the primary one, 64-bit frames.
#define KDR_KEST_TEST_TOY_COMMANDS(X)                                                                    \
    X(Fixed18, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                     \
    X(Fixed18, Drive, ResetYaw, resetYaw, Response, resetYaw)                                             \
    X(Fixed18, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)            \
    X(Fixed18, Drive, SetStabilization, setStabilization, Response, setStabilizationWithIndex)            \
    X(Fixed17, Io, SetAllLedsWith8BitMask, setAllLedsWith8BitMask, Response, setAllLedsWith8BitMaskWithLedGroup) \
    X(Fixed18, Io, SaveCompressedFramePlayer64BitFrame, saveCompressedFramePlayer64BitFrame, Response,   \
      saveCompressedFramePlayer64BitFrameWithFrameIndex)                                                  \
    X(Fixed18, Io, DeleteAllCompressedFramePlayerAnimationsAndFrames,                                     \
      deleteAllCompressedFramePlayerAnimationsAndFrames, Response, deleteAllCompressedFramePlayerAnimationsAndFrames) \
    X(Fixed18, Io, AssignCompressedFramePlayerFramesToAnimation, assignCompressedFramePlayerFramesToAnimation, \
      Response, assignCompressedFramePlayerFramesToAnimationWithAnimationIndex)                           \
    X(Fixed18, Io, SaveCompressedFramePlayerAnimationWithoutFrames,                                       \
      saveCompressedFramePlayerAnimationWithoutFrames, Response,                                          \
      saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex)
KDR_TEST_TOY_CLASS(KestTestToy, KDR_KEST_TEST_TOY_COMMANDS)

// A two-processor robot shaped like the rover: the 32-bit LED mask with the caller's target and
// 16-bit frames on the primary processor.
#define KDR_ROVER_TEST_TOY_COMMANDS(X)                                                                   \
    X(Caller, Io, SetAllLedsWith32BitMask, setAllLedsWith32BitMask, Response, setAllLedsWith32BitMaskWithLedGroup) \
    X(Fixed17, Io, DeleteAllCompressedFramePlayerAnimationsAndFrames,                                     \
      deleteAllCompressedFramePlayerAnimationsAndFrames, Response, deleteAllCompressedFramePlayerAnimationsAndFrames) \
    X(Fixed17, Io, AssignCompressedFramePlayerFramesToAnimation, assignCompressedFramePlayerFramesToAnimation, \
      Response, assignCompressedFramePlayerFramesToAnimationWithAnimationIndex)                           \
    X(Fixed17, Io, SaveCompressedFramePlayerAnimationWithoutFrames,                                       \
      saveCompressedFramePlayerAnimationWithoutFrames, Response,                                          \
      saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex)                                  \
    X(Fixed17, Io, SaveCompressedFramePlayer16BitFrame, saveCompressedFramePlayer16BitFrame, Response,   \
      saveCompressedFramePlayer16BitFrameWithFrameIndex)
KDR_TEST_TOY_CLASS(RoverTestToy, KDR_ROVER_TEST_TOY_COMMANDS)

}  // namespace kdr::test
