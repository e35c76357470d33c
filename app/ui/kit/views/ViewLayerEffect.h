#pragma once

#include "app/ui/kit/views/ShadowBlur.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSize>

namespace kuldar {

class ViewLayer;

// Draws a widget as its layer describes: background, gradients, the widget's own drawing,
// clipping to the rounded shape, border, shadow, opacity, transform and running animations.
//
// What a layer draws is kept between paints while its widget is shown, so a scroll or a
// neighbour's change does not draw the widget and its children again. Qt keeps the widget's
// picture in its pixmap cache and drops it there the moment the widget or anything inside it
// asks to be repainted; the kept picture shares its pixels with that entry, so the layer knows it
// is out of date when it no longer does. Qt sees no repaint asked while a widget is hidden, so
// the layer forgets its picture when the widget is hidden or shown, and keeps none for a widget
// that is not shown. Qt's pixmap cache is kept large enough for the pictures the shown layers
// keep (it holds them anyway, shared with the layers), so that a full screen of layers does not
// push its own pictures out of the cache and have them all drawn again at the next paint.
class ViewLayerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ViewLayerEffect(ViewLayer* layer);
    ~ViewLayerEffect() override;

    // The layer changed: the area and the picture are drawn again.
    void layerChanged();
    QRectF boundingRectFor(const QRectF& sourceRect) const override;

protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap takeSource(QPoint* offset) const;
    bool keptIsCurrent(const QWidget& view, double ratio) const;
    void forget();
    void countKept(qint64 bytes);
    void keep(const ViewLayer& layer, const QRectF& bounds, double ratio);
    static QImage blankPicture(QSize pixels, double ratio);
    QImage compose(const ViewLayer& layer, const QRectF& bounds, const QPixmap& source, QPoint offset);
    void present(QPainter& painter, const ViewLayer& layer, const QRectF& bounds);
    void presentShadow(QPainter& painter, const ViewLayer& layer, const QRectF& bounds, bool mayCover);
    ShadowBlur::Shadow shadowOf(const ViewLayer& layer, const QImage& content);

    QPointer<ViewLayer> layer_;
    // The widget's picture as Qt keeps it, the layer's content made from it and its shadow.
    QPixmap keptSource_;
    QImage keptContent_;
    ShadowBlur::Shadow keptShadow_;
    QSize keptSize_;
    double keptRatio_ = 0;
    qint64 keptBytes_ = 0;
};

}  // namespace kuldar
