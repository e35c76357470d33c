// The sensor device's streaming commands: their byte examples, sent through a toy to a simulated
// robot and answered through the toy layer.
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kdr::test {
namespace {

// Checks the payloads of the sensor streaming commands in both directions, and that service data
// keeps the processor it came from. The first test runs a table of rows through one rig: sent rows
// compare a call with its bytes and target, and the reply rows give a payload and what the
// listener should get. This function and the one after it build byte lists for the configuration
// rows. Counting from 1 gives each position its own value, so a cut or shifted list shows up. The
// second test bypasses the table, because it compares the sources of two messages.
std::vector<uint8_t> counting(std::size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// The list is taken by value, so the insertion changes a private copy. For token 0x21 and
// counting(15) the result is 16 bytes: 0x21, then 1 to 15.
std::vector<uint8_t> tokenThen(uint8_t token, std::vector<uint8_t> bytes)
{
    bytes.insert(bytes.begin(), token);
    return bytes;
}

TEST(KDRSensorStreamingCommands, ByteExamples)
{
    // The limit of 15 covers the configuration alone; the token comes on top, so the longest
    // payload is 16 bytes. Mask data is read as whole four-byte floats: 3F 80 00 00 C0 00 gives
    // only 1.0, and two bytes give an empty list that is still delivered, while an empty payload
    // is dropped. Service data keeps its token as the first byte of sensorData as well as in its
    // own field. Bytes beyond the fixed fields are ignored, such as the 0x99 after a full mask
    // reply.
    const std::vector<KDRCommandExample> examples{
        sent<KDRSensorSetSensorStreamingMask>(
            "mask off", [](auto& c) { c.setSensorStreamingMaskWithInterval(250, 0, 0x00000000); },
            {0x00, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x00}),
        sent<KDRSensorSetSensorStreamingMask>(
            "mask with every field", [](auto& c) { c.setSensorStreamingMaskWithInterval(0x1234, 5, 0x89ABCDEF, 0x12); },
            {0x12, 0x34, 0x05, 0x89, 0xAB, 0xCD, 0xEF}, 0x12),
        sent<KDRSensorGetSensorStreamingMask>("get mask", [](auto& c) { c.getSensorStreamingMask(); }, {}),
        sent<KDRSensorSensorStreamingDataNotify>("the data message's own id",
                                                 [](auto& c) { c.sensorStreamingDataNotify(); }, {}),
        sent<KDRSensorSetExtendedSensorStreamingMask>(
            "extended mask 1", [](auto& c) { c.setExtendedSensorStreamingMaskWithDataMask(1); }, {0x00, 0x00, 0x00, 0x01}),
        sent<KDRSensorSetExtendedSensorStreamingMask>(
            "extended mask bit 31", [](auto& c) { c.setExtendedSensorStreamingMaskWithDataMask(0x80000000); },
            {0x80, 0x00, 0x00, 0x00}),
        sent<KDRSensorGetExtendedSensorStreamingMask>("get extended mask",
                                                      [](auto& c) { c.getExtendedSensorStreamingMask(); }, {}),
        sent<KDRSensorConfigureStreamingService>(
            "configuration of 20 bytes is cut to 15",
            [](auto& c) { c.configureStreamingServiceWithToken(0x21, counting(20)); }, tokenThen(0x21, counting(15))),
        sent<KDRSensorConfigureStreamingService>(
            "configuration of 15 bytes", [](auto& c) { c.configureStreamingServiceWithToken(0x21, counting(15), 17); },
            tokenThen(0x21, counting(15)), 17),
        sent<KDRSensorConfigureStreamingService>("no configuration",
                                                 [](auto& c) { c.configureStreamingServiceWithToken(0x21, {}); }, {0x21}),
        sent<KDRSensorStartStreamingService>("start on the second processor",
                                             [](auto& c) { c.startStreamingServiceWithPeriod(100, 18); }, {0x00, 0x64},
                                             18),
        sent<KDRSensorStopStreamingService>("stop", [](auto& c) { c.stopStreamingServiceWithTarget(17); }, {}, 17),
        sent<KDRSensorClearStreamingService>("clear", [](auto& c) { c.clearStreamingService(); }, {}),
        sent<KDRSensorStreamingServiceDataNotify>("the service message's own id",
                                                  [](auto& c) { c.streamingServiceDataNotifyWithTarget(18); }, {}, 18),

        heard<KDRSensorGetSensorStreamingMask>({0x00, 0xFA, 0x05, 0x00, 0x00, 0x00, 0x0F}, {250, 5, 15}),
        heard<KDRSensorGetSensorStreamingMask>({0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0x99},
                                               {0xFFFF, 0xFF, 0x80000001}),
        dropped<KDRSensorGetSensorStreamingMask>({0x00, 0xFA, 0x05, 0x00, 0x00, 0x00}),
        dropped<KDRSensorGetSensorStreamingMask>({}),
        heard<KDRSensorGetExtendedSensorStreamingMask>({0x80, 0x00, 0x00, 0x01}, {0x80000001}),
        dropped<KDRSensorGetExtendedSensorStreamingMask>({0x80, 0x00, 0x00}),
        dropped<KDRSensorGetExtendedSensorStreamingMask>({}),
        heard<KDRSensorSensorStreamingDataNotify>({0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00}, {{1.0F, -2.0F}}),
        heard<KDRSensorSensorStreamingDataNotify>({0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00}, {{1.0F}}),
        heard<KDRSensorSensorStreamingDataNotify>({0x3F, 0x80}, {{}}),
        dropped<KDRSensorSensorStreamingDataNotify>({}),
        heard<KDRSensorStreamingServiceDataNotify>({0x21, 0x0A, 0x0C}, {0x21, {0x21, 0x0A, 0x0C}}),
        heard<KDRSensorStreamingServiceDataNotify>({0x05}, {0x05, {0x05}}),
        heard<KDRSensorStreamingServiceDataNotify>({0xF1, 0x00}, {0xF1, {0xF1, 0x00}}),
        dropped<KDRSensorStreamingServiceDataNotify>({}),
        acknowledged<KDRSensorSetSensorStreamingMask>({}),
        acknowledged<KDRSensorSetExtendedSensorStreamingMask>({0x01}),
        acknowledged<KDRSensorConfigureStreamingService>({}),
        acknowledged<KDRSensorStartStreamingService>({0x00, 0x64}),
        acknowledged<KDRSensorStopStreamingService>({}),
        acknowledged<KDRSensorClearStreamingService>({0x07}),
    };
    // The rig is shared by the whole table, so masks and services set by one row are still the
    // robot's state when the next one runs.
    KDRCommandRig rig;
    for (const auto& example : examples) {
        // The rows hold lambdas, so the command calls are made only here and not while the table
        // is being built.
        example.run(rig);
    }
}

// The rover tells its processors' services apart by the notification's source.
TEST(KDRSensorStreamingCommands, AServiceNotificationKeepsItsSource)
{
    KDRCommandRig rig;
    // One command object listens for both processors. It is not tied to a target, so the source is
    // the only thing that separates their data.
    const auto command = KDRSensorStreamingServiceDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRSensorStreamingServiceDataNotify> heard(*command);
    // The payloads differ as well as the sources, 17 and 18, so a mix-up between the two messages
    // would show in either check.
    rig.respond(KDRDevice::Sensor, 61, {0x21, 0x0A, 0x0C}, 17);
    rig.respond(KDRDevice::Sensor, 61, {0x22}, 18);
    // An assertion rather than an expectation, because the indexing below needs both calls to
    // exist.
    ASSERT_EQ(heard.calls().size(), 2U);
    EXPECT_EQ(heard.calls()[0].source, 17);
    EXPECT_EQ(heard.calls()[1].source, 18);
    // A payload of a single byte is a token without data, and sensorData still holds that token.
    EXPECT_EQ(heard.calls()[1].args->sensorData, std::vector<uint8_t>{0x22});
}

}  // namespace
}  // namespace kdr::test
