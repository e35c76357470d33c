// The system information device's commands: their byte examples, sent through a toy to a
// simulated robot and answered through the toy layer.
#include "sdk/commands/system/KDRSystemInfoCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kdr::test {
namespace {

// Table-driven checks for the system information commands. The helper functions build lists of
// examples: operations paired with the payload they should send, answer payloads paired with the
// fields a listener should hear, and answers that carry little or nothing. One test runs the lists
// in turn against a single rig. The byte constants are payloads shared by several rows: kVersion,
// for instance, holds three big-endian 16-bit numbers, 2, 5 and 0x012C, which is 300.
const std::vector<uint8_t> kVersion{0x00, 0x02, 0x00, 0x05, 0x01, 0x2C};
// The zero after "abc" ends the text. The 0xFF behind it could not be decoded as UTF-8, so a
// reader that ran past the zero would give no text instead of "abc".
const std::vector<uint8_t> kAbcAndMore{0x61, 0x62, 0x63, 0x00, 0xFF, 0x64};
// 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte. Rows with this
// payload expect a call with no text, not a dropped answer.
const std::vector<uint8_t> kNotUtf8{0xC3, 0x28, 0x00};

std::vector<KDRCommandExample> requests()
{
    // 45 bytes more than the 255 that go out, so the cut shows.
    std::vector<uint8_t> data(300);
    // The counter is a uint8_t and wraps: index 255 holds 255 and index 256 holds 0 again. The 255
    // bytes that are kept run from 0 to 254 without a repeat, so a shifted copy would not match.
    std::iota(data.begin(), data.end(), uint8_t{0});
    // The two numbers passed to the operation, 1 and 2, each as four bytes with the highest first.
    // With the data appended, the expected payload is 8 + 255 = 263 bytes.
    std::vector<uint8_t> block{0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
    block.insert(block.end(), data.begin(), data.begin() + 255);
    // A trailing 0x12 in a row is the target that the command should carry; the other rows leave
    // it out. The set-block rows show that the eight leading bytes go out even when no data
    // follows.
    return {
        sent<KDRSystemInfoGetMainAppVersion>("main application version", [](auto& c) { c.getMainAppVersion(); }, {}),
        sent<KDRSystemInfoGetMainAppVersion>("the second processor's version",
                                             [](auto& c) { c.getMainAppVersionWithTarget(0x12); }, {}, 0x12),
        sent<KDRSystemInfoGetSecondaryMainAppVersion>("secondary version",
                                                      [](auto& c) { c.getSecondaryMainAppVersion(); }, {}),
        sent<KDRSystemInfoSosMessageNotify>("the SOS message's own id",
                                            [](auto& c) { c.sosMessageNotifyWithTarget(0x12); }, {}, 0x12),
        sent<KDRSystemInfoSetConfigBlock>(
            "300 bytes of application data, 255 of which go",
            [data](auto& c) { c.setConfigBlockWithMetaDataVersion(1, 2, data); }, block),
        sent<KDRSystemInfoSetConfigBlock>(
            "no application data", [](auto& c) { c.setConfigBlockWithMetaDataVersion(0x01020304, 0xA0B0C0D0, {}); },
            {0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0, 0xD0}),
        sent<KDRSystemInfoSetConfigBlock>(
            "three bytes on the second processor",
            [](auto& c) { c.setConfigBlockWithMetaDataVersion(0, 1, {7, 8, 9}, 0x12); },
            {0, 0, 0, 0, 0, 0, 0, 1, 7, 8, 9}, 0x12),
        sent<KDRSystemInfoEraseConfigBlock>("erase",
                                            [](auto& c) { c.eraseConfigBlockWithMagicSafetyNumber(0xDEADBEEF); },
                                            {0xDE, 0xAD, 0xBE, 0xEF}),
        sent<KDRSystemInfoGetEventLogData>("16 log bytes from offset 1",
                                           [](auto& c) { c.getEventLogDataWithOffset(1, 16); },
                                           {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10}),
        sent<KDRSystemInfoEnableSosMessageNotify>("SOS messages on",
                                                  [](auto& c) { c.enableSosMessageNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRSystemInfoEnableSosMessageNotify>("SOS messages off",
                                                  [](auto& c) { c.enableSosMessageNotifyWithIsEnabled(false); }, {0x00}),
    };
}

std::vector<KDRCommandExample> answers()
{
    // Two big-endian 32-bit numbers, 3 and 0x00000100 = 256, then four data bytes. The row that
    // uses it expects the third field to be the full twelve bytes, the two numbers included, not
    // just the data.
    std::vector<uint8_t> twelve{0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01, 0x00, 0x41, 0x42, 0x43, 0x44};
    // Dropped rows stop one byte short of the fixed part: five of six version bytes, one of two id
    // bytes, seven of eight block bytes. Numbers are read highest byte first, so 0x07 0xE3 gives
    // 2019, and the eight up-time bytes give 2^40 + 1, which would not fit in 32 bits. The
    // last-error answer appears twice whole, around a number made of its first two bytes, 0x0102 =
    // 258.
    return {
        heard<KDRSystemInfoGetMainAppVersion>(kVersion, {2, 5, 300}),
        heard<KDRSystemInfoGetBootloaderVersion>(kVersion, {2, 5, 300}),
        heard<KDRSystemInfoGetSecondaryMainAppVersionNotify>(kVersion, {2, 5, 300}),
        heard<KDRSystemInfoGetSecondaryMcuBootloaderVersionNotify>(kVersion, {2, 5, 300}),
        dropped<KDRSystemInfoGetMainAppVersion>({0x00, 0x02, 0x00, 0x05, 0x01}),
        heard<KDRSystemInfoGetBoardRevision>({0x09}, {9}),
        heard<KDRSystemInfoGetMacAddress>({'c', '0', ':', '1', 0x00}, {"c0:1"}),
        heard<KDRSystemInfoGetMacAddress>(kNotUtf8, {std::nullopt}),
        heard<KDRSystemInfoGetModelNumber>({0xFE}, {254}),
        heard<KDRSystemInfoGetStatsId>({0x12, 0x34}, {0x1234}),
        dropped<KDRSystemInfoGetStatsId>({0x12}),
        heard<KDRSystemInfoGetProcessorName>(kAbcAndMore, {"abc"}),
        heard<KDRSystemInfoGetProcessorName>({0x61, 0x62}, {"ab"}),
        heard<KDRSystemInfoGetProcessorName>({0x00}, {""}),
        heard<KDRSystemInfoGetBootReason>({0x07}, {7}),
        heard<KDRSystemInfoGetLastErrorInfo>({0x01, 0x02, 0x41}, {{0x01, 0x02, 0x41}, 258, {0x01, 0x02, 0x41}}),
        dropped<KDRSystemInfoGetLastErrorInfo>({0x01}),
        heard<KDRSystemInfoGetThreeCharacterSku>({'K', 'S', '1'}, {"KS1"}),
        heard<KDRSystemInfoGetConfigBlock>(twelve, {3, 256, twelve}),
        dropped<KDRSystemInfoGetConfigBlock>({0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01}),
        heard<KDRSystemInfoGetSwdLockingStatus>({0x02}, {true}),
        heard<KDRSystemInfoGetSwdLockingStatus>({0x00}, {false}),
        heard<KDRSystemInfoGetManufacturingDate>({0x07, 0xE3, 0x0B, 0x1A}, {2019, 11, 26}),
        heard<KDRSystemInfoGetSku>(kNotUtf8, {std::nullopt}),
        heard<KDRSystemInfoGetSku>({0xC3, 0xA9, 0x00}, {"\xC3\xA9"}),
        heard<KDRSystemInfoGetCoreUpTimeInMilliseconds>({0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01},
                                                        {0x10000000001}),
        heard<KDRSystemInfoGetEventLogStatus>({0, 0, 0x10, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x03}, {4096, 32, 3}),
        heard<KDRSystemInfoGetEventLogData>({0x01, 0x00, 0x02}, {{0x01, 0x00, 0x02}}),
        heard<KDRSystemInfoSosMessageNotify>({0x07}, {7}),
        heard<KDRSystemInfoGetSosMessage>({0x07, 0x08}, {7}),
    };
}

std::vector<KDRCommandExample> emptyAnswers()
{
    // Commands that read fields drop an empty answer, while plain acknowledgements are heard with
    // no payload and also with a stray byte such as 0x05. The secondary version requests belong to
    // the second group because their numbers arrive in separate notify messages.
    return {
        dropped<KDRSystemInfoGetMainAppVersion>({}),
        dropped<KDRSystemInfoGetMacAddress>({}),
        dropped<KDRSystemInfoGetLastErrorInfo>({}),
        dropped<KDRSystemInfoGetConfigBlock>({}),
        dropped<KDRSystemInfoGetEventLogData>({}),
        dropped<KDRSystemInfoSosMessageNotify>({}),
        acknowledged<KDRSystemInfoGetSecondaryMainAppVersion>({}),
        acknowledged<KDRSystemInfoGetSecondaryMcuBootloaderVersion>({0x01}),
        acknowledged<KDRSystemInfoWriteConfigBlock>({}),
        acknowledged<KDRSystemInfoSetConfigBlock>({}),
        acknowledged<KDRSystemInfoEraseConfigBlock>({0x05}),
        acknowledged<KDRSystemInfoClearEventLog>({}),
        acknowledged<KDRSystemInfoEnableSosMessageNotify>({}),
        acknowledged<KDRSystemInfoClearSosMessage>({}),
    };
}

TEST(KDRSystemInfoCommands, ByteExamples)
{
    // The rows share this rig, so each one runs on a robot that has already seen the rows before
    // it.
    KDRCommandRig rig;
    // The braced list copies the three vectors and lives until the loop ends, so the references to
    // its rows stay valid.
    for (const auto& table : {requests(), answers(), emptyAnswers()}) {
        for (const auto& example : table) {
            example.run(rig);
        }
    }
}

}  // namespace
}  // namespace kdr::test
