#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ScaledImageCache.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using kuldar::Image;
using kuldar::ImageView;
using kuldar::ScaledImageCache;

// Red on the left half, blue on the right, so a stretch, a turn and a tint all show.
QImage halves(QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
    return picture;
}

QImage drawn(ImageView& view, qreal ratio) {
    QImage picture(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    view.render(&picture);
    return picture;
}

// A picture comes back scaled as the painter would scale it, and is scaled again only when what
// it is made of changes: its pixels, its turn, its tint as a template, or the size asked for.
TEST(ScaledImageCache, ScalesAPictureOnceForEachWayOfDrawingIt) {
    ScaledImageCache cache;
    const Image image(halves({12, 9}));
    const QImage first = cache.scaled(image, QColor(), {30, 28});
    EXPECT_EQ(first, image.rendered().scaled(30, 28, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(cache.scaled(Image(image.pixels()), QColor(), {30, 28}), first);
    EXPECT_EQ(cache.scaled(image.withRenderingMode(Image::RenderingMode::AlwaysOriginal), Qt::green, {30, 28}), first);
    EXPECT_EQ(cache.scalings(), 1);

    QImage changed = image.pixels();
    changed.setPixel(0, 0, qRgb(0, 255, 0));
    const Image template_ = image.withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    const struct {
        const char* what;
        Image image;
        QColor tint;
        QSize size;
    } others[] = {
        {"another size", image, QColor(), {30, 27}},
        {"its pixels changed", Image(changed), QColor(), {30, 28}},
        {"turned", Image(image.pixels(), 1.0, Image::Orientation::Left), QColor(), {30, 28}},
        {"a template in green", template_, Qt::green, {30, 28}},
        {"a template in yellow", template_, Qt::yellow, {30, 28}},
    };
    int scalings = 1;
    for (const auto& other : others) {
        const QImage made = cache.scaled(other.image, other.tint, other.size);
        EXPECT_EQ(cache.scalings(), ++scalings) << other.what;
        EXPECT_EQ(made, other.image.rendered(other.tint).scaled(other.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            << other.what;
    }
}

// An image view stretched over its frame draws the scaled picture that every other view of the
// same picture shares, at the screen's pixels; one drawn at its own size is not scaled at all.
TEST(ScaledImageCache, ImageViewsShareThePictureScaledToTheirPixels) {
    ScaledImageCache::shared().clear();
    const int before = ScaledImageCache::shared().scalings();
    ImageView one(Image(halves({12, 9})));
    one.resize(40, 20);
    ImageView two(one.image());
    two.resize(40, 20);

    const QImage picture = drawn(one, 2);
    drawn(two, 2);
    drawn(one, 2);
    EXPECT_EQ(ScaledImageCache::shared().scalings(), before + 1);
    EXPECT_EQ(picture.pixel(10, 20), QColor(Qt::red).rgb());
    EXPECT_EQ(picture.pixel(70, 20), QColor(Qt::blue).rgb());

    ImageView tinted(one.image().withRenderingMode(Image::RenderingMode::AlwaysTemplate));
    tinted.resize(40, 20);
    kuldar::ViewTint::set(&tinted, QColor(Qt::green));
    EXPECT_EQ(drawn(tinted, 1).pixel(20, 10), QColor(Qt::green).rgb());
    EXPECT_EQ(ScaledImageCache::shared().scalings(), before + 2);

    ImageView natural(one.image());
    natural.resize(12, 9);
    EXPECT_EQ(drawn(natural, 1).pixel(2, 2), QColor(Qt::red).rgb());
    EXPECT_EQ(ScaledImageCache::shared().scalings(), before + 2);
}

}  // namespace
