/*
 * Draws a ring of spokes whose brightest one moves round, with each step setting the timer for the
 * next. Starting arms the timer, stopping cancels it, and painting only reads the leading spoke,
 * which keeps its place over a stop.
 */
#include "app/ui/kit/views/ActivityIndicatorView.h"

#include <QPainter>

#include <chrono>
#include <cmath>
#include <numbers>

namespace kuldar {

namespace {
// One turn a second.
constexpr auto stepInterval = std::chrono::milliseconds(1000 / ActivityIndicatorView::spokeCount);
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setVisible(false);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    if (hidesWhenStopped_) setVisible(true);
    // A second start while a step is pending keeps the running rhythm; without a main queue the
    // spokes stand still.
    if (!timer_.isWaiting() && MainQueue::isInstalled()) timer_.start(stepInterval, [this] { step(); });
    update();
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    timer_.stop();
    if (hidesWhenStopped_) setVisible(false);
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (hides && !animating_) setVisible(false);
}

void ActivityIndicatorView::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ActivityIndicatorView::step() {
    leadingSpoke_ = (leadingSpoke_ + 1) % spokeCount;
    update();
    timer_.start(stepInterval, [this] { step(); });
}

QSize ActivityIndicatorView::sizeHint() const {
    const int side = static_cast<int>(diameter);
    return {side, side};
}

void ActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    const double outer = diameter / 2;
    QPen pen(color_, 2.0, Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokeCount; ++i) {
        // The leading spoke is full colour; those behind it fade.
        const int behind = (leadingSpoke_ - i + spokeCount) % spokeCount;
        QColor shade = color_;
        // Alpha falls evenly from full at the leading spoke to a quarter at the last: three behind
        // gives 1 - 0.75 * 3 / 11, about 0.8.
        shade.setAlphaF(color_.alphaF() * static_cast<float>(1.0 - 0.75 * behind / (spokeCount - 1)));
        pen.setColor(shade);
        painter.setPen(pen);
        // The quarter turn back puts spoke 0 at the top, and as y grows downwards the spokes then
        // run clockwise.
        const double angle = 2 * std::numbers::pi * i / spokeCount - std::numbers::pi / 2;
        painter.drawLine(QPointF(std::cos(angle), std::sin(angle)) * outer * 0.5, QPointF(std::cos(angle), std::sin(angle)) * (outer - 1));
    }
}

}  // namespace kuldar
