#include "app/ui/kit/views/ShadowCache.h"

namespace kuldar {

ShadowCache& ShadowCache::shared() {
    static ShadowCache cache;
    return cache;
}

QByteArray ShadowCache::alphaOf(const QImage& picture) {
    const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray alpha(qsizetype(pixels.width()) * pixels.height(), Qt::Uninitialized);
    char* out = alpha.data();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) *out++ = char(qAlpha(line[x]));
    }
    return alpha;
}

ShadowBlur::Shadow ShadowCache::of(const QImage& picture, const QColor& color, double radius) {
    const QByteArray alpha = alphaOf(picture);
    const QRgb rgba = color.rgba();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->width != picture.width() || entry->ratio != picture.devicePixelRatio() || entry->color != rgba ||
            entry->radius != radius || entry->alpha != alpha)
            continue;
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().shadow;
    }
    ++blurs_;
    Entry entry{alpha, picture.width(), picture.devicePixelRatio(), rgba, radius, ShadowBlur::of(picture, color, radius)};
    const ShadowBlur::Shadow shadow = entry.shadow;
    keptBytes_ += entry.bytes();
    entries_.push_front(std::move(entry));
    // The newest stays even when it alone passes the budget: it is the one being drawn.
    while (keptBytes_ > budgetBytes && entries_.size() > 1) {
        keptBytes_ -= entries_.back().bytes();
        entries_.pop_back();
    }
    return shadow;
}

void ShadowCache::clear() {
    entries_.clear();
    keptBytes_ = 0;
}

}  // namespace kuldar
