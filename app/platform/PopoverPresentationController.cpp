/*
 * Shows a presented screen as a card beside its anchor. When the transition begins, a backdrop for
 * the shadow goes into the container, and this object starts filtering the container's events. The
 * frame is worked out in container coordinates, and the base class applies it again at each
 * container layout. A press that reaches the container dismisses the card.
 */
#include "app/platform/PopoverPresentationController.h"

#include "app/platform/ViewController.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kuldar {

namespace {
// Draws the card's edge and a soft shadow around the presented screen, which fills the card.
class PopoverBackdrop : public QWidget {
public:
    PopoverBackdrop(QWidget* container, QWidget* card) : QWidget(container), card_(card) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!card_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect card = card_->geometry();
        // The six faint rectangles overlap most next to the card, so the shadow fades outwards;
        // the shift of 2 drops it slightly.
        for (int spread = 6; spread > 0; --spread)
            painter.fillRect(card.adjusted(-spread, -spread + 2, spread, spread + 2), QColor(0, 0, 0, 6));
        painter.setPen(QColor(0, 0, 0, 60));
        // Half a pixel outwards puts the line just outside the card, where the presented screen
        // does not cover it.
        painter.drawRect(QRectF(card).adjusted(-0.5, -0.5, 0.5, 0.5));
    }

private:
    QPointer<QWidget> card_;
};
}  // namespace

void PopoverPresentationController::presentationTransitionWillBegin() {
    containerView()->installEventFilter(this);
    presentedViewController()->setAutoFillBackground(true);
    auto* backdrop = new PopoverBackdrop(containerView(), presentedViewController());
    // Presses must pass through to the container, since the event filter watches that and not the
    // backdrop.
    backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    backdrop->setGeometry(containerView()->rect());
    backdrop->show();
    backdrop_ = backdrop;
}

void PopoverPresentationController::containerViewWillLayoutSubviews() {
    PresentationController::containerViewWillLayoutSubviews();
    if (backdrop_) backdrop_->setGeometry(containerView()->rect());
}

QRect PopoverPresentationController::frameOfPresentedViewInContainerView() const {
    QWidget* container = containerView();
    ViewController* presented = presentedViewController();
    if (!container || !presented) return {};
    QSize size = presented->preferredContentSize();
    if (size.isEmpty()) size = presented->sizeHint().expandedTo(QSize(1, 1));
    // Without a source widget the card hangs from the container's centre.
    QRect anchor(container->rect().center(), QSize(0, 0));
    if (QWidget* source = presented->popoverSourceView()) {
        const QRect inSource = presented->popoverSourceRect().isNull() ? source->rect() : presented->popoverSourceRect();
        anchor = QRect(source->mapTo(container->window(), inSource.topLeft()), inSource.size());
        // The source need not be inside the container, so both are mapped to the window and the
        // container's offset is taken off.
        anchor.translate(-container->mapTo(container->window(), QPoint(0, 0)));
    }
    // With a 400x600 container, a 200x150 card and an anchor at (100, 500) sized 40x20, the card
    // starts at (20, 528). Its bottom, 677, passes 592, and 342 is free above, so it moves up to
    // top 342.
    QRect frame(QPoint(anchor.x() + anchor.width() / 2 - size.width() / 2, anchor.bottom() + 1 + margin), size);
    if (frame.bottom() > container->height() - margin && anchor.top() - margin - size.height() >= margin)
        frame.moveBottom(anchor.top() - 1 - margin);
    const QRect allowed = container->rect().adjusted(margin, margin, -margin, -margin);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a card too large for the container sticks to the left and top margins.
    frame.moveLeft(std::clamp(frame.left(), allowed.left(), std::max(allowed.left(), allowed.right() - size.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), allowed.top(), std::max(allowed.top(), allowed.bottom() - size.height() + 1)));
    return frame;
}

bool PopoverPresentationController::clickOutside() {
    if (ViewController* presented = presentedViewController()) presented->dismiss(true);
    return true;
}

bool PopoverPresentationController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == containerView() && event->type() == QEvent::MouseButtonPress) return clickOutside();
    return PresentationController::eventFilter(watched, event);
}

}  // namespace kuldar
