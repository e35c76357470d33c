/*
 * Dims a window and paints an indicator with status text over it, holding back the window's input
 * while shown. The setters store state and request a repaint; paintEvent() works out colours,
 * layout and indicator afresh from that state. cover() and uncover() belong together: the first
 * remembers the focused widget and installs an application-wide event filter, the second undoes
 * both. The animation feeds the painting through spinAngle_, and updateSpinner() must run after
 * the display kind or the visibility changes, since it tests both.
 */
#include "app/ui/kit/hud/ProgressHudView.h"

#include "app/platform/Animator.h"
#include "app/ui/kit/hud/HudLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kuldar {

ProgressHudView::ProgressHudView(QWidget* window) : QWidget(window), spinner_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("progressHud"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // One clockwise turn a second, repeated until stopped; 0 and 360 are the same angle, so the
    // wrap does not show.
    spinner_->setStartValue(0.0);
    spinner_->setEndValue(360.0);
    spinner_->setDuration(1000);
    spinner_->setLoopCount(-1);
    connect(spinner_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
        spinAngle_ = angle.toDouble();
        update();
    });
    hide();
}

ProgressHudView::~ProgressHudView() { qApp->removeEventFilter(this); }

void ProgressHudView::setAppearance(const HudAppearance& appearance) {
    appearance_ = appearance;
    update();
}

void ProgressHudView::setDisplay(HudDisplay display, float progress, const QString& status) {
    display_ = display;
    // NaN is caught first because its comparisons are all false and std::clamp would let it
    // through; 1.7 becomes 1 and -0.2 becomes 0.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    status_ = status;
    updateSpinner();
    update();
}

void ProgressHudView::setStatus(const QString& status) {
    status_ = status;
    update();
}

void ProgressHudView::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void ProgressHudView::cover() {
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // The window's focus widget, which it keeps also while another window is active.
    QWidget* focused = window()->focusWidget();
    // On a second cover() the overlay itself may hold the focus; the widget remembered by the
    // first call is then kept.
    if (focused != this) previousFocus_ = focused;
    setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
    // Comes after show(), because updateSpinner() starts nothing while the view is hidden.
    updateSpinner();
}

void ProgressHudView::uncover() {
    qApp->removeEventFilter(this);
    spinner_->stop();
    hide();
    // The pointer is null if that widget was destroyed while covered, and the focus is then not
    // handed back.
    if (previousFocus_) previousFocus_->setFocus(Qt::OtherFocusReason);
    previousFocus_.clear();
}

// The spinner only turns for a person watching; with animations finished at once (tests) it
// stands still, so pictures of it are alike.
void ProgressHudView::updateSpinner() {
    const bool turns = display_ == HudDisplay::Indefinite && isVisible() && Animator::mode() == Animator::Mode::Real;
    // A spinner already turning is left alone, so repeated setDisplay() calls do not throw it back
    // to its start angle.
    if (turns && spinner_->state() != QAbstractAnimation::Running) spinner_->start();
    if (!turns) spinner_->stop();
}

void ProgressHudView::paintEvent(QPaintEvent*) {
    const HudColors colors = HudColors::of(appearance_);
    const HudLayout layout = HudLayout::compute(size(), status_, appearance_.font);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    painter.fillRect(rect(), colors.mask);
    QPainterPath box;
    box.addRoundedRect(QRectF(layout.box), HudLayout::cornerRadius, HudLayout::cornerRadius);
    painter.fillPath(box, colors.box);
    paintIndicator(painter, layout.indicator, colors.foreground);
    if (!layout.text.isEmpty()) {
        painter.setFont(appearance_.font);
        painter.setPen(colors.foreground);
        painter.drawText(layout.text, Qt::AlignHCenter | Qt::TextWordWrap, status_);
    }
}

void ProgressHudView::paintIndicator(QPainter& painter, const QRect& area, const QColor& color) const {
    // The 3.5 wide pen reaches 1.75 to each side of its path, so an inset of 3 keeps the ring's
    // stroke inside the area.
    const QRectF ring = QRectF(area).adjusted(3, 3, -3, -3);
    QPen pen(color, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (display_) {
    case HudDisplay::Indefinite:
        painter.setPen(pen);
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        // Subtracting the angle makes the arc turn clockwise: at 0 it starts at the top, at 90 on
        // the right. The span of -270 leaves a quarter open.
        painter.drawArc(ring, static_cast<int>((90 - spinAngle_) * 16), -270 * 16);
        break;
    case HudDisplay::Progress: {
        QColor track = color;
        track.setAlphaF(0.2f);
        painter.setPen(QPen(track, 3.5));
        painter.drawEllipse(ring);
        painter.setPen(pen);
        // Runs clockwise from the top: progress 0.25 gives a span of -1440, which is 90 degrees
        // and ends at three o'clock.
        painter.drawArc(ring, 90 * 16, static_cast<int>(-360 * 16 * progress_));
        break;
    }
    case HudDisplay::Success: {
        painter.setPen(pen);
        const QRectF r = ring;
        painter.drawPolyline(QPolygonF({QPointF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.52),
                                        QPointF(r.left() + r.width() * 0.40, r.top() + r.height() * 0.80),
                                        QPointF(r.left() + r.width() * 0.90, r.top() + r.height() * 0.22)}));
        break;
    }
    case HudDisplay::Error: {
        painter.setPen(pen);
        const QRectF r = ring.adjusted(4, 4, -4, -4);
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
        break;
    }
    }
}

void ProgressHudView::mousePressEvent(QMouseEvent* event) {
    // An ignored mouse event would travel on to the parent, the very window being covered.
    event->accept();
    emit touched();
}

void ProgressHudView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ProgressHudView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ProgressHudView::wheelEvent(QWheelEvent* event) { event->accept(); }

// Keys and wheels meant for any other widget of the covered window go nowhere; mouse clicks
// already land on the overlay, which lies on top.
bool ProgressHudView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel: {
        // The filter sees the whole application's events. Non-widget objects, other windows and
        // the overlay itself pass; a key the overlay ignores is offered to its parent next and
        // stops here.
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget != this && widget->window() == window();
    }
    default: return false;
    }
}

}  // namespace kuldar
