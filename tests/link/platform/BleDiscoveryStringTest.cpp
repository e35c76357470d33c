/*
 * Covers the text form of a discovered peripheral, name/L signal/identifier, and the C functions
 * that take it apart. The getters for name and identifier return a length and point into the
 * caller's text, and negative results are error codes.
 */
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/Bthp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BleDiscoveryString, BuildsNameSignalStrengthAndIdentifier) {
    EXPECT_EQ(kuldar::BleDiscoveryString::build("TX-1234", -56, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"),
              "TX-1234/L-56/0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
}

TEST(BleDiscoveryString, NameAndIdentifierPointIntoTheString) {
    const char* text = "TX-1234/L-56/0F1E";
    const char* part = nullptr;
    EXPECT_EQ(Bthp_dsGetName(text, &part), 7);
    EXPECT_EQ(part, text);
    EXPECT_EQ(Bthp_dsGetId(text, &part), 4);
    // The identifier starts after "TX-1234" (7), a slash (1), "L-56" (4) and a slash (1), which
    // makes 13.
    EXPECT_EQ(part, text + 13);
    // An empty identifier has length 0 and is no error; a missing second slash gives -106.
    EXPECT_EQ(Bthp_dsGetId("A/L1/", &part), 0);

    EXPECT_EQ(Bthp_dsGetName("no separator", &part), -106);
    EXPECT_EQ(Bthp_dsGetId("A/L1", &part), -106);
    EXPECT_EQ(Bthp_dsGetName(nullptr, &part), -103);
    EXPECT_EQ(Bthp_dsGetId(nullptr, &part), -103);
    EXPECT_EQ(Bthp_dsGetName(text, nullptr), -103);
    EXPECT_EQ(Bthp_dsGetId(text, nullptr), -103);
}

TEST(BleDiscoveryString, SignalStrength) {
    struct Case {
        const char* text;
        int result;
        int32_t rssi;
    };
    // The number follows C prefixes: 0x10 is 16, 010 is octal 8, and no digits give 0.
    const Case cases[] = {
        {"TX/L-56/id", 0, -56},     {"TX/L0x10/id", 0, 16},  {"TX/L010/id", 0, 8},
        {"TX/L/id", 0, 0},          {"TX/B-56/id", -114, 99}, {"Robot/B/00:11;", -114, 99},
        {"TX/L-56", -106, 99},      {"TX", -106, 99},
    };
    for (const Case& c : cases) {
        // 99 is a marker showing that a failed call leaves the output untouched.
        int32_t rssi = 99;
        EXPECT_EQ(Bthp_dsGetRssi(c.text, &rssi), c.result) << c.text;
        EXPECT_EQ(rssi, c.rssi) << c.text;
    }
    int32_t rssi = 0;
    EXPECT_EQ(Bthp_dsGetRssi(nullptr, &rssi), -103);
    EXPECT_EQ(Bthp_dsGetRssi("TX/L-56/id", nullptr), -103);
}

TEST(BleDiscoveryString, PrefixCodeIgnoresLetterCase) {
    EXPECT_EQ(Bthp_dsGetPrefixCode("abc-1/L-5/id"), 'A' * 65536 + 'B' * 256 + 'C');
    EXPECT_EQ(Bthp_dsGetPrefixCode("tX-1/L-5/id"), Bthp_dsGetPrefixCode("Tx-9/L-70/other"));
    // With two characters the lowest byte stays 0, and an empty name is accepted.
    EXPECT_EQ(Bthp_dsGetPrefixCode("/L"), '/' * 65536 + 'L' * 256);
    EXPECT_EQ(Bthp_dsGetPrefixCode("Robot/B/00:11;"), -114);
    EXPECT_EQ(Bthp_dsGetPrefixCode("Robot"), -106);
    EXPECT_EQ(Bthp_dsGetPrefixCode(nullptr), -103);
}

}  // namespace
