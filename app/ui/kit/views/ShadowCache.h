#pragma once

#include "app/ui/kit/views/ShadowBlur.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <list>

namespace kuldar {

// Shadows already blurred, for the pictures that come back: a layer is drawn again at every
// paint (a scroll, a highlight), and the cards of a list share their shape. A shadow is found by
// its picture's opaque parts (compared whole), its colour and its radius, so a picture that
// changes its outline gets a shadow of its own. The least recently used go first once the
// shadows kept pass `budgetBytes`. Main thread only.
class ShadowCache {
public:
    static constexpr qsizetype budgetBytes = 8 * 1024 * 1024;

    static ShadowCache& shared();

    // The shadow ShadowBlur::of would make, blurred only when no kept shadow fits.
    ShadowBlur::Shadow of(const QImage& picture, const QColor& color, double radius);
    qsizetype keptBytes() const { return keptBytes_; }
    int blurs() const { return blurs_; }
    void clear();

private:
    struct Entry {
        QByteArray alpha;
        int width = 0;
        qreal ratio = 1;
        QRgb color = 0;
        double radius = 0;
        ShadowBlur::Shadow shadow;
        qsizetype bytes() const { return alpha.size() + shadow.image.sizeInBytes(); }
    };

    // Into `alpha_`, whose memory serves every look-up.
    void readAlpha(const QImage& picture);

    std::list<Entry> entries_;  // most recently used first
    QByteArray alpha_;
    qsizetype keptBytes_ = 0;
    int blurs_ = 0;
};

}  // namespace kuldar
