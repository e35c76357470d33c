/*
 * Checks the text helpers on tags, emptiness, ranges and digests, and how booleans are written as
 * JSON. Most tests run a table of inputs and expected results, and print the failing row's input.
 */
#include "app/foundation/util/DataTypes.h"
#include "app/foundation/util/TextHelpers.h"

#include <gtest/gtest.h>

using namespace kuldar;

TEST(TextHelpers, HtmlIsAnythingShapedLikeATag) {
    const std::pair<const char*, bool> rows[] = {
        {"", false},
        {"plain words", false},
        {"<b>bold</b>", true},
        {"one line<br/>and another", true},
        {"<B>", true},
        {"3 < 4 and 5 > 2", true},  // the span from "<" to ">" has the shape of a tag
        {"5 > 2 and 1 < 3", false},
        {"<a href=\"x>y\">link", true},
        {"a lonely <", false},
    };
    for (const auto& [text, html] : rows) EXPECT_EQ(TextHelpers::isHtmlString(text), html) << text;
    // A null QString and an empty one are treated alike, while a single space counts as text.
    EXPECT_FALSE(TextHelpers::isHtmlString(QString()));
    EXPECT_TRUE(TextHelpers::isEmpty(QString()));
    EXPECT_TRUE(TextHelpers::isEmpty(""));
    EXPECT_FALSE(TextHelpers::isEmpty(" "));
}

// "a😀b😀c": the emoji take two UTF-16 units each, characters a=0 😀=1 b=2 😀=3 c=4.
TEST(TextHelpers, ComposedRangeCountsEachSurrogatePairOnce) {
    // The literal is split after each emoji because a hex escape takes in every hex digit that
    // follows, so "\x80b" would be read as one escape. The size is 3 single units plus 2 pairs,
    // which makes 7.
    const QString text = QString::fromUtf8("a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80" "c");
    ASSERT_EQ(text.size(), 7);
    struct Row {
        TextRange characters;
        TextRange units;
    };
    // {1, 3} covers an emoji, "b" and an emoji: 2 + 1 + 2 = 5 units from unit 1. Past the end each
    // character counts as one unit: {3, 5} starts at unit 4 and takes 2 + 1 real units plus 3
    // beyond, giving 6.
    const Row rows[] = {
        {{0, 1}, {0, 1}},  {{1, 1}, {1, 2}},  {{2, 1}, {3, 1}},   {{1, 3}, {1, 5}}, {{4, 1}, {6, 1}},
        {{2, 0}, {3, 0}},  {{5, 0}, {7, 0}},  {{6, 2}, {8, 2}},   {{3, 5}, {4, 6}},
        {{TextRange::notFound, 3}, {TextRange::notFound, 3}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TextHelpers::composedRangeWithRange(text, row.characters), row.units)
            << row.characters.location << "," << row.characters.length;
    }
    EXPECT_EQ(TextHelpers::composedRangeWithRange("hello", {1, 3}), (TextRange{1, 3}));
}

TEST(TextHelpers, Md5IsTheDigestOfTheUtf8Bytes) {
    // The last row is one character but two UTF-8 bytes, so hashing Latin-1 or UTF-16 data would
    // give another digest.
    const std::pair<QString, const char*> rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {QString::fromUtf8("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const auto& [text, digest] : rows) EXPECT_EQ(TextHelpers::md5(text), digest) << text.toStdString();
}

TEST(DataTypes, BooleansAsTheServiceSpellsThem) {
    EXPECT_EQ(DataTypes::jsonStringFromBOOL(true), "true");
    EXPECT_EQ(DataTypes::jsonStringFromBOOL(false), "false");
    EXPECT_EQ(DataTypes::jsonFromBOOL(true), QJsonValue(true));
    EXPECT_TRUE(DataTypes::jsonFromBOOL(false).isBool());
}
