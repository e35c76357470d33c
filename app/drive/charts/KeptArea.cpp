#include "app/drive/charts/KeptArea.h"

#include <algorithm>

namespace kuldar {

void KeptArea::add(const QRectF& rect) {
    if (rect.isEmpty()) return;
    // A place inside one already there adds nothing; one holding others takes their places.
    for (const QRectF& kept : rects_)
        if (kept.contains(rect)) return;
    std::erase_if(rects_, [&rect](const QRectF& kept) { return rect.contains(kept); });
    rects_.push_back(rect);
}

void KeptArea::add(const KeptArea& other) {
    for (const QRectF& rect : other.rects_) add(rect);
}

bool KeptArea::contains(QPointF point) const {
    return std::any_of(rects_.begin(), rects_.end(), [point](const QRectF& rect) { return rect.contains(point); });
}

}  // namespace kuldar
