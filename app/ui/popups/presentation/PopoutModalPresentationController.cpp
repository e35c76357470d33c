/*
 * Decides how large a pop-out card is, where it rests and what a tap beside it does, on top of the
 * backdrop its base class is given in the constructor. The frame is computed from the options and
 * the container's current size each time it is asked for, so options set later count from the next
 * request.
 */
#include "app/ui/popups/presentation/PopoutModalPresentationController.h"

#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/popups/presentation/PopoutGeometry.h"

namespace kuldar {

PopoutModalPresentationController::PopoutModalPresentationController(ViewController* presented, ViewController* presenting)
    : BackdropPresentationController(presented, presenting, dimmingColor(), QStringLiteral("dimmingView")) {}

QColor PopoutModalPresentationController::dimmingColor() {
    QColor black(Qt::black);
    black.setAlphaF(0.8f);
    return black;
}

// The parent's size plays no part: a card is not shrunk to fit its container.
QSize PopoutModalPresentationController::sizeForChildContentContainer(ViewController* child, QSize) const {
    return PopoutGeometry::cardSize(options_.targetSize, child ? child->preferredContentSize() : QSize());
}

QRect PopoutModalPresentationController::frameOfPresentedViewInContainerView() const {
    const QSize container = containerView() ? containerView()->size() : QSize();
    const QSize card = sizeForChildContentContainer(presentedViewController(), container);
    return PopoutGeometry::cardFrame(container, card, options_.targetCenter);
}

bool PopoutModalPresentationController::tapDoesSomething() const {
    return !ProgressHud::isVisible() && !options_.ignoreTapToDismiss;
}

void PopoutModalPresentationController::dismiss() {
    // Checked here as well, so that a direct call obeys the same rule as a tap.
    if (!tapDoesSomething()) return;
    // The block takes over completely: if the card is to go, the block has to dismiss it.
    if (options_.dismissBlock) {
        options_.dismissBlock();
        return;
    }
    if (ViewController* presented = presentedViewController()) presented->dismiss(true);
}

}  // namespace kuldar
