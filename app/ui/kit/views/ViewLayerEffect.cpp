#include "app/ui/kit/views/ViewLayerEffect.h"

#include "app/ui/kit/views/LayerPicturePool.h"
#include "app/ui/kit/views/ShadowBlur.h"
#include "app/ui/kit/views/ShadowCache.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace kuldar {

ViewLayerEffect::ViewLayerEffect(ViewLayer* layer) : layer_(layer) {
    if (layer && layer->view()) layer->view()->installEventFilter(this);
}

// Its pictures go to a list's pool while one is shown; widgets may also outlive the application
// object, when no picture may be made, not even an empty one.
ViewLayerEffect::~ViewLayerEffect() {
    if (LayerPicturePool::shared().isHeld()) forget();
    else countKept(0);
}

void ViewLayerEffect::layerChanged() {
    forget();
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

void ViewLayerEffect::sourceChanged(ChangeFlags) { forget(); }

bool ViewLayerEffect::eventFilter(QObject* watched, QEvent* event) {
    // A change of style reaches every widget, and some only read it when they paint.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide || ViewTraits::isTraitChange(event)) forget();
    return QGraphicsEffect::eventFilter(watched, event);
}

// The widget is always taken as a picture first: Qt draws a widget with an effect into the
// painter of its parent's effect only when that painter is shared, which it is not when the
// effect draws its source directly, so nested layers would fail to paint.
QPixmap ViewLayerEffect::takeSource(QPoint* offset) const {
    return sourcePixmap(Qt::LogicalCoordinates, offset, QGraphicsEffect::NoPad);
}

void ViewLayerEffect::draw(QPainter* painter) {
    const ViewLayer* layer = layer_;
    if (!layer || !layer->view() || (!layer->drawsAnything() && !layer->isTransformed())) {
        // Drawn as it is: the picture goes to a painter that may hold on to it, so none is kept.
        forget();
        QPoint offset;
        const QPixmap source = takeSource(&offset);
        painter->save();
        if (layer) painter->setOpacity(painter->opacity() * layer->opacity());
        painter->drawPixmap(offset, source);
        painter->restore();
        return;
    }
    const QRectF bounds(layer->view()->rect());
    const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (!keptIsCurrent(*layer->view(), ratio)) keep(*layer, bounds, ratio);
    painter->save();
    painter->setOpacity(painter->opacity() * layer->opacity());
    if (layer->isTransformed()) painter->setTransform(layer->presentationTransform(bounds), true);
    present(*painter, *layer, bounds);
    painter->restore();
}

// Qt's pixmap cache shares the kept picture until the widget or a child asks to be repainted.
bool ViewLayerEffect::keptIsCurrent(const QWidget& view, double ratio) const {
    return !keptSource_.isNull() && !keptSource_.isDetached() && view.isVisible() && keptSize_ == view.size() &&
           keptRatio_ == ratio;
}

// The pictures go to the pool of a list that is shown, for the next layer drawn at their size.
void ViewLayerEffect::forget() {
    LayerPicturePool& pool = LayerPicturePool::shared();
    const QImage source = std::exchange(keptSource_, QPixmap()).toImage();
    const QImage content = std::exchange(keptContent_, QImage());
    // A layer that draws nothing of its own keeps the widget's picture as its content.
    if (content.cacheKey() != source.cacheKey()) pool.give(content);
    pool.give(source);
    keptShadow_ = {};
    countKept(0);
}

// The cache's own limit stays for everything else it holds.
void ViewLayerEffect::countKept(qint64 bytes) {
    static const qint64 ownLimitKilobytes = QPixmapCache::cacheLimit();
    static qint64 allKept = 0;
    if (bytes == keptBytes_) return;
    allKept += bytes - keptBytes_;
    keptBytes_ = bytes;
    QPixmapCache::setCacheLimit(int(ownLimitKilobytes + allKept / 1024));
}

void ViewLayerEffect::keep(const ViewLayer& layer, const QRectF& bounds, double ratio) {
    forget();
    // Qt makes the widget's picture at the painter's ratio.
    LayerPicturePool::shared().makeRoomFor(layer.view()->size() * ratio);
    QPoint offset;
    QPixmap source = takeSource(&offset);
    keptContent_ = layer.drawsAnything() ? compose(layer, bounds, source, offset) : source.toImage();
    keptShadow_ = layer.castsShadow() ? shadowOf(layer, keptContent_) : ShadowBlur::Shadow{};
    keptSize_ = layer.view()->size();
    keptRatio_ = ratio;
    // A widget that is not shown is repainted without Qt knowing: its picture is not kept.
    if (layer.view()->isVisible()) keptSource_ = std::move(source);
    else if (keptContent_.cacheKey() != source.toImage().cacheKey()) LayerPicturePool::shared().give(source.toImage());
    countKept(qint64(keptSource_.width()) * keptSource_.height() * keptSource_.depth() / 8);
}

// The shadow, the content and, while a cross-fade runs, the old content fading out over it.
void ViewLayerEffect::present(QPainter& painter, const ViewLayer& layer, const QRectF& bounds) {
    const LayerAnimation* fade = nullptr;
    for (const QString& key : layer.animationKeys()) {
        const LayerAnimation* animation = layer.animationForKey(key);
        if (animation->kind == LayerAnimation::Kind::Fade && !animation->isFinished(ViewLayer::now())) fade = animation;
    }
    if (!keptShadow_.image.isNull()) presentShadow(painter, layer, bounds, !fade);
    if (fade) {
        const double progress = fade->progress(ViewLayer::now());
        const double opacity = painter.opacity();
        painter.setOpacity(opacity * (1 - progress));
        painter.drawImage(bounds, fade->snapshot);
        painter.setOpacity(opacity * progress);
    }
    painter.drawImage(bounds.topLeft(), keptContent_);
}

// Most of a card's shadow lies under the card: where an opaque content covers it whole, it is
// not blended only to be covered (drawn whole, it gives the same pixels).
void ViewLayerEffect::presentShadow(QPainter& painter, const ViewLayer& layer, const QRectF& bounds, bool mayCover) {
    const QImage& shadow = keptShadow_.image;
    const double padding = keptShadow_.padding / keptContent_.devicePixelRatio();
    const QPointF origin = bounds.topLeft() + layer.shadowOffset() - QPointF(padding, padding);
    const std::optional<QColor> background = layer.backgroundColor();
    const bool opaque = mayCover && background && background->alpha() == 255 && painter.opacity() >= 1 &&
                        painter.transform().type() <= QTransform::TxTranslate && shadow.devicePixelRatio() == 1;
    // Inside the rounded corners by a pixel more than an arc's reach at 45 degrees.
    const int inset = int(std::ceil(layer.cornerRadius() * (1 - 1 / std::numbers::sqrt2))) + 1;
    const QRect covered =
        bounds.toAlignedRect().adjusted(inset, inset, -inset, -inset).translated(-origin.toPoint()) & shadow.rect();
    if (!opaque || covered.isEmpty() || origin != QPointF(origin.toPoint())) {
        painter.drawImage(origin, shadow);
        return;
    }
    const QRect whole = shadow.rect();
    const QRect around[] = {
        QRect(QPoint(whole.left(), whole.top()), QPoint(whole.right(), covered.top() - 1)),
        QRect(QPoint(whole.left(), covered.bottom() + 1), QPoint(whole.right(), whole.bottom())),
        QRect(QPoint(whole.left(), covered.top()), QPoint(covered.left() - 1, covered.bottom())),
        QRect(QPoint(covered.right() + 1, covered.top()), QPoint(whole.right(), covered.bottom())),
    };
    for (const QRect& part : around)
        if (part.isValid()) painter.drawImage(origin + part.topLeft(), shadow, part);
}

QImage ViewLayerEffect::compose(const ViewLayer& layer, const QRectF& bounds, const QPixmap& source, QPoint offset) {
    const double ratio = source.isNull() ? 1.0 : source.devicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(bounds.width() * ratio)), static_cast<int>(std::ceil(bounds.height() * ratio)));
    QImage canvas = blankPicture(pixels, ratio);

    const QPainterPath shape = layer.shape(bounds);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (layer.backgroundColor()) painter.fillPath(shape, *layer.backgroundColor());
    for (const GradientLayer& sublayer : layer.sublayers()) sublayer.paint(painter);
    painter.drawPixmap(offset, source);
    if (layer.masksToBounds()) {
        // The mask covers the whole canvas, so that what lies outside the shape goes too.
        QImage mask = blankPicture(canvas.size(), ratio);
        QPainter shapePainter(&mask);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.fillPath(shape, Qt::black);
        shapePainter.end();
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(QPointF(0, 0), mask);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        LayerPicturePool::shared().give(std::move(mask));
    }
    if (layer.borderWidth() > 0 && layer.borderColor()) {
        QPainterPath ring = shape;
        ring.addPath(layer.shape(bounds, layer.borderWidth()));
        ring.setFillRule(Qt::OddEvenFill);
        painter.fillPath(ring, *layer.borderColor());
    }
    return canvas;
}

// A transparent picture, in memory a layer let go of when the pool has one of the size.
QImage ViewLayerEffect::blankPicture(QSize pixels, double ratio) {
    QImage picture = LayerPicturePool::shared().take(pixels, ratio);
    if (picture.isNull()) {
        picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
    }
    picture.fill(Qt::transparent);
    return picture;
}

ShadowBlur::Shadow ViewLayerEffect::shadowOf(const ViewLayer& layer, const QImage& content) {
    QColor color = layer.shadowColor();
    color.setAlphaF(color.alphaF() * static_cast<float>(layer.shadowOpacity()));
    return ShadowCache::shared().of(content, color, layer.shadowRadius() * content.devicePixelRatio());
}

}  // namespace kuldar
