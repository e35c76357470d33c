#pragma once

#include "app/platform/CoachMarkHighlighter.h"

#include <QColor>

namespace kuldar {

// The application's oval highlight for coach marks: the oval inscribed in the region is cut out
// and only the soft glow of its shadow, in the highlight colour, stays around it.
class KDRStaticGlowHighlighterOval : public CoachMarkHighlighter {
public:
    static constexpr double lineWidth = 2;
    static constexpr double shadowBlur = 30;

    QColor highlightColor() const { return highlightColor_; }
    void setHighlightColor(const QColor& color) { highlightColor_ = color; }

    // None: the oval is drawn into the coach mark's darkening.
    std::optional<QImage> layerForRegion(const QRectF& region) const override;
    void draw(QPainter& painter, const QRectF& rect) const override;

private:
    QColor highlightColor_ = Qt::yellow;
};

}  // namespace kuldar
