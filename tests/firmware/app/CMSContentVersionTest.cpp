/*
 * Pins down how a firmware version of three unsigned numbers is read from text or numbers,
 * compared and written back. Most tests are tables whose rows run through the same expectation,
 * with the input or the full text printed when a row fails. Reading never rejects malformed text
 * but puts 0 for what it cannot read; only fromText() distinguishes an absent version.
 */
#include "firmware/app/CMSContentVersion.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace kuldar::firmware {
namespace {

struct Parsed {
    const char* text;
    uint64_t major, minor, revision;
};

// Each part gives the number it starts with, after optional blanks and a plus sign, and 0 when
// there is none or it is negative. In "v1.2.3" the first part starts with a letter, so the result
// is 0.2.3. Missing parts are 0, a fourth is ignored, and a number too large for 64 bits becomes
// the largest value.
TEST(CMSContentVersionTest, ReadsTheLeadingNumberOfEachOfTheFirstThreeParts) {
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    const Parsed cases[] = {
        {"1.2.3", 1, 2, 3},          {"1.2.3.4", 1, 2, 3},        {"7", 7, 0, 0},        {"", 0, 0, 0},
        {"1.2", 1, 2, 0},            {"1.10.0", 1, 10, 0},        {"2.x.7", 2, 0, 7},    {"v1.2.3", 0, 2, 3},
        {" 4. +5.6rc1", 4, 5, 6},    {"-1.2.3", 0, 2, 3},         {"-0.1", 0, 1, 0},     {"...", 0, 0, 0},
        {"1..3", 1, 0, 3},           {"10.2b.9rc", 10, 2, 9},     {"99999999999.1.1", 99999999999, 1, 1},
        {"99999999999999999999999.1", largest, 1, 0},             {"\xef\xbc\x91.2", 0, 2, 0},
    };
    for (const Parsed& row : cases)
        EXPECT_EQ(CMSContentVersion::initWithString(row.text), CMSContentVersion(row.major, row.minor, row.revision)) << row.text;
}

// As text "1.10.0" would sort before "1.9.9"; as numbers 10 is above 9, so the result is 1.
TEST(CMSContentVersionTest, ComparesNumericallyPartByPart) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.2.3", "1.2.3", 0}, {"1.10.0", "1.9.9", 1}, {"2.0.0", "10.0.0", -1}, {"1.2.4", "1.2.3", 1},
        {"1.2", "1.2.0", 0},   {"1.9", "1.10", -1},    {"1.2.3", "1.2.4", -1},
    };
    for (const auto& [left, right, expected] : cases) {
        EXPECT_EQ(CMSContentVersion::initWithString(left).compare(CMSContentVersion::initWithString(right)), expected)
            << left << " vs " << right;
    }
    // Read as a signed number this value would be -1 and compare below 1.
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(CMSContentVersion(largest, 0, 0).compare(CMSContentVersion(1, 0, 0)), 1) << "unsigned, not signed";
}

// The short form drops zeros only from the end: 1.2.0 becomes "1.2", but 1.0.3 keeps its middle
// zero and 0.0.0 keeps one "0".
TEST(CMSContentVersionTest, WritesTheShortestTextAndTheFullOne) {
    const std::tuple<CMSContentVersion, const char*, const char*> cases[] = {
        {{3, 0, 0}, "3", "3.0.0"},         {{7, 0, 0}, "7", "7.0.0"},     {{1, 2, 0}, "1.2", "1.2.0"},
        {{1, 0, 3}, "1.0.3", "1.0.3"},     {{1, 2, 3}, "1.2.3", "1.2.3"}, {{0, 9, 9}, "0.9.9", "0.9.9"},
        {{0, 0, 0}, "0", "0.0.0"},
    };
    for (const auto& [version, shortest, full] : cases) {
        EXPECT_EQ(CMSContentVersion::stringFromVersion(version), shortest) << full;
        EXPECT_EQ(version.string(), full);
        // The short form loses nothing, because parts missing from the text are read as 0.
        EXPECT_EQ(CMSContentVersion::initWithString(*CMSContentVersion::stringFromVersion(version)), version) << "reads back";
    }
    EXPECT_EQ(CMSContentVersion::stringFromVersion(std::nullopt), std::nullopt);
    EXPECT_EQ(CMSContentVersion(1, 2, 3).description(), "Robot firmware version (major.minor.revision): 1.2.3");
}

TEST(CMSContentVersionTest, ReadsNumbersThroughTheirText) {
    EXPECT_EQ(CMSContentVersion::initWithNumber(2.0), CMSContentVersion(2, 0, 0));
    // The number is turned into decimal text and then split, so the fraction becomes the minor
    // part: 2.5 is read as "2.5".
    EXPECT_EQ(CMSContentVersion::initWithNumber(2.5), CMSContentVersion(2, 5, 0));
    EXPECT_EQ(CMSContentVersion::initWithNumber(0.0), CMSContentVersion());
    // This value is above 2 to the power of 53 and odd, so a double could not hold it exactly. It
    // must stay an integer on its way to text.
    EXPECT_EQ(CMSContentVersion::initWithNumber(uint64_t{12345678901234567}), CMSContentVersion(12345678901234567, 0, 0));
}

TEST(CMSContentVersionTest, AbsentOrEmptyTextIsNoVersion) {
    EXPECT_FALSE(CMSContentVersion::fromText(std::nullopt));
    // Here empty text means no version, whereas initWithString("") gives 0.0.0.
    EXPECT_FALSE(CMSContentVersion::fromText(""));
    EXPECT_EQ(CMSContentVersion::fromText("1.3"), CMSContentVersion(1, 3, 0));
}

}  // namespace
}  // namespace kuldar::firmware
