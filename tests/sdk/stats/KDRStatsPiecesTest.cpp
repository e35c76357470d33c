/*
 * Checks the parts of the stats code that work without a robot: the signature header and its MD5,
 * timestamps and ids, the Bluetooth address check and the configuration reader. Times are passed
 * in as fixed values, so the expected strings can be written out.
 */
#include "sdk/stats/KDRBluetoothAddress.h"
#include "sdk/stats/KDRStatsConfiguration.h"
#include "sdk/stats/KDRStatsSources.h"
#include "sdk/stats/KDRStatsWebSyncV1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

TEST(KDRStatsPiecesTest, Md5AndTheSignatureHeader)
{
    EXPECT_EQ(KDRStatsWebSyncV1::generateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(KDRStatsWebSyncV1::generateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Longer than one 64-byte block.
    EXPECT_EQ(KDRStatsWebSyncV1::generateMD5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");

    // The time lies 999 ms into second 1797235757. The header must carry that second, so the
    // fraction is cut off; rounding would give 1797235758.
    const auto now = std::chrono::system_clock::time_point(std::chrono::milliseconds(1797235757999));
    const auto header = KDRStatsWebSyncV1::generateHeader("secret", now);
    const std::string prefix = "X-YF-KULDAR-SDK-TOKEN: ";
    ASSERT_EQ(header.rfind(prefix, 0), 0u);
    // Ten digits of seconds, a colon and 32 hexadecimal digits of MD5 make 43.
    EXPECT_EQ(header.size() - prefix.size(), 43u);
    EXPECT_EQ(header.substr(prefix.size()), "1797235757:" + KDRStatsWebSyncV1::generateMD5("1797235757secret"));
    // Half a second earlier is still within the same second, so the header comes out identical.
    EXPECT_EQ(KDRStatsWebSyncV1::generateHeader("secret", now + std::chrono::milliseconds(-500)), header);
}

TEST(KDRStatsPiecesTest, TimestampsAreUtcWithFiveFractionDigits)
{
    using namespace std::chrono;
    // The sixth fraction digit is dropped, not rounded: 1 microsecond gives .00000, and 999999
    // microseconds give .99999 instead of spilling into the next second.
    EXPECT_EQ(KDRStatsSources::timestamp(system_clock::time_point(seconds(1797235757)) + microseconds(1)),
              "2026-12-14T08:09:17.00000Z");
    EXPECT_EQ(KDRStatsSources::timestamp(system_clock::time_point(seconds(0)) + microseconds(999999)),
              "1970-01-01T00:00:00.99999Z");
    const auto uuid = KDRStatsSources::randomUuid();
    EXPECT_EQ(uuid.size(), 36u);
    // The character at index 14 is the version digit of a UUID, and 4 marks a random one.
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(uuid, KDRStatsSources::randomUuid());
}

TEST(KDRStatsPiecesTest, OnlyBluetoothAddressesPass)
{
    // Twelve hexadecimal digits pass in either case, bare or in pairs joined throughout by colons
    // or by hyphens.
    for (const char* good : {"0123456789AB", "01:23:45:67:89:ab", "01-23-45-67-89-AB"}) {
        EXPECT_TRUE(KDRBluetoothAddress::isValid(good)) << good;
    }
    // Covers 11 and 13 digits, mixed separators, a letter beyond F, dots as separators and path
    // characters. The last matter because the address becomes part of an upload URL.
    for (const char* bad : {"", "0123456789A", "0123456789ABC", "01:23:45:67:89-AB", "01:23:45:67:89:AG",
                            "../../x/0123", "0123456789A/", "01.23.45.67.89.AB"}) {
        EXPECT_FALSE(KDRBluetoothAddress::isValid(bad)) << bad;
    }
}

TEST(KDRStatsPiecesTest, TheConfigurationIsReadFromKeyValueLines)
{
    // Comments and blank lines are skipped and spaces around keys and values trimmed. A key that
    // does not occur leaves its field empty.
    const auto configuration = KDRStatsConfiguration::parse("# comment\n\n app-client-id = abcd01 \n"
                                                             "sdk-token=Tok3n\napplication-host = app.example.test\n");
    EXPECT_EQ(configuration.appClientId, "abcd01");
    EXPECT_EQ(configuration.sdkToken, "Tok3n");
    EXPECT_EQ(configuration.applicationHost, "app.example.test");
    EXPECT_EQ(configuration.stagingWarehouseHost, "");
    // The message has to point to the line but must not repeat its value, since the text after a
    // misspelt key may be a secret.
    try {
        KDRStatsConfiguration::parse("sdk-token = fine\nsdk-tokn = TheSecretValue\n");
        FAIL() << "a misspelt key is an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("TheSecretValue"), std::string::npos);
    }
    EXPECT_THROW(KDRStatsConfiguration::load("/nonexistent/stats-configuration"), std::invalid_argument);
}

}  // namespace
