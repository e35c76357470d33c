/*
 * Checks split and chunk on ordinary and edge input: empty pieces, a short last piece, and input
 * or a piece size that gives nothing.
 */
#include "link/util/Text.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using Pieces = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

TEST(Split, PiecesBetweenSeparators)
{
    EXPECT_EQ(split("a-b", '-'), (Pieces{"a", "b"}));
    EXPECT_EQ(split("a--b", '-'), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("-a", '-'), (Pieces{"", "a"}));
    // Each separator closes a piece, and what follows the last one counts only if it is not empty,
    // so "--" gives two pieces, not three.
    EXPECT_EQ(split("a-", '-'), (Pieces{"a"}));
    EXPECT_EQ(split("-", '-'), (Pieces{""}));
    EXPECT_EQ(split("--", '-'), (Pieces{"", ""}));
    EXPECT_EQ(split("", '-'), Pieces{});
    EXPECT_EQ(split("abc", '-'), (Pieces{"abc"}));
}

TEST(Chunk, FixedPiecesWithPadding)
{
    EXPECT_EQ(chunk(Bytes{1, 2, 3, 4, 5}, 2, 0xFF),
              (std::vector<Bytes>{{1, 2}, {3, 4}, {5, 0xFF}}));
    EXPECT_EQ(chunk(Bytes{1, 2, 3, 4}, 2, 0xFF), (std::vector<Bytes>{{1, 2}, {3, 4}}));
    EXPECT_EQ(chunk(Bytes{1}, 4, 0), (std::vector<Bytes>{{1, 0, 0, 0}}));
    // A piece size of zero gives no pieces at all.
    EXPECT_TRUE(chunk(Bytes{1, 2}, 0, 0).empty());
    EXPECT_TRUE(chunk(Bytes{}, 3, 0).empty());
}

}  // namespace
}  // namespace kuldar
