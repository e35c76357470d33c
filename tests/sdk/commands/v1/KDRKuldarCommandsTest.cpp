// The version 1 robot device's commands: their byte examples, sent through a toy and
// the link core to a simulated version 1 robot and answered through the toy layer.
#include "sdk/commands/v1/KDRKuldarCommands.h"

#include "tests/sdk/commands/v1/KDRV1CommandTestSupport.h"

#include <gtest/gtest.h>

namespace kdr::test::v1 {
namespace {

// Checks the version 1 robot device's commands for driving, lights, sensors and options. The first
// test is a table covering the payloads that operations send, the fields read from answers, bare
// acknowledgements and failures, with a new robot for each row. The second uses a robot with two
// processors and checks that an explicit target arrives there as given. Many rows sit on the edge
// of a width or a sign, so they pin how arguments are narrowed to bytes as well as the order of
// the bytes.
TEST(KDRKuldarCommands, ByteExamples)
{
    // Arguments wider than their field lose the high bits: roll state 257 and flag 0x101 both go
    // out as 1. Negative numbers go out in two's complement, so a boost of -90 ends in 0xFF 0xA6.
    // Collision detection sends six bytes for five arguments, one 0x01 being added by the command.
    // A temperature needs exactly two bytes, whole degrees and tenths, so 0x1A 0x05 is 26.5;
    // another length gives 0.0, except an empty answer, which is dropped. The SKU bytes 0x43 0xA4
    // 0xC3 reverse to 0xC3 0xA4 0x43, which is valid, while 0x41 0xC3 0xA4 turns into a sequence
    // that starts with a continuation byte.
    const std::vector<KDRCommandExample> examples{
        sent<KDRKuldarSetHeading>("heading 359", [](auto& c) { c.setHeadingWithHeading(359); }, {0x01, 0x67}),
        sent<KDRKuldarSetStabilization>("stabilization on", [](auto& c) { c.setStabilizationWithIsEnabled(true); },
                                        {0x01}),
        sent<KDRKuldarSetStabilization>("stabilization off", [](auto& c) { c.setStabilizationWithIsEnabled(false); },
                                        {0x00}),
        sent<KDRKuldarSetRotationRate>("rotation rate", [](auto& c) { c.setRotationRateWithRotationRate(200); },
                                       {0xC8}),
        sent<KDRKuldarGetChassisId>("chassis id", [](auto& c) { c.getChassisId(); }, {}),
        sent<KDRKuldarGetChassisId>("chassis id, target 17", [](auto& c) { c.getChassisIdWithTarget(17); }, {}, 17),
        sent<KDRKuldarSelfLevel>("self level", [](auto& c) { c.selfLevelWithOptions(1, 2, 3, 4); },
                                 {0x01, 0x02, 0x03, 0x04}),
        sent<KDRKuldarSetDataStreaming>("stream the top bit at divisor 40",
                                        [](auto& c) { c.setDataStreamingWithDivisor(40, 1, 0x80000000, 0, 0); },
                                        {0x00, 0x28, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
        sent<KDRKuldarSetDataStreaming>(
            "every field", [](auto& c) { c.setDataStreamingWithDivisor(0x1234, 0x5678, 0x01020304, 0xFF, 0xA0B0C0D0); },
            {0x12, 0x34, 0x56, 0x78, 0x01, 0x02, 0x03, 0x04, 0xFF, 0xA0, 0xB0, 0xC0, 0xD0}),
        sent<KDRKuldarSetDataStreaming>("streaming off", [](auto& c) { c.setDataStreamingWithDivisor(0, 0, 0, 0, 0); },
                                        std::vector<uint8_t>(13, 0)),
        sent<KDRKuldarConfigureCollisionDetection>(
            "collision detection", [](auto& c) { c.configureCollisionDetectionWithXThreshold(90, 130, 90, 130, 1); },
            {0x01, 0x5A, 0x82, 0x5A, 0x82, 0x01}),
        sent<KDRKuldarConfigureLocator>("locator at x -1", [](auto& c) { c.configureLocatorWithFlag(0, -1, 0, 0); },
                                        {0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}),
        sent<KDRKuldarConfigureLocator>("locator, every field",
                                        [](auto& c) { c.configureLocatorWithFlag(1, 0x1234, -32768, 32767); },
                                        {0x01, 0x12, 0x34, 0x80, 0x00, 0x7F, 0xFF}),
        sent<KDRKuldarGetTemperature>("temperature", [](auto& c) { c.getTemperature(); }, {}),
        sent<KDRKuldarGetTemperature>("temperature, target 17", [](auto& c) { c.getTemperatureWithTarget(17); }, {},
                                      17),
        sent<KDRKuldarSetMainLed>("main LED", [](auto& c) { c.setMainLedWithRed(255, 128, 0); }, {0xFF, 0x80, 0x00}),
        sent<KDRKuldarSetBackLedBrightness>("back LED", [](auto& c) { c.setBackLedBrightnessWithBrightness(255); },
                                            {0xFF}),
        sent<KDRKuldarRoll>("roll", [](auto& c) { c.rollWithVelocity(128, 270, 1, 0); },
                            {0x80, 0x01, 0x0E, 0x01, 0x00}),
        sent<KDRKuldarRoll>("roll with state 257", [](auto& c) { c.rollWithVelocity(128, 270, 257, 0); },
                            {0x80, 0x01, 0x0E, 0x01, 0x00}),
        sent<KDRKuldarRoll>("roll in reverse, flag 0x101", [](auto& c) { c.rollWithVelocity(255, -1, 1, 0x101); },
                            {0xFF, 0xFF, 0xFF, 0x01, 0x01}),
        sent<KDRKuldarRoll>("stop, target 17", [](auto& c) { c.rollWithVelocity(0, 90, 0, 0, 17); },
                            {0x00, 0x00, 0x5A, 0x00, 0x00}, 17),
        sent<KDRKuldarBoost>("boost", [](auto& c) { c.boostWithTime(10, -90); }, {0x0A, 0xFF, 0xA6}),
        sent<KDRKuldarSetRawMotors>("raw motors, left mode 257",
                                    [](auto& c) { c.setRawMotorsWithLeftMode(257, 10, 2, 200); },
                                    {0x01, 0x0A, 0x02, 0xC8}),
        sent<KDRKuldarSetMotionTimeout>("motion time-out", [](auto& c) { c.setMotionTimeoutWithTimeout(0x1234); },
                                        {0x12, 0x34}),
        sent<KDRKuldarSetPersistentOptions>("persistent options 273",
                                            [](auto& c) { c.setPersistentOptionsWithFlags(273); },
                                            {0x00, 0x00, 0x01, 0x11}),
        sent<KDRKuldarGetPersistentOptions>("persistent options", [](auto& c) { c.getPersistentOptions(); }, {}),
        sent<KDRKuldarGetPersistentOptions>("persistent options, target 17",
                                            [](auto& c) { c.getPersistentOptionsWithTarget(17); }, {}, 17),
        sent<KDRKuldarSetTemporaryOptions>("temporary options",
                                           [](auto& c) { c.setTemporaryOptionsWithFlags(0x80000001); },
                                           {0x80, 0x00, 0x00, 0x01}),
        sent<KDRKuldarGetTemporaryOptions>("temporary options", [](auto& c) { c.getTemporaryOptions(); }, {}),
        sent<KDRKuldarGetTemporaryOptions>("temporary options, target 17",
                                           [](auto& c) { c.getTemporaryOptionsWithTarget(17); }, {}, 17),
        sent<KDRKuldarGetSku>("SKU", [](auto& c) { c.getSku(); }, {}),

        // Queries: the field from the first bytes; an empty answer calls no listener.
        heard<KDRKuldarGetChassisId>({0x01, 0x02}, {258}),
        heard<KDRKuldarGetChassisId>({0xFF, 0xFE, 0x00}, {0xFFFE}),
        dropped<KDRKuldarGetChassisId>({}),
        dropped<KDRKuldarGetChassisId>({0x01}),
        heard<KDRKuldarGetTemperature>({0x1A, 0x05}, {26.5F}),
        heard<KDRKuldarGetTemperature>({0x1A, 0x05, 0x00}, {0.0F}),
        heard<KDRKuldarGetTemperature>({0x1A}, {0.0F}),
        heard<KDRKuldarGetTemperature>({0xFF, 0x09}, {255.9F}),
        dropped<KDRKuldarGetTemperature>({}),
        heard<KDRKuldarGetPersistentOptions>({0x00, 0x00, 0x01, 0x11}, {273}),
        heard<KDRKuldarGetPersistentOptions>({0x80, 0x00, 0x00, 0x01, 0xFF}, {0x80000001}),
        dropped<KDRKuldarGetPersistentOptions>({}),
        dropped<KDRKuldarGetPersistentOptions>({0x00, 0x01, 0x11}),
        heard<KDRKuldarGetTemporaryOptions>({0x12, 0x34, 0x56, 0x78}, {0x12345678}),
        dropped<KDRKuldarGetTemporaryOptions>({}),
        dropped<KDRKuldarGetTemporaryOptions>({0x12}),
        // The SKU's bytes are reversed before decoding; bytes that are not UTF-8 give no text.
        heard<KDRKuldarGetSku>({0x43, 0x42, 0x41}, {"ABC"}),
        heard<KDRKuldarGetSku>({0x43, 0xA4, 0xC3}, {"\xC3\xA4" "C"}),
        heard<KDRKuldarGetSku>({0x41, 0xC3, 0xA4}, {std::nullopt}),
        heard<KDRKuldarGetSku>({0xFF}, {std::nullopt}),
        dropped<KDRKuldarGetSku>({}),

        // Acknowledgements never look at the payload.
        acknowledged<KDRKuldarSetHeading>({}),
        acknowledged<KDRKuldarSetHeading>({0x01, 0x02, 0x03}),
        acknowledged<KDRKuldarSetStabilization>({}),
        acknowledged<KDRKuldarSetRotationRate>({}),
        acknowledged<KDRKuldarSelfLevel>({0x01}),
        acknowledged<KDRKuldarSetDataStreaming>({}),
        acknowledged<KDRKuldarConfigureCollisionDetection>({}),
        acknowledged<KDRKuldarConfigureLocator>({}),
        acknowledged<KDRKuldarSetMainLed>({}),
        acknowledged<KDRKuldarSetBackLedBrightness>({}),
        acknowledged<KDRKuldarRoll>({}),
        acknowledged<KDRKuldarRoll>({0xFF}),
        acknowledged<KDRKuldarBoost>({}),
        acknowledged<KDRKuldarSetRawMotors>({}),
        acknowledged<KDRKuldarSetMotionTimeout>({}),
        acknowledged<KDRKuldarSetPersistentOptions>({}),
        acknowledged<KDRKuldarSetTemporaryOptions>({}),

        // Failures: the queries' listeners get no payload.
        failed<KDRKuldarSetHeading>(1),
        failed<KDRKuldarRoll>(6),
        failed<KDRKuldarGetChassisId>(2),
        failed<KDRKuldarGetTemperature>(3),
        failed<KDRKuldarGetPersistentOptions>(4),
        failed<KDRKuldarGetTemporaryOptions>(5),
        failed<KDRKuldarGetSku>(2),
    };
    // Each row has its own robot, so a row that changes options, motors or streaming leaves
    // nothing behind for the next, and rows can be added or moved without regard to their
    // neighbours.
    runEachOnAFreshRobot(examples);
}

// The twins pass their target to the core unchanged: on a robot with two processors, the second
// one receives what is sent to it.
TEST(KDRKuldarCommands, ATargetReachesTheCoreUnchanged)
{
    // The lambdas below name this constant without capturing it. That compiles because it is
    // constexpr and its value alone is used; as an ordinary variable it would have to be captured.
    constexpr uint8_t kSecond = 0x12;
    // A row names the target twice: once in the call, and once at its end as the target expected
    // at the robot. Roll takes the target as its fifth argument, after the four that make the
    // payload: velocity 1, heading 2 in two bytes, then 3 and 4. The heading row passes 17 for
    // both arguments, so the payload must hold 0x00 0x11 while the target is 17 as well; neither
    // value may replace the other. The queries send no payload, which leaves the target as the
    // thing under test.
    const std::vector<KDRCommandExample> examples{
        sent<KDRKuldarGetChassisId>("chassis id", [](auto& c) { c.getChassisIdWithTarget(kSecond); }, {}, kSecond),
        sent<KDRKuldarGetTemperature>("temperature", [](auto& c) { c.getTemperatureWithTarget(kSecond); }, {},
                                      kSecond),
        sent<KDRKuldarGetPersistentOptions>("persistent options",
                                            [](auto& c) { c.getPersistentOptionsWithTarget(kSecond); }, {}, kSecond),
        sent<KDRKuldarGetTemporaryOptions>("temporary options",
                                           [](auto& c) { c.getTemporaryOptionsWithTarget(kSecond); }, {}, kSecond),
        sent<KDRKuldarRoll>("roll", [](auto& c) { c.rollWithVelocity(1, 2, 3, 4, kSecond); }, {1, 0, 2, 3, 4},
                            kSecond),
        sent<KDRKuldarSetHeading>("heading 17 to 17", [](auto& c) { c.setHeadingWithHeading(17, 17); }, {0x00, 0x11},
                                  17),
    };
    // Built with the default robot, not the version 1 one, because the rows need a second
    // processor to address. The commands come from the version 1 set, but what is checked is that
    // the target passes through.
    KDRCommandRig rig;
    // One rig is enough for these rows: they compare what was sent and read nothing back from the
    // robot, so a roll or a heading left over from an earlier row makes no difference to a later
    // one.
    for (const auto& example : examples) {
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test::v1
