/*
 * Makes a shadow from the shape of a picture: its alpha is copied into a larger alpha-only image,
 * blurred there, and then used to cut a solid colour to that shape. The result is bigger than the
 * picture by the padding on each side, so whoever draws it must shift it up and left by that many
 * pixels.
 */
#include "app/ui/kit/views/ShadowBlur.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace kuldar {

namespace {

// One pass of a running-sum box filter over `count` samples spaced `stride` apart.
void blurLine(uchar* line, int count, int stride, int boxRadius, std::vector<int>& scratch) {
    // The line is overwritten in place while the sum still needs the old values, so they are
    // copied first.
    scratch.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) scratch[static_cast<std::size_t>(i)] = line[i * stride];
    const int width = 2 * boxRadius + 1;
    int sum = 0;
    // Samples beyond the ends count as zero but the divisor stays the full width, so the blur
    // fades out at the edges.
    for (int i = -boxRadius; i <= boxRadius; ++i)
        if (i >= 0 && i < count) sum += scratch[static_cast<std::size_t>(i)];
    for (int i = 0; i < count; ++i) {
        // With a boxRadius of 1, the samples 0, 0, 90, 0, 0 become 0, 30, 30, 30, 0.
        line[i * stride] = static_cast<uchar>(sum / width);
        const int leaving = i - boxRadius;
        const int entering = i + boxRadius + 1;
        if (leaving >= 0) sum -= scratch[static_cast<std::size_t>(leaving)];
        if (entering < count) sum += scratch[static_cast<std::size_t>(entering)];
    }
}

}  // namespace

// Three box passes come close to a Gaussian blur; the layer's radius is about twice its sigma.
void ShadowBlur::boxBlur(QImage& alpha, int boxRadius) {
    std::vector<int> scratch;
    // Rows may be padded in memory, so stepping down a column takes bytesPerLine, not the width.
    const int stride = static_cast<int>(alpha.bytesPerLine());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < alpha.height(); ++y) blurLine(alpha.scanLine(y), alpha.width(), 1, boxRadius, scratch);
        for (int x = 0; x < alpha.width(); ++x) blurLine(alpha.bits() + x, alpha.height(), stride, boxRadius, scratch);
    }
}

ShadowBlur::Shadow ShadowBlur::of(const QImage& picture, const QColor& color, double radius) {
    Shadow shadow;
    // Leaves room for the spread: a radius of 3 gives a padding of 7, while three passes with a
    // box radius of 2 reach 6 pixels.
    shadow.padding = static_cast<int>(std::ceil(2 * radius)) + 1;
    const QSize size = picture.size() + QSize(2 * shadow.padding, 2 * shadow.padding);
    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // At a ratio of 2 the painter would draw the picture at half its size in pixels.
        pixels.setDevicePixelRatio(1);  // worked on pixel for pixel
        QPainter painter(&alpha);
        painter.drawImage(QPoint(shadow.padding, shadow.padding), pixels);
    }
    const int boxRadius = static_cast<int>(std::lround(radius / 2));
    // A radius below 1 rounds to a box radius of 0 and leaves the edge sharp.
    if (boxRadius > 0) boxBlur(alpha, boxRadius);

    shadow.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    shadow.image.fill(color);
    QPainter painter(&shadow.image);
    // DestinationIn keeps the colour already there, multiplied by the alpha of what is drawn, so a
    // translucent colour gets fainter still.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QPoint(0, 0), alpha);
    painter.end();
    shadow.image.setDevicePixelRatio(picture.devicePixelRatio());
    return shadow;
}

}  // namespace kuldar
