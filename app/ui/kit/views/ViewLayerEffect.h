#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QPointer>

namespace kuldar {

class ViewLayer;

// Draws a widget as its layer describes: background, gradients, the widget's own drawing,
// clipping to the rounded shape, border, shadow, opacity, transform and running animations.
class ViewLayerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ViewLayerEffect(ViewLayer* layer);

    // The layer changed: the area and the picture are drawn again.
    void layerChanged();
    QRectF boundingRectFor(const QRectF& sourceRect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    QImage compose(const ViewLayer& layer, const QRectF& bounds, const QPixmap& source, QPoint offset);
    void present(QPainter& painter, const ViewLayer& layer, const QImage& content, const QRectF& bounds);
    void drawShadow(QPainter* painter, const ViewLayer& layer, const QImage& content, const QRectF& bounds);

    QPointer<ViewLayer> layer_;
};

}  // namespace kuldar
