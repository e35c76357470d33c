#include "app/ui/kit/views/ViewLayerEffect.h"

#include "app/ui/kit/views/ShadowBlur.h"
#include "app/ui/kit/views/ShadowCache.h"
#include "app/ui/kit/views/ShadowCache.h"
#include "app/ui/kit/views/ViewLayer.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace kuldar {

ViewLayerEffect::ViewLayerEffect(ViewLayer* layer) : layer_(layer) {}

void ViewLayerEffect::layerChanged() {
    updateBoundingRect();
    update();
}

QRectF ViewLayerEffect::boundingRectFor(const QRectF& sourceRect) const {
    if (!layer_) return sourceRect;
    QRectF area = sourceRect;
    if (layer_->castsShadow()) {
        const double reach = ShadowBlur::reach(layer_->shadowRadius());
        area |= sourceRect.translated(layer_->shadowOffset()).adjusted(-reach, -reach, reach, reach);
    }
    // Qt asks with the widget's rectangle in its own or in its parent's coordinates.
    if (layer_->isTransformed()) area = layer_->presentationTransform(sourceRect).mapRect(area);
    return area;
}

// The widget is always taken as a picture first: Qt draws a widget with an effect into the
// painter of its parent's effect only when that painter is shared, which it is not when the
// effect draws its source directly, so nested layers would fail to paint.
void ViewLayerEffect::draw(QPainter* painter) {
    const ViewLayer* layer = layer_;
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (!layer || !layer->view() || (!layer->drawsAnything() && !layer->isTransformed())) {
        painter->save();
        if (layer) painter->setOpacity(painter->opacity() * layer->opacity());
        painter->drawPixmap(offset, source);
        painter->restore();
        return;
    }
    const QRectF bounds(layer->view()->rect());
    const QImage content = layer->drawsAnything() ? compose(*layer, bounds, source, offset) : source.toImage();
    painter->save();
    painter->setOpacity(painter->opacity() * layer->opacity());
    if (layer->isTransformed()) painter->setTransform(layer->presentationTransform(bounds), true);
    present(*painter, *layer, content, bounds);
    painter->restore();
}

// The shadow, the content and, while a cross-fade runs, the old content fading out over it.
void ViewLayerEffect::present(QPainter& painter, const ViewLayer& layer, const QImage& content, const QRectF& bounds) {
    if (layer.castsShadow()) drawShadow(&painter, layer, content, bounds);
    const LayerAnimation* fade = nullptr;
    for (const QString& key : layer.animationKeys()) {
        const LayerAnimation* animation = layer.animationForKey(key);
        if (animation->kind == LayerAnimation::Kind::Fade && !animation->isFinished(ViewLayer::now())) fade = animation;
    }
    if (fade) {
        const double progress = fade->progress(ViewLayer::now());
        const double opacity = painter.opacity();
        painter.setOpacity(opacity * (1 - progress));
        painter.drawImage(bounds, fade->snapshot);
        painter.setOpacity(opacity * progress);
    }
    painter.drawImage(bounds.topLeft(), content);
}

QImage ViewLayerEffect::compose(const ViewLayer& layer, const QRectF& bounds, const QPixmap& source, QPoint offset) {
    const double ratio = source.isNull() ? 1.0 : source.devicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(bounds.width() * ratio)), static_cast<int>(std::ceil(bounds.height() * ratio)));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);

    const QPainterPath shape = layer.shape(bounds);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (layer.backgroundColor()) painter.fillPath(shape, *layer.backgroundColor());
    for (const GradientLayer& sublayer : layer.sublayers()) sublayer.paint(painter);
    painter.drawPixmap(offset, source);
    if (layer.masksToBounds()) {
        // The mask covers the whole canvas, so that what lies outside the shape goes too.
        QImage mask(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(ratio);
        mask.fill(Qt::transparent);
        QPainter shapePainter(&mask);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.fillPath(shape, Qt::black);
        shapePainter.end();
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(QPointF(0, 0), mask);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (layer.borderWidth() > 0 && layer.borderColor()) {
        QPainterPath ring = shape;
        ring.addPath(layer.shape(bounds, layer.borderWidth()));
        ring.setFillRule(Qt::OddEvenFill);
        painter.fillPath(ring, *layer.borderColor());
    }
    return canvas;
}

void ViewLayerEffect::drawShadow(QPainter* painter, const ViewLayer& layer, const QImage& content, const QRectF& bounds) {
    QColor color = layer.shadowColor();
    color.setAlphaF(color.alphaF() * static_cast<float>(layer.shadowOpacity()));
    const double ratio = content.devicePixelRatio();
    const ShadowBlur::Shadow shadow = ShadowCache::shared().of(content, color, layer.shadowRadius() * ratio);
    const double padding = shadow.padding / ratio;
    painter->drawImage(bounds.topLeft() + layer.shadowOffset() - QPointF(padding, padding), shadow.image);
}

}  // namespace kuldar
