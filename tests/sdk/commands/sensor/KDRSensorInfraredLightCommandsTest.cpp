// The sensor device's infrared, colour and light commands: their byte examples, sent through a
// toy to a simulated robot and answered through the toy layer.
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Checks the bytes that the sensor device's infrared, colour and light commands put on the link,
// and what their listeners get back. The test is one table of rows run in order through a single
// rig, so the toy and the simulated robot are shared between rows. A sent row goes outwards, from
// a method call to the payload and target expected on the other side. The heard, dropped and
// acknowledged rows go inwards, from a reply payload to the arguments delivered, to nothing
// delivered, or to a plain acknowledgement.
TEST(KDRSensorInfraredLightCommands, ByteExamples)
{
    // Multi-byte numbers travel with the highest byte first: a listening time of 1000 is 0x3E8 and
    // goes out as 00 00 03 E8, and the reply 44 7A 00 00 is the float 1000. The strengths 1, 2, 3,
    // 4 exist to pin the argument order, which the rows with four equal values of 32 cannot do. A
    // reply shorter than its fields is dropped whole rather than filled in, such as three bytes
    // where a reading needs four. The last argument of a sent row is the target, given only where
    // the call names one.
    const std::vector<KDRCommandExample> examples{
        sent<KDRSensorGetBotToBotInfraredReadings>("infrared readings",
                                                   [](auto& c) { c.getBotToBotInfraredReadingsWithTarget(18); }, {}, 18),
        sent<KDRSensorGetRgbcSensorValues>("RGBC", [](auto& c) { c.getRgbcSensorValuesWithTarget(17); }, {}, 17),
        sent<KDRSensorStartRobotToRobotInfraredBroadcasting>(
            "broadcast", [](auto& c) { c.startRobotToRobotInfraredBroadcastingWithFarCode(1, 5); }, {0x01, 0x05}),
        sent<KDRSensorStartRobotToRobotInfraredFollowing>(
            "follow", [](auto& c) { c.startRobotToRobotInfraredFollowingWithFarCode(2, 6, 18); }, {0x02, 0x06}, 18),
        sent<KDRSensorStopRobotToRobotInfraredBroadcasting>(
            "stop broadcasting", [](auto& c) { c.stopRobotToRobotInfraredBroadcasting(); }, {}),
        sent<KDRSensorSendRobotToRobotInfraredMessage>(
            "robot-to-robot message",
            [](auto& c) { c.sendRobotToRobotInfraredMessageWithInfraredCode(3, 32, 32, 32, 32); },
            {0x03, 0x20, 0x20, 0x20, 0x20}),
        sent<KDRSensorSendRobotToRobotInfraredMessage>(
            "strengths in the order front left, front right, back right, back left",
            [](auto& c) { c.sendRobotToRobotInfraredMessageWithInfraredCode(7, 1, 2, 3, 4); },
            {0x07, 0x01, 0x02, 0x03, 0x04}),
        sent<KDRSensorListenForRobotToRobotInfraredMessage>(
            "listen", [](auto& c) { c.listenForRobotToRobotInfraredMessageWithInfraredCode(0x09, 1000); },
            {0x09, 0x00, 0x00, 0x03, 0xE8}),
        sent<KDRSensorRobotToRobotInfraredMessageReceivedNotify>(
            "the message-received message's own id",
            [](auto& c) { c.robotToRobotInfraredMessageReceivedNotify(); }, {}),
        sent<KDRSensorGetAmbientLightSensorValue>("ambient light",
                                                  [](auto& c) { c.getAmbientLightSensorValue(); }, {}),
        sent<KDRSensorStopRobotToRobotInfraredFollowing>("stop following",
                                                         [](auto& c) { c.stopRobotToRobotInfraredFollowing(); }, {}),
        sent<KDRSensorStartRobotToRobotInfraredEvading>(
            "evade", [](auto& c) { c.startRobotToRobotInfraredEvadingWithFarCode(0xFF, 0x00); }, {0xFF, 0x00}),
        sent<KDRSensorStopRobotToRobotInfraredEvading>("stop evading",
                                                       [](auto& c) { c.stopRobotToRobotInfraredEvading(); }, {}),
        sent<KDRSensorEnableColorDetectionNotify>(
            "colour messages on", [](auto& c) { c.enableColorDetectionNotifyWithIsEnabled(true, 250, 128); },
            {0x01, 0x00, 0xFA, 0x80}),
        sent<KDRSensorColorDetectionNotify>("the colour message's own id",
                                            [](auto& c) { c.colorDetectionNotify(); }, {}),
        sent<KDRSensorGetCurrentDetectedColorReading>("current colour",
                                                      [](auto& c) { c.getCurrentDetectedColorReading(); }, {}),
        sent<KDRSensorEnableColorDetection>("colour sensor off",
                                            [](auto& c) { c.enableColorDetectionWithIsEnabled(false, 17); }, {0x00}, 17),
        sent<KDRSensorEnableRobotInfraredMessageNotify>(
            "infrared messages on", [](auto& c) { c.enableRobotInfraredMessageNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRSensorSendInfraredMessage>("rover message",
                                           [](auto& c) { c.sendInfraredMessageWithInfraredCode(3, 32, 32, 32, 32, 18); },
                                           {0x03, 0x20, 0x20, 0x20, 0x20}, 18),
        sent<KDRSensorSendInfraredMessage>(
            "strengths in the order front, left, right, rear",
            [](auto& c) { c.sendInfraredMessageWithInfraredCode(7, 1, 2, 3, 4); }, {0x07, 0x01, 0x02, 0x03, 0x04}),

        heard<KDRSensorGetBotToBotInfraredReadings>({0x12, 0x34, 0x56, 0x78}, {0x12345678}),
        dropped<KDRSensorGetBotToBotInfraredReadings>({0x12, 0x34, 0x56}),
        dropped<KDRSensorGetBotToBotInfraredReadings>({}),
        heard<KDRSensorGetRgbcSensorValues>({0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0xFF, 0xFF}, {1, 2, 3, 65535}),
        dropped<KDRSensorGetRgbcSensorValues>({0x00, 0x01, 0x00}),
        dropped<KDRSensorGetRgbcSensorValues>({}),
        heard<KDRSensorGetAmbientLightSensorValue>({0x44, 0x7A, 0x00, 0x00}, {1000.0F}),
        dropped<KDRSensorGetAmbientLightSensorValue>({0x44, 0x7A, 0x00}),
        dropped<KDRSensorGetAmbientLightSensorValue>({}),
        heard<KDRSensorRobotToRobotInfraredMessageReceivedNotify>({0x07}, {7}),
        dropped<KDRSensorRobotToRobotInfraredMessageReceivedNotify>({}),
        heard<KDRSensorColorDetectionNotify>({0x10, 0x20, 0x30, 0xC8, 0x04}, {16, 32, 48, 200, 4}),
        dropped<KDRSensorColorDetectionNotify>({0x10, 0x20, 0x30, 0xC8}),
        dropped<KDRSensorColorDetectionNotify>({}),
        acknowledged<KDRSensorStartRobotToRobotInfraredBroadcasting>({}),
        acknowledged<KDRSensorStartRobotToRobotInfraredFollowing>({}),
        acknowledged<KDRSensorStopRobotToRobotInfraredBroadcasting>({}),
        acknowledged<KDRSensorSendRobotToRobotInfraredMessage>({}),
        acknowledged<KDRSensorListenForRobotToRobotInfraredMessage>({}),
        acknowledged<KDRSensorStopRobotToRobotInfraredFollowing>({}),
        acknowledged<KDRSensorStartRobotToRobotInfraredEvading>({}),
        acknowledged<KDRSensorStopRobotToRobotInfraredEvading>({}),
        acknowledged<KDRSensorEnableColorDetectionNotify>({}),
        acknowledged<KDRSensorGetCurrentDetectedColorReading>({0x10, 0x20, 0x30, 0xC8, 0x04}),
        acknowledged<KDRSensorEnableColorDetection>({}),
        acknowledged<KDRSensorEnableRobotInfraredMessageNotify>({}),
        acknowledged<KDRSensorSendInfraredMessage>({0x01}),
    };
    // One rig serves the whole table, so a row meets the toy and robot as the rows before it left
    // them. A new row that changes lasting state can therefore affect the rows that follow it.
    KDRCommandRig rig;
    // Table order is run order: the sent rows come first and the replies after them. Taking the
    // rows by const reference avoids copying the stored lambdas and byte lists.
    for (const auto& example : examples) {
        // The loop holds no check of its own, so what a row expects is judged inside run, with the
        // row's own data.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
