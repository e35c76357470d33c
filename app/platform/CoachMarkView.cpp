/*
 * Covers a window with a darkening that has a hole over one target view, and keeps that hole in
 * place as the target moves. Event filters on the target and its ancestors feed one path: an event
 * marks the cached image stale, asks for a repaint and emits the region signal, and the next paint
 * rebuilds the image. Set up the target before presenting, since its window becomes the parent.
 * Dismissal is one-way: afterwards presenting does nothing, and the widget deletes itself once
 * faded.
 */
#include "app/platform/CoachMarkView.h"

#include "app/platform/Animator.h"
#include "app/platform/Window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace kuldar {

// Starts hidden, so nothing appears until it is presented, and without a system background, so the
// cut-out shows the views beneath.
CoachMarkView::CoachMarkView(QString title, QString message, std::optional<QString> key, DismissHandler dismissHandler)
    : title_(std::move(title)), message_(std::move(message)), key_(std::move(key)), dismissHandler_(std::move(dismissHandler)) {
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

CoachMarkView::~CoachMarkView() = default;

// Alpha 179 of 255 leaves about 30 percent of the window's brightness.
QColor CoachMarkView::dimmingColor() { return QColor(0, 0, 0, 179); }

void CoachMarkView::setHighlighter(std::shared_ptr<CoachMarkHighlighter> highlighter) {
    highlighter_ = std::move(highlighter);
    composedValid_ = false;
    update();
}

void CoachMarkView::setupForView(QWidget* target, QPointF offset, double margin) {
    target_ = target;
    offset_ = offset;
    margin_ = margin;
    watchTarget();
    composedValid_ = false;
    update();
    emit regionChanged();
}

// The target moves with any of its ancestors, so each of them is watched up to its window.
void CoachMarkView::watchTarget() {
    // Old filters go first, or a former ancestor would still trigger repaints; the guarded
    // pointers are null for widgets deleted meanwhile.
    for (const QPointer<QWidget>& widget : std::as_const(watched_))
        if (widget) widget->removeEventFilter(this);
    watched_.clear();
    for (QWidget* widget = target_; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.append(widget);
    }
}

QRectF CoachMarkView::region() const {
    if (!target_) return {};
    // Goes through global coordinates because the target is usually not a child of this view. A
    // 100 by 40 target at (20, 30) with no offset and margin 8 gives (12, 22), 116 by 56.
    const QPoint origin = mapFromGlobal(target_->mapToGlobal(QPoint(0, 0)));
    const QRectF frame(QPointF(origin) + offset_, QSizeF(target_->size()));
    return frame.adjusted(-margin_, -margin_, margin_, margin_);
}

void CoachMarkView::present() {
    if (dismissed_) return;
    QWidget* host = target_ ? target_->window() : nullptr;
    if (!host) host = Window::keyWindow();
    if (!host) return;
    if (parentWidget() != host) {
        setParent(host);
        // Needed even when the window is already watched as an ancestor: without a target nothing
        // else reports its resizes. Qt keeps a filter installed twice only once.
        host->installEventFilter(this);
    }
    setGeometry(host->rect());
    raise();
    show();
}

void CoachMarkView::dismiss() {
    if (dismissed_) return;
    // Set before the handler runs, so a nested dismissal returns at once instead of starting a
    // second fade.
    dismissed_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Taken out first: the handler may tell this coach mark to dismiss again.
    if (DismissHandler handler = std::exchange(dismissHandler_, {})) handler();
    AnimationOptions options;
    options.duration = fadeOutDuration;
    options.curve = AnimationCurve::EaseOut;
    fadeOut_ = Animator::animate(options, {{this, "opacity", 0.0}}, [self = QPointer<CoachMarkView>(this)] {
        if (!self) return;
        self->hide();
        self->deleteLater();
    });
}

void CoachMarkView::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

bool CoachMarkView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        // Only the parent's own resize changes the cover's size; a resize of another watched
        // widget just moves the region.
        if (watched == parentWidget()) setGeometry(parentWidget()->rect());
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::ParentChange:
        // A new parent means a different chain of ancestors, so the filters are laid again.
        if (event->type() == QEvent::ParentChange && watched != parentWidget()) watchTarget();
        composedValid_ = false;
        update();
        emit regionChanged();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

const QImage& CoachMarkView::composed() {
    const double ratio = devicePixelRatioF();
    const QRectF area = region();
    // Comparing size and region as well catches changes that never cleared the flag, such as a new
    // pixel ratio.
    if (composedValid_ && composed_.size() == size() * ratio && composedRegion_ == area) return composed_;
    composed_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // At ratio 2 a 400 by 300 view gets 800 by 600 pixels, yet painting below still uses view
    // coordinates.
    composed_.setDevicePixelRatio(ratio);
    composed_.fill(dimmingColor());
    composedRegion_ = area;
    composedValid_ = true;
    if (area.isEmpty()) return composed_;
    QPainter painter(&composed_);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<QImage> layer = highlighter_ ? highlighter_->layerForRegion(area) : std::nullopt;
    if (highlighter_ && !layer) {
        highlighter_->draw(painter, area);
        return composed_;
    }
    // Clear mode erases to transparent whatever the brush, so the black is never seen. Normal mode
    // must return before the layer is drawn.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(area, Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (layer) {
        // A 200 by 100 pixel layer at ratio 2 covers 100 by 50 points.
        const QSizeF layerSize = QSizeF(layer->size()) / layer->devicePixelRatio();
        painter.drawImage(QRectF(area.center() - QPointF(layerSize.width() / 2, layerSize.height() / 2), layerSize), *layer);
    }
    return composed_;
}

void CoachMarkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Opacity applies to the finished image, so a fade never recomposes it.
    painter.setOpacity(opacity_);
    painter.drawImage(QPointF(0, 0), composed());
}

// Clicks on the coach mark itself end here and do nothing.
void CoachMarkView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CoachMarkView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void CoachMarkView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void CoachMarkView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace kuldar
