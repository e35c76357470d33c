/*
 * Checks how a three-part version is read from text or numbers, compared and written back as text.
 * Parsing does not fail: parts that are missing or unreadable become 0, so the tests compare the
 * parsed version with one built directly from its numbers. The parts are unsigned 64-bit values,
 * and several cases sit at the limits of that range.
 */
#include "app/content/cms/CMSContentVersion.h"

#include <gtest/gtest.h>

#include <limits>

namespace kuldar {
namespace {

struct Parsed {
    const char* text;
    quint64 major, minor, revision;
};

TEST(CMSContentVersion, ReadsTheLeadingNumberOfEachOfTheFirstThreeParts) {
    const quint64 largest = std::numeric_limits<quint64>::max();
    // Each part is judged by itself: in "2.x.7" the middle one becomes 0 and the 7 still counts.
    // Blanks, a plus sign and trailing letters are tolerated, so " 4. +5.6rc1" gives 4, 5, 6,
    // while "-1" gives 0. A number too large for the type stops at the largest value instead of
    // wrapping.
    const Parsed cases[] = {
        {"1.2.3", 1, 2, 3},       {"1.2.3.4", 1, 2, 3},   {"7", 7, 0, 0},      {"", 0, 0, 0},
        {"1.2", 1, 2, 0},         {"1.10.0", 1, 10, 0},   {"2.x.7", 2, 0, 7},  {"v1.2.3", 0, 2, 3},
        {" 4. +5.6rc1", 4, 5, 6}, {"-1.2.3", 0, 2, 3},    {"...", 0, 0, 0},    {"1..3", 1, 0, 3},
        {"99999999999999999999999.1", largest, 1, 0},      {"\xef\xbc\x91.2", 0, 2, 0},
    };
    for (const Parsed& row : cases) {
        const CMSContentVersion version = CMSContentVersion::initWithString(QString::fromUtf8(row.text));
        EXPECT_EQ(version, CMSContentVersion(row.major, row.minor, row.revision)) << row.text;
    }
}

TEST(CMSContentVersion, ComparesNumericallyPartByPart) {
    // As text "1.10" would sort before "1.9"; as numbers 10 is greater than 9.
    const CMSContentVersion v1_9(1, 9, 0), v1_10(1, 10, 0), v2(2, 0, 0);
    EXPECT_EQ(v1_9.compare(v1_10), -1);
    EXPECT_EQ(v1_10.compare(v1_9), 1);
    EXPECT_EQ(v2.compare(v1_10), 1);
    EXPECT_EQ(CMSContentVersion(1, 2, 3).compare(CMSContentVersion(1, 2, 4)), -1);
    EXPECT_EQ(CMSContentVersion::initWithString("1.2").compare(CMSContentVersion::initWithString("1.2.0")), 0);
    const quint64 largest = std::numeric_limits<quint64>::max();
    EXPECT_EQ(CMSContentVersion(largest, 0, 0).compare(CMSContentVersion(1, 0, 0)), 1) << "unsigned, not signed";
}

// Zero parts are dropped from the end only: 1.2.0 becomes "1.2", but 1.0.3 keeps its middle zero,
// since "1.3" would be another version.
TEST(CMSContentVersion, WritesTheShortestText) {
    EXPECT_EQ(CMSContentVersion::stringFromVersion(CMSContentVersion(3, 0, 0)), "3");
    EXPECT_EQ(CMSContentVersion::stringFromVersion(CMSContentVersion(7, 0, 0)), "7");
    EXPECT_EQ(CMSContentVersion::stringFromVersion(CMSContentVersion(1, 2, 0)), "1.2");
    EXPECT_EQ(CMSContentVersion::stringFromVersion(CMSContentVersion(1, 0, 3)), "1.0.3");
    EXPECT_EQ(CMSContentVersion::stringFromVersion(CMSContentVersion(1, 2, 3)), "1.2.3");
    EXPECT_EQ(CMSContentVersion::stringFromVersion(std::nullopt), std::nullopt);
    EXPECT_EQ(CMSContentVersion(1, 2, 3).description(), "Robot firmware version (major.minor.revision): 1.2.3");
}

TEST(CMSContentVersion, ReadsNumbersThroughTheirText) {
    EXPECT_EQ(CMSContentVersion::initWithNumber(2), CMSContentVersion(2, 0, 0));
    // 2.5 is read as the text "2.5", hence major 2 and minor 5.
    EXPECT_EQ(CMSContentVersion::initWithNumber(2.5), CMSContentVersion(2, 5, 0));
    // This number is above 2^53, so a detour through double would round it to 12345678901234568.
    EXPECT_EQ(CMSContentVersion::initWithNumber(qulonglong(12345678901234567ULL)), CMSContentVersion(12345678901234567ULL, 0, 0));
    EXPECT_EQ(CMSContentVersion::initWithNumber(QVariant()), CMSContentVersion());
}

}  // namespace
}  // namespace kuldar
