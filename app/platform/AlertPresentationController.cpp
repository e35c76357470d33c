/*
 * Places an alert or action sheet in its container and dims what lies around it, or leaves the
 * work to the popover base class when it is anchored. For the other two placements the start of
 * the transition installs an event filter on the container and lays a dimming view over it. Each
 * layout pass then fits the dimming to the container again, and presses that reach the container
 * are handed to the alert.
 */
#include "app/platform/AlertPresentationController.h"

#include "app/platform/UIAlertController.h"

#include <QEvent>

namespace kuldar {

AlertPresentationController::AlertPresentationController(UIAlertController* presented, ViewController* presenting,
                                                         Placement placement)
    : PopoverPresentationController(presented, presenting), placement_(placement) {}

void AlertPresentationController::presentationTransitionWillBegin() {
    if (placement_ == Placement::Anchored) {
        PopoverPresentationController::presentationTransitionWillBegin();
        return;
    }
    containerView()->installEventFilter(this);
    auto* dimming = new QWidget(containerView());
    dimming->setObjectName(QStringLiteral("alertDimmingView"));
    // Presses pass through the dimming to the container, where the event filter sees them;
    // otherwise the dimming would be their target.
    dimming->setAttribute(Qt::WA_TransparentForMouseEvents);
    dimming->setAutoFillBackground(true);
    // The alpha is out of 255: 51 is 20 percent black for an alert, 102 is 40 percent for a bottom
    // sheet.
    dimming->setPalette(QPalette(QColor(0, 0, 0, placement_ == Placement::Centred ? 51 : 102)));
    dimming->setGeometry(containerView()->rect());
    dimming->show();
    dimming_ = dimming;
}

void AlertPresentationController::containerViewWillLayoutSubviews() {
    PopoverPresentationController::containerViewWillLayoutSubviews();
    // The dimming is null for an anchored sheet and before the transition begins.
    if (dimming_) dimming_->setGeometry(containerView()->rect());
}

QRect AlertPresentationController::frameOfPresentedViewInContainerView() const {
    if (placement_ == Placement::Anchored) return PopoverPresentationController::frameOfPresentedViewInContainerView();
    const QWidget* container = containerView();
    const ViewController* presented = presentedViewController();
    if (!container || !presented) return {};
    const QSize size = presented->preferredContentSize();
    const QRect area = container->rect();
    // A 270 by 150 alert in an 800 by 600 container stands at x = 530 / 2 = 265 and y = 450 / 2 =
    // 225.
    if (placement_ == Placement::Centred)
        return QRect((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(), size.height());
    const int margin = UIAlertController::sheetMargin;
    return QRect((area.width() - size.width()) / 2, area.height() - margin - size.height(), size.width(), size.height());
}

bool AlertPresentationController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == containerView() && event->type() == QEvent::MouseButtonPress) {
        if (auto* alert = qobject_cast<UIAlertController*>(presentedViewController())) alert->outsideClicked();
        // The press is consumed even when the presented controller is not an alert or is gone, so
        // it goes no further.
        return true;
    }
    return PopoverPresentationController::eventFilter(watched, event);
}

}  // namespace kuldar
