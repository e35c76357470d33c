// The version 1 core and bootloader devices' commands: their byte examples, sent
// through a toy and the link core to a simulated version 1 robot and answered through the toy layer.
#include "sdk/commands/v1/KDRBootloaderCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"

#include "tests/sdk/commands/v1/KDRV1CommandTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kdr::test::v1 {
namespace {

// Checks the version 1 core and bootloader commands with a table of byte examples, each run on a
// new robot, and tests the page cut separately on the payload writer. This helper supplies long
// test data: bytes that count up from 1 and wrap from 255 to 0, so a lost or shifted byte shows up
// in a comparison. The other payloads are put together from padded fields, so that their lengths
// match the two layouts of the Bluetooth answer.
std::vector<uint8_t> counting(std::size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

TEST(KDRCoreCommands, ByteExamples)
{
    const auto page254 = counting(254);
    // Twelve characters fill the address field exactly, leaving no room for a closing zero.
    const auto address = bytesOf("0123456789AB");
    // The short layout: 16 bytes of name, 12 of address and 4 more that appear in no field, 32 in
    // all.
    const auto shortInfo = joined({padded(bytesOf("Kuldar7"), 16), address, {0x01, 0x02, 0x03, 0x04}});
    // The long layout: 48 + 12 + 4 = 64 bytes. The name has 33 characters, so it could not fit in
    // the short one.
    const auto longInfo = joined({padded(bytesOf("A name of more than sixteen bytes"), 48), address, {9, 9, 9, 9}});
    // The name takes the full 16 bytes with no zero after it, so reading must stop at the end of
    // the field and not run on into the address.
    const auto fullField = joined({bytesOf("SIXTEEN-LETTERS!"), address, {0, 0, 0, 0}});
    // 0xFF cannot occur in UTF-8, so the name gives no text while the address still decodes.
    const auto badName = joined({padded({'K', 0xFF, 'x'}, 16), address, {0, 0, 0, 0}});
    // 0x80 is a continuation byte with nothing to continue. This is the reverse case, in which the
    // name decodes and the address does not, so the two fields are judged separately.
    const auto badAddress = joined({padded(bytesOf("Kuldar"), 16), padded({'0', 0x80}, 12), {0, 0, 0, 0}});
    // Names go out with a closing zero, so an empty name is one zero byte. The sleep interval
    // keeps its low 16 bits: 65536 becomes 0 and 0x12345 becomes 0x2345, followed by three zero
    // bytes. In the version answer, the last three bytes each hold two numbers of four bits: 0x25
    // reads as "2.5" and 0x1C as "1.12", while 0x21 is the plain number 33. The voltage 0x019B is
    // 411 hundredths, or 4.11. The 2049 bytes of the large page are one page number and 2048 data
    // bytes.
    const std::vector<KDRCommandExample> examples{
        // Core, requests.
        sent<KDRCorePing>("ping", [](auto& c) { c.ping(); }, {}),
        sent<KDRCorePing>("ping to target 17", [](auto& c) { c.pingWithTarget(17); }, {}, 17),
        sent<KDRCoreGetVersions>("versions", [](auto& c) { c.getVersions(); }, {}),
        sent<KDRCoreSetBluetoothName>("name Ab", [](auto& c) { c.setBluetoothNameWithName("Ab"); }, {0x41, 0x62, 0x00}),
        sent<KDRCoreSetBluetoothName>("an empty name", [](auto& c) { c.setBluetoothNameWithName(""); }, {0x00}),
        sent<KDRCoreSetBluetoothName>("a UTF-8 name", [](auto& c) { c.setBluetoothNameWithName("K\xC3\xA4"); },
                                      {0x4B, 0xC3, 0xA4, 0x00}),
        sent<KDRCoreGetBluetoothInfo>("Bluetooth information", [](auto& c) { c.getBluetoothInfo(); }, {}),
        sent<KDRCoreGetPowerState>("power state", [](auto& c) { c.getPowerState(); }, {}),
        sent<KDRCoreEnableBatteryStateChangedNotify>(
            "battery messages on", [](auto& c) { c.enableBatteryStateChangedNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRCoreEnableBatteryStateChangedNotify>(
            "battery messages off", [](auto& c) { c.enableBatteryStateChangedNotifyWithIsEnabled(false); }, {0x00}),
        sent<KDRCoreSleep>("sleep 65535", [](auto& c) { c.sleepWithInterval(65535); }, {0xFF, 0xFF, 0x00, 0x00, 0x00}),
        sent<KDRCoreSleep>("sleep 65536", [](auto& c) { c.sleepWithInterval(65536); }, {0x00, 0x00, 0x00, 0x00, 0x00}),
        sent<KDRCoreSleep>("sleep 0x12345", [](auto& c) { c.sleepWithInterval(0x12345); },
                           {0x23, 0x45, 0x00, 0x00, 0x00}),
        sent<KDRCoreSleep>("sleep to target 17", [](auto& c) { c.sleepWithInterval(0, 17); },
                           {0x00, 0x00, 0x00, 0x00, 0x00}, 17),
        sent<KDRCoreSetInactivityTimeout>("inactivity time-out",
                                          [](auto& c) { c.setInactivityTimeoutWithTimeout(600); }, {0x02, 0x58}),
        sent<KDRCoreGetChargerState>("charger state", [](auto& c) { c.getChargerState(); }, {}),
        sent<KDRCoreGetFactoryConfigBlockCrc>("factory CRC", [](auto& c) { c.getFactoryConfigBlockCrc(); }, {}),
        sent<KDRCoreGetFactoryConfigBlockCrc>("factory CRC to target 17",
                                              [](auto& c) { c.getFactoryConfigBlockCrcWithTarget(17); }, {}, 17),
        sent<KDRCoreJumpToBootloader>("jump to the bootloader", [](auto& c) { c.jumpToBootloader(); }, {}),

        // Bootloader, requests. Data too long for a version 1 length byte goes out whole behind a
        // length of 0xFF; the robot takes at most a page number and a 2048-byte page (the
        // command's own cut, at 9999, is KDRCoreCommandsTest.ThePageCut).
        sent<KDRBootloaderBeginReflash>("begin reflash", [](auto& c) { c.beginReflash(); }, {}),
        sent<KDRBootloaderHereIsPage>("a page of 254 bytes", [page254](auto& c) { c.hereIsPageWithData(page254); },
                                      page254),
        sent<KDRBootloaderHereIsPage>("a numbered page of 2048 bytes",
                                      [](auto& c) { c.hereIsPageWithData(counting(2049)); }, counting(2049)),
        sent<KDRBootloaderHereIsPage>("an empty page", [](auto& c) { c.hereIsPageWithData({}); }, {}),
        sent<KDRBootloaderJumpToMain>("jump to main", [](auto& c) { c.jumpToMain(); }, {}),
        sent<KDRBootloaderJumpToMain>("jump to main, target 17", [](auto& c) { c.jumpToMainWithTarget(17); }, {}, 17),

        // Versions: byte 2 is in no field; bytes after the eighth are ignored.
        heard<KDRCoreGetVersions>({0x01, 0x06, 0x02, 0x03, 0x21, 0x25, 0x33, 0x10}, {1, 6, 3, 33, "2.5", "3.3", "1.0"}),
        heard<KDRCoreGetVersions>({0x02, 0x01, 0xFF, 0x04, 0x00, 0x1C, 0x00, 0xFF, 0x77},
                                  {2, 1, 4, 0, "1.12", "0.0", "15.15"}),
        dropped<KDRCoreGetVersions>({}),
        dropped<KDRCoreGetVersions>({0x01, 0x06, 0x02, 0x03, 0x21, 0x25, 0x33}),

        // Power state: the first byte is ignored; the voltage in hundredths.
        heard<KDRCoreGetPowerState>({0x01, 0x02, 0x01, 0x9B, 0x00, 0x0A, 0x00, 0x3C}, {2, 4.11F, 10, 60}),
        heard<KDRCoreGetPowerState>({0xEE, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56},
                                    {4, 655.35F, 0xFFFF, 0x1234}),
        dropped<KDRCoreGetPowerState>({}),
        dropped<KDRCoreGetPowerState>({0x01, 0x02, 0x01, 0x9B, 0x00, 0x0A, 0x00}),

        // Bluetooth information: 32 or 64 bytes; any other length gives two empty texts.
        heard<KDRCoreGetBluetoothInfo>(shortInfo, {"Kuldar7", "0123456789AB"}),
        heard<KDRCoreGetBluetoothInfo>(longInfo, {"A name of more than sixteen bytes", "0123456789AB"}),
        heard<KDRCoreGetBluetoothInfo>(fullField, {"SIXTEEN-LETTERS!", "0123456789AB"}),
        heard<KDRCoreGetBluetoothInfo>(std::vector<uint8_t>(shortInfo.begin(), shortInfo.begin() + 20), {"", ""}),
        heard<KDRCoreGetBluetoothInfo>(joined({shortInfo, {0x00}}), {"", ""}),
        heard<KDRCoreGetBluetoothInfo>({}, {"", ""}),
        heard<KDRCoreGetBluetoothInfo>(badName, {std::nullopt, "0123456789AB"}),
        heard<KDRCoreGetBluetoothInfo>(badAddress, {"Kuldar", std::nullopt}),

        heard<KDRCoreGetChargerState>({0x02}, {2}),
        heard<KDRCoreGetChargerState>({0x01, 0x09}, {1}),
        dropped<KDRCoreGetChargerState>({}),
        heard<KDRCoreGetFactoryConfigBlockCrc>({0x12, 0x34, 0x56, 0x78}, {0x12345678}),
        heard<KDRCoreGetFactoryConfigBlockCrc>({0xFF, 0x00, 0x00, 0x01, 0x02}, {0xFF000001}),
        dropped<KDRCoreGetFactoryConfigBlockCrc>({}),
        dropped<KDRCoreGetFactoryConfigBlockCrc>({0x12, 0x34, 0x56}),

        // Acknowledgements never look at the payload.
        acknowledged<KDRCorePing>({}),
        acknowledged<KDRCorePing>({0x01, 0x02}),
        acknowledged<KDRCoreSetBluetoothName>({}),
        acknowledged<KDRCoreEnableBatteryStateChangedNotify>({0x00}),
        acknowledged<KDRCoreSleep>({}),
        acknowledged<KDRCoreSetInactivityTimeout>({0xFF}),
        acknowledged<KDRCoreJumpToBootloader>({}),
        acknowledged<KDRBootloaderBeginReflash>({}),
        acknowledged<KDRBootloaderHereIsPage>({0x00, 0x01}),
        acknowledged<KDRBootloaderJumpToMain>({}),

        // Failures.
        failed<KDRCorePing>(1),
        failed<KDRCoreGetVersions>(2),
        failed<KDRCoreGetBluetoothInfo>(3),
        failed<KDRCoreGetPowerState>(4),
        failed<KDRCoreGetChargerState>(5),
        failed<KDRCoreGetFactoryConfigBlockCrc>(6),
        failed<KDRBootloaderHereIsPage>(0x34),
    };
    // Unlike the tables that share one rig, each row gets its own robot here, so whatever a sleep
    // or a jump to the bootloader does to one robot cannot affect the next row.
    runEachOnAFreshRobot(examples);
}

// The command cuts a page at 9999 bytes, not 10000; what reaches a robot is further cut by the
// version 1 link (ByteExamples), so the cut is seen here in the payload that the row declares.
TEST(KDRCoreCommands, ThePageCut)
{
    // Pins the constant itself, since the checks below pass it to the writer and would follow it
    // if it changed.
    EXPECT_EQ(KDRBootloaderHereIsPageMaximumLength, 9999U);
    // One byte longer than the cut, the smallest page that shows it.
    const auto page = counting(10000);
    const auto sent = KDRPayloadWriter().u8s(page, KDRBootloaderHereIsPageMaximumLength).take();
    // Must stop the test on failure, because the comparison below walks as many bytes of the page
    // as were written, and a longer result would run past its end.
    ASSERT_EQ(sent.size(), 9999U);
    // The bytes kept are the first 9999, so the one lost is the last.
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), page.begin()));
    // A page of exactly the maximum length passes whole, so the limit is inclusive.
    EXPECT_EQ(KDRPayloadWriter().u8s(counting(9999), KDRBootloaderHereIsPageMaximumLength).take().size(), 9999U);
    // Empty data writes nothing at all, not even a length or a filler byte.
    EXPECT_TRUE(KDRPayloadWriter().u8s({}, KDRBootloaderHereIsPageMaximumLength).take().empty());
}

}  // namespace
}  // namespace kdr::test::v1
