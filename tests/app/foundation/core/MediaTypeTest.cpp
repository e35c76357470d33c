/*
 * Checks that the raw numbers 0 to 4 turn into media types with the right identifier and MIME
 * name, and that other numbers give no type.
 */
#include "app/foundation/core/MediaType.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace kuldar;

TEST(MediaType, KindsByNumberWithTheirTypeNames) {
    struct Row {
        int raw;
        const char* identifier;
        const char* mime;
    };
    const Row rows[] = {
        {0, "public.image", "image/*"}, {1, "public.video", "video/*"}, {2, "public.mpeg-4", "video/mp4"},
        {3, "public.png", "image/png"}, {4, "public.jpeg", "image/jpeg"},
    };
    for (const Row& row : rows) {
        const std::optional<MediaType> type = MediaType::initRawValue(row.raw);
        ASSERT_TRUE(type) << row.raw;
        EXPECT_EQ(type->rawValue(), row.raw);
        EXPECT_EQ(type->typeIdentifier(), QString::fromLatin1(row.identifier));
        EXPECT_EQ(type->utType(), QString::fromLatin1(row.mime));
    }
    // 5 is the first number past the last kind, and -1 the first below zero.
    for (int outside : {5, -1, 100}) EXPECT_FALSE(MediaType::initRawValue(outside)) << outside;
    EXPECT_EQ(MediaType::initRawValue(3), MediaType(MediaType::png));
    // The repeated png must hash and compare equal to the first, which leaves two entries of
    // three.
    const std::unordered_set<MediaType> kinds{MediaType::png, MediaType::png, MediaType::jpeg};
    EXPECT_EQ(kinds.size(), 2u);
}
