/*
 * Looks for an image scaled earlier and, on a miss, renders, scales and stores it; scalings_
 * counts the misses.
 */
#include "app/ui/kit/views/ScaledImageCache.h"

#include <algorithm>

namespace kuldar {

ScaledImageCache& ScaledImageCache::shared() {
    static ScaledImageCache cache;
    return cache;
}

QImage ScaledImageCache::scaled(const Image& image, const QColor& tint, const QSize& pixels) {
    const bool tinted = image.renderingMode() == Image::RenderingMode::AlwaysTemplate && tint.isValid();
    // An unused tint enters the key as 0, so calls that differ only in it share one entry.
    const Key key{image.pixels().cacheKey(), int(image.orientation()), tinted ? tint.rgba() : 0, pixels};
    if (const QImage* kept = kept_.object(key)) return *kept;
    ++scalings_;
    QImage result = image.rendered(tint).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(1);
    // A picture larger than the whole budget is handed out without being kept.
    const int kilobytes = std::max(1, int(result.sizeInBytes() / 1024));
    // Costs are in kilobytes, rounded down but at least 1: 20000 bytes cost 19. The cache owns the
    // new QImage, which shares its pixels with the result.
    if (kilobytes <= kept_.maxCost()) kept_.insert(key, new QImage(result), kilobytes);
    return result;
}

}  // namespace kuldar
