/*
 * Checks the text form of a classic accessory, name/B/address; with its closing semicolon. The Btp
 * readers make no copy: they return a length and set a pointer into the given text, or return a
 * negative code. ClassicDiscoveryString::address yields the address itself, or nothing for text it
 * can't use.
 */
#include "link/platform/Btp.h"
#include "link/platform/ClassicDiscoveryString.h"

#include <gtest/gtest.h>

namespace {

using kuldar::ClassicDiscoveryString;

TEST(ClassicDiscoveryString, BuildsNameLetterBAndAddressEndedBySemicolon) {
    EXPECT_EQ(ClassicDiscoveryString::build("Robot", "00:11:22:33:44:55"), "Robot/B/00:11:22:33:44:55;");
    const std::string longName(300, 'n');
    EXPECT_EQ(ClassicDiscoveryString::build(longName, "00:11").back(), ';');
}

TEST(ClassicDiscoveryString, Readers) {
    const char* text = "Robot/B/00:11:22:33:44:55;";
    const char* part = nullptr;
    EXPECT_EQ(Btp_dsGetName(text, &part), 5);
    EXPECT_EQ(part, text);
    EXPECT_EQ(Btp_dsGetAddress(text, &part), 17);
    // The address starts after the 8 characters of \"Robot/B/\" and its length of 17 leaves out
    // the semicolon.
    EXPECT_EQ(part, text + 8);
    EXPECT_EQ(Btp_dsGetAddress("Robot/B/00:11", &part), 5) << "no final ';' to leave out";
    EXPECT_EQ(Btp_dsGetAddress("Robot/B/", &part), 0);

    EXPECT_EQ(Btp_dsGetName("Robot", &part), -106);
    // Without the second slash the text is malformed, while a slash with nothing after it is an
    // empty address of length 0.
    EXPECT_EQ(Btp_dsGetAddress("Robot/B", &part), -106);
    EXPECT_EQ(Btp_dsGetName(nullptr, &part), -103);
    EXPECT_EQ(Btp_dsGetAddress(nullptr, &part), -103);
    EXPECT_EQ(Btp_dsGetAddress(text, nullptr), -103);
}

TEST(ClassicDiscoveryString, TypeCode) {
    EXPECT_EQ(Btp_dsGetTypeCode("Robot/B/00:11;"), 0x425443);
    EXPECT_EQ(Btp_dsGetTypeCode("TX-1/L-56/id"), -117);
    EXPECT_EQ(Btp_dsGetTypeCode("Robot"), -106);
    EXPECT_EQ(Btp_dsGetTypeCode(nullptr), -103);
}

TEST(ClassicDiscoveryString, AddressForConnecting) {
    EXPECT_EQ(ClassicDiscoveryString::address("Robot/B/00:11;"), "00:11");
    EXPECT_EQ(ClassicDiscoveryString::address("Robot/B/00:11"), "00:11");
    EXPECT_FALSE(ClassicDiscoveryString::address("Robot/L/00:11;"));
    EXPECT_FALSE(ClassicDiscoveryString::address("Robot/B"));
    EXPECT_FALSE(ClassicDiscoveryString::address(nullptr));
}

}  // namespace
