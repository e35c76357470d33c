#include "firmware/app/CMSContentVersion.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kuldar::firmware {
namespace {

TEST(CMSContentVersionTest, ReadsPartsByTheirLeadingDigitsWithMissingPartsZero) {
    const std::tuple<const char*, const char*> cases[] = {
        {"1.2.3", "1.2.3"}, {"1.2", "1.2.0"},    {"7", "7.0.0"},         {"", "0.0.0"},
        {"2.x.7", "2.0.7"}, {"3.4.5.6", "3.4.5"}, {"10.2b.9rc", "10.2.9"}, {"99999999999.1.1", "4294967295.1.1"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CMSContentVersion::initWithString(text).string(), expected) << text;
}

TEST(CMSContentVersionTest, ComparesNumericallyPartByPart) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.2.3", "1.2.3", 0}, {"1.10.0", "1.9.9", 1}, {"2.0.0", "10.0.0", -1}, {"1.2.4", "1.2.3", 1}, {"1.2", "1.2.0", 0},
    };
    for (const auto& [left, right, expected] : cases) {
        EXPECT_EQ(CMSContentVersion::initWithString(left).compare(CMSContentVersion::initWithString(right)), expected)
            << left << " vs " << right;
    }
}

TEST(CMSContentVersionTest, AbsentOrEmptyTextIsNoVersion) {
    EXPECT_FALSE(CMSContentVersion::fromText(std::nullopt));
    EXPECT_FALSE(CMSContentVersion::fromText(""));
    EXPECT_EQ(CMSContentVersion::fromText("1.3"), CMSContentVersion(1, 3, 0));
    EXPECT_EQ(CMSContentVersion::stringFromVersion(std::nullopt), std::nullopt);
    EXPECT_EQ(CMSContentVersion::stringFromVersion(CMSContentVersion(0, 9, 9)), "0.9.9");
}

}  // namespace
}  // namespace kuldar::firmware
