#pragma once

#include "app/ui/kit/views/Image.h"

#include <QCache>
#include <QColor>
#include <QImage>
#include <QSize>

namespace kuldar {

// Images already scaled to the pixels they fill, for the views that draw them again: every card of
// a list that shows the default picture draws the same file at the same size, and smoothly scaling
// it at each paint hands the work to the thread pool and waits for it. An image is
// found by its pixels (a copy shares them, a changed image has new ones), how it is rendered, its
// tint when it is a template, and the size asked for. The least recently used go first once the
// images kept pass `budgetBytes`. Main thread only.
class ScaledImageCache {
public:
    static constexpr qsizetype budgetBytes = 8 * 1024 * 1024;

    static ScaledImageCache& shared();

    // `image` rendered with `tint` (Image::rendered) and smoothly scaled to `pixels`; its device
    // pixel ratio is left at 1, as the caller draws it into a rectangle of its own.
    QImage scaled(const Image& image, const QColor& tint, const QSize& pixels);
    int scalings() const { return scalings_; }
    void clear() { kept_.clear(); }

private:
    struct Key {
        qint64 pixels = 0;
        int orientation = 0;
        QRgb tint = 0;
        QSize size;
        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.pixels, key.orientation, key.tint, key.size.width(), key.size.height());
    }

    QCache<Key, QImage> kept_{int(budgetBytes / 1024)};
    int scalings_ = 0;
};

}  // namespace kuldar
