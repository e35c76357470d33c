/*
 * Pins down the GATT identifier texts, the characteristic hash, the access-code check and the
 * table of peripheral states, with no fixture or simulated robot. The texts must match to the
 * letter, whereas the hash and the access-code check ignore letter case, so two spellings of one
 * identifier share a hash without being equal as text.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/platform/PeripheralState.h"
#include "firmware/platform/PlatformBleBridge.h"

#include <gtest/gtest.h>

#include <string>

namespace firmware_updater::test {
namespace {

// The texts go to robots and are compared with what the platform reports: every character
// counts, letter case included.
TEST(GattIdentifiersTest, TextsAreExactlyAsTheRobotsName)
{
    // The mixed letter case is part of the expectation: apiService is all lower case and v1Service
    // begins that way, unlike their neighbours. Do not even them out.
    const std::pair<const char*, const char*> texts[] = {
        {gatt::apiService, "00010001-574f-4f20-4b75-6c6461722121"},
        {gatt::apiCharacteristic, "00010002-574F-4F20-4B75-6C6461722121"},
        {gatt::dfuService, "00020001-574F-4F20-4B75-6C6461722121"},
        {gatt::dfuControlPoint, "00020002-574F-4F20-4B75-6C6461722121"},
        {gatt::dfuPacket, "00020003-574F-4F20-4B75-6C6461722121"},
        {gatt::applicationInformation, "00020004-574F-4F20-4B75-6C6461722121"},
        {gatt::unlock, "00020005-574F-4F20-4B75-6C6461722121"},
        {gatt::v1Service, "22bb746f-2BA0-7554-2D72-61646C754B27"},
        {gatt::v1ApiCommand, "22BB746F-2BA1-7554-2D72-61646C754B27"},
        {gatt::v1ApiResponse, "22BB746F-2BA6-7554-2D72-61646C754B27"},
        {gatt::v1UnlockFirst, "22BB746F-2BBD-7554-2D72-61646C754B27"},
        {gatt::v1UnlockSecond, "22BB746F-2BB2-7554-2D72-61646C754B27"},
        {gatt::v1UnlockThird, "22BB746F-2BBF-7554-2D72-61646C754B27"},
    };
    for (const auto& [constant, text] : texts) {
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(constant, text);
    }
}

TEST(GattIdentifiersTest, HashIgnoresLetterCase)
{
    EXPECT_EQ(PlatformBleBridge::characteristicHash("00010002-574f-4f20-4b75-6c6461722121"),
              PlatformBleBridge::characteristicHash(gatt::apiCharacteristic));
    // Peripherals file their characteristics by this hash, so two of them on one robot must not
    // share a value.
    EXPECT_NE(PlatformBleBridge::characteristicHash(gatt::apiCharacteristic),
              PlatformBleBridge::characteristicHash(gatt::dfuControlPoint));
}

TEST(GattIdentifiersTest, OnlyTheUnlockCharacteristicsCarryAccessCodes)
{
    // The last entry is v1UnlockFirst in lower case throughout. A spelling the check missed would
    // be written to the log as plain bytes.
    for (const char* secret : {gatt::unlock, gatt::v1UnlockFirst, gatt::v1UnlockSecond, gatt::v1UnlockThird,
                               "22bb746f-2bbd-7554-2d72-61646c754b27"}) {
        EXPECT_TRUE(gatt::carriesAccessCode(secret)) << secret;
    }
    for (const char* open : {gatt::apiCharacteristic, gatt::dfuPacket, gatt::v1ApiCommand, gatt::applicationInformation}) {
        EXPECT_FALSE(gatt::carriesAccessCode(open)) << open;
    }
}

TEST(PeripheralStateTest, TableMapsZeroToSevenOntoThemselves)
{
    const auto& table = peripheralStateTable();
    EXPECT_EQ(table.size(), 8U);
    for (int value = 0; value <= 7; ++value) {
        // ASSERT, because the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(peripheralStateFrom(value).has_value()) << value;
        EXPECT_EQ(static_cast<int>(*peripheralStateFrom(value)), value);
    }
    EXPECT_EQ(peripheralStateFrom(7), static_cast<PeripheralState>(7));
    // The values next to the range on either side, 8 and -1, give an empty optional and not a
    // state made by a bare cast.
    EXPECT_FALSE(peripheralStateFrom(8).has_value());
    EXPECT_FALSE(peripheralStateFrom(-1).has_value());
}

}  // namespace
}  // namespace firmware_updater::test
