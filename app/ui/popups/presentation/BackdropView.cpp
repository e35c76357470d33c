/*
 * Paints one colour over a container at a changing opacity and reports taps on it. appearIn()
 * starts the view at alpha 0 and leaves the rest to fadeTo(), whose animation drives the alpha
 * property, so setAlpha() repaints at each step. The current fade is held in fade_, so that a new
 * fade or the destructor can end it.
 */
#include "app/ui/popups/presentation/BackdropView.h"

#include "app/platform/Animator.h"

#include <QMouseEvent>
#include <QPainter>

namespace kuldar {

BackdropView::BackdropView(QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void BackdropView::setAlpha(double alpha) {
    alpha_ = alpha;
    update();
}

void BackdropView::fadeTo(double alpha, bool animated, double duration) {
    // Emptied before finish(), so whatever the ending sets off finds no fade here.
    if (auto running = std::exchange(fade_, nullptr)) running->finish();
    if (!animated) {
        setAlpha(alpha);
        return;
    }
    fade_ = Animator::animate({duration, 0, AnimationCurve::EaseInOut}, {{this, "alpha", alpha}});
}

void BackdropView::appearIn(QWidget* container, QWidget* presented, bool animated, double duration) {
    setParent(container);
    setGeometry(container->rect());
    setAlpha(0);
    show();
    // setParent() puts the view on top of its siblings, so the screen must be raised above it
    // again.
    if (presented) presented->raise();
    fadeTo(1, animated, duration);
}

// A fade still running ends with the view: stopped after it, it would have no target.
BackdropView::~BackdropView() {
    if (auto running = std::exchange(fade_, nullptr)) running->finish();
}

void BackdropView::remove() {
    hide();
    deleteLater();
}

void BackdropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(std::clamp(alpha_, 0.0, 1.0));
    painter.fillRect(rect(), color_);
}

void BackdropView::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void BackdropView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A press dragged off the backdrop is no tap, and pressed_ is cleared either way.
    if (!std::exchange(pressed_, false) || !rect().contains(event->position().toPoint())) return;
    emit tapped();
}

}  // namespace kuldar
