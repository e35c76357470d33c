/*
 * Checks a pool that keeps the memory of used pictures for the next one of the same size. Calls to
 * hold() and release() are counted, and pictures are kept only while a holder remains. give()
 * offers a picture, take() removes one and sets its pixel ratio, and the total stays within a
 * limit in bytes.
 */
#include "app/ui/kit/views/LayerPicturePool.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

QImage picture(int width, int height = 100) { return QImage(width, height, QImage::Format_ARGB32_Premultiplied); }

TEST(LayerPicturePool, HandsBackTheSameMemoryOnlyWhileHeldAndOnlyWhenNothingElseUsesIt) {
    LayerPicturePool pool;
    pool.give(picture(100));
    EXPECT_EQ(pool.keptBytes(), 0) << "nothing is kept without a list holding the pool";

    pool.hold();
    QImage given = picture(100);
    const uchar* const memory = given.constBits();
    // QImage shares its pixels between copies, so `given` still uses the pooled memory until it is
    // cleared below; taking it earlier would let two users draw into one bitmap.
    pool.give(given);
    pool.give(picture(100).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(pool.keptBytes(), given.sizeInBytes()) << "only pictures of the layers' format";
    EXPECT_TRUE(pool.take(QSize(100, 100), 2).isNull()) << "still in use elsewhere";
    given = QImage();
    EXPECT_TRUE(pool.take(QSize(100, 50), 1).isNull()) << "another size";
    QImage taken = pool.take(QSize(100, 100), 2);
    EXPECT_EQ(taken.constBits(), memory);
    EXPECT_EQ(taken.devicePixelRatio(), 2);
    EXPECT_EQ(pool.keptBytes(), 0);

    // Moved, so that no second reference stays here and the pool is the only owner.
    pool.give(std::move(taken));
    pool.makeRoomFor(QSize(100, 100));
    EXPECT_EQ(pool.keptBytes(), 0) << "let go for a picture made elsewhere";

    pool.hold();
    pool.give(picture(100));
    pool.release();
    EXPECT_GT(pool.keptBytes(), 0) << "another list still holds it";
    pool.release();
    EXPECT_EQ(pool.keptBytes(), 0) << "all go with the last list";
}

TEST(LayerPicturePool, KeepsAtMostItsLimitTheOldestGoingFirst) {
    LayerPicturePool pool;
    pool.hold();
    constexpr int height = 1024;
    constexpr int pictures = 6;  // 8 MB each, the limit is 32
    // Each width differs by one, so every picture can be asked for by its size. Six of 2048 by
    // 1024 at 4 bytes a pixel come to 48 MB.
    for (int index = 0; index < pictures; ++index) pool.give(picture(2048 + index, height));
    EXPECT_LE(pool.keptBytes(), LayerPicturePool::limitBytes);
    EXPECT_TRUE(pool.take(QSize(2048, height), 1).isNull());
    EXPECT_FALSE(pool.take(QSize(2048 + pictures - 1, height), 1).isNull());
    // 8192 by 1024 at 4 bytes is exactly 32 MB, so the extra row takes this picture over the
    // limit.
    pool.give(picture(8192, height + 1));
    EXPECT_LE(pool.keptBytes(), LayerPicturePool::limitBytes) << "a picture over the limit alone is not kept";
    pool.release();
}

}  // namespace
}  // namespace kuldar
