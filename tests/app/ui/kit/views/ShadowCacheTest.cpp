#include "app/ui/kit/views/ShadowCache.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using kuldar::ShadowBlur;
using kuldar::ShadowCache;

// A card: a rounded, opaque shape in the colour given, with something of its own drawn inside.
QImage card(QSize size, QColor fill, int cornerRadius, QColor inside = Qt::black) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
    painter.fillRect(QRect(10, 10, 20, 8), inside);
    return picture;
}

QImage withClearPixel(QImage picture, QPoint at) {
    picture.setPixel(at, qRgba(0, 0, 0, 0));
    return picture;
}

// Cards of one outline share a shadow whatever they show inside; an outline, a colour or a
// radius of its own is blurred again, and what comes back is the blur itself.
TEST(ShadowCache, ReusesAShadowOnlyForTheSameOutlineColourAndRadius) {
    ShadowCache cache;
    const QColor shadow(0, 0, 0, 60);
    const ShadowBlur::Shadow first = cache.of(card({120, 80}, Qt::white, 8), shadow, 6);
    EXPECT_EQ(first.image, ShadowBlur::of(card({120, 80}, Qt::white, 8), shadow, 6).image);
    EXPECT_EQ(cache.of(card({120, 80}, Qt::yellow, 8, Qt::red), shadow, 6).image, first.image);
    EXPECT_EQ(cache.blurs(), 1);

    const struct {
        const char* what;
        QImage picture;
        QColor color;
        double radius;
    } others[] = {
        {"another corner", card({120, 80}, Qt::white, 2), shadow, 6},
        {"another size", card({120, 81}, Qt::white, 8), shadow, 6},
        {"half transparent", card({120, 80}, QColor(255, 255, 255, 128), 8), shadow, 6},
        {"one pixel see-through", withClearPixel(card({120, 80}, Qt::white, 8), {40, 40}), shadow, 6},
        {"one pixel see-through near the line's end", withClearPixel(card({120, 80}, Qt::white, 8), {117, 40}), shadow, 6},
        {"another colour", card({120, 80}, Qt::white, 8), QColor(0, 0, 0, 90), 6},
        {"another radius", card({120, 80}, Qt::white, 8), shadow, 9},
    };
    int blurs = 1;
    for (const auto& other : others) {
        const ShadowBlur::Shadow made = cache.of(other.picture, other.color, other.radius);
        EXPECT_EQ(cache.blurs(), ++blurs) << other.what;
        EXPECT_EQ(made.image, ShadowBlur::of(other.picture, other.color, other.radius).image) << other.what;
    }
}

// Past its budget the cache lets the least recently used shadows go, never the newest.
TEST(ShadowCache, KeepsWithinItsBudget) {
    ShadowCache cache;
    for (int height = 400; height <= 1000; height += 100) cache.of(card({800, height}, Qt::white, 8), Qt::black, 10);
    EXPECT_LE(cache.keptBytes(), ShadowCache::budgetBytes);
    const int blurs = cache.blurs();
    cache.of(card({800, 1000}, Qt::white, 8), Qt::black, 10);
    EXPECT_EQ(cache.blurs(), blurs) << "the latest is kept";
    cache.of(card({800, 400}, Qt::white, 8), Qt::black, 10);
    EXPECT_EQ(cache.blurs(), blurs + 1) << "the oldest went";
}

}  // namespace
