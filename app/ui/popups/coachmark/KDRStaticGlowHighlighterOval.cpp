#include "app/ui/popups/coachmark/KDRStaticGlowHighlighterOval.h"

#include "app/ui/kit/views/ShadowBlur.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kuldar {

std::optional<QImage> KDRStaticGlowHighlighterOval::layerForRegion(const QRectF&) const { return std::nullopt; }

// The oval is drawn filled (opaque) and outlined with a shadow in the highlight colour, then
// erased with its outline: what stays is the glow of the shadow around a clear oval. The oval
// itself is never drawn here since the erasing would take it away again; only its shadow is.
void KDRStaticGlowHighlighterOval::draw(QPainter& painter, const QRectF& rect) const {
    QPainterPath oval;
    oval.addEllipse(rect);
    const QPen outline(highlightColor_, lineWidth);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF drawn = rect.adjusted(-lineWidth / 2, -lineWidth / 2, lineWidth / 2, lineWidth / 2);

    QImage shape(QSize(static_cast<int>(std::ceil(drawn.width() * ratio)), static_cast<int>(std::ceil(drawn.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(ratio);
    shape.fill(Qt::transparent);
    {
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.translate(-drawn.topLeft());
        shapePainter.setPen(outline);
        shapePainter.setBrush(Qt::black);
        shapePainter.drawPath(oval);
    }
    const ShadowBlur::Shadow shadow = ShadowBlur::of(shape, highlightColor_, shadowBlur * ratio);
    const double padding = shadow.padding / ratio;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(drawn.topLeft() - QPointF(padding, padding), shadow.image);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(outline);
    painter.setBrush(Qt::black);
    painter.drawPath(oval);
    painter.restore();
}

}  // namespace kuldar
