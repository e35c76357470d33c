#include "app/ui/kit/views/ShadowCache.h"

#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kuldar {

ShadowCache& ShadowCache::shared() {
    static ShadowCache cache;
    return cache;
}

namespace {

// The alpha bytes of one line of 32-bit pixels. A cached shadow is looked up at every paint of a
// layer, so this runs over every pixel of every card on screen: sixteen pixels at a time where
// the processor allows it.
void alphaOfLine(const QRgb* line, int width, char* out) {
    int x = 0;
#ifdef __SSE2__
    for (; x + 16 <= width; x += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(line + x);
        const __m128i low = _mm_packs_epi32(_mm_srli_epi32(_mm_loadu_si128(in), 24), _mm_srli_epi32(_mm_loadu_si128(in + 1), 24));
        const __m128i high = _mm_packs_epi32(_mm_srli_epi32(_mm_loadu_si128(in + 2), 24), _mm_srli_epi32(_mm_loadu_si128(in + 3), 24));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x) out[x] = char(qAlpha(line[x]));
}

}  // namespace

void ShadowCache::readAlpha(const QImage& picture) {
    const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    alpha_.resize(qsizetype(pixels.width()) * pixels.height());
    char* const out = alpha_.data();
    for (int y = 0; y < pixels.height(); ++y)
        alphaOfLine(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)), pixels.width(), out + qsizetype(y) * pixels.width());
}

ShadowBlur::Shadow ShadowCache::of(const QImage& picture, const QColor& color, double radius) {
    readAlpha(picture);
    const QByteArray& alpha = alpha_;
    const QRgb rgba = color.rgba();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->width != picture.width() || entry->ratio != picture.devicePixelRatio() || entry->color != rgba ||
            entry->radius != radius || entry->alpha != alpha)
            continue;
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().shadow;
    }
    ++blurs_;
    // The entry takes the bytes read; the next look-up reads into new ones.
    Entry entry{std::exchange(alpha_, QByteArray()), picture.width(), picture.devicePixelRatio(), rgba, radius,
                ShadowBlur::of(picture, color, radius)};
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
