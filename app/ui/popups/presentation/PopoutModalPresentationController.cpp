#include "app/ui/popups/presentation/PopoutModalPresentationController.h"

#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/popups/presentation/BackdropView.h"
#include "app/ui/popups/presentation/PopoutGeometry.h"

namespace kuldar {

PopoutModalPresentationController::PopoutModalPresentationController(ViewController* presented, ViewController* presenting)
    : PresentationController(presented, presenting), dimmingView_(new BackdropView(dimmingColor())) {
    dimmingView_->setObjectName(QStringLiteral("dimmingView"));
    connect(dimmingView_, &BackdropView::tapped, this, &PopoutModalPresentationController::dismiss);
}

// Until it is laid into a container the dimming belongs to this controller.
PopoutModalPresentationController::~PopoutModalPresentationController() {
    if (dimmingView_ && !dimmingView_->parent()) delete dimmingView_;
}

void PopoutModalPresentationController::presentationTransitionWillBegin() {
    if (!dimmingView_) return;
    dimmingView_->appearIn(containerView(), presentedViewController(), isAnimated(), transitionDuration());
}

QColor PopoutModalPresentationController::dimmingColor() {
    QColor black(Qt::black);
    black.setAlphaF(0.8f);
    return black;
}

void PopoutModalPresentationController::presentationTransitionDidEnd(bool completed) {
    if (!completed && dimmingView_) std::exchange(dimmingView_, nullptr)->remove();
}

void PopoutModalPresentationController::dismissalTransitionWillBegin() {
    if (dimmingView_) dimmingView_->fadeTo(0, isAnimated(), transitionDuration());
}

void PopoutModalPresentationController::dismissalTransitionDidEnd(bool completed) {
    if (completed && dimmingView_) std::exchange(dimmingView_, nullptr)->remove();
}

void PopoutModalPresentationController::containerViewWillLayoutSubviews() {
    if (dimmingView_ && containerView()) dimmingView_->setGeometry(containerView()->rect());
    PresentationController::containerViewWillLayoutSubviews();
}

QSize PopoutModalPresentationController::sizeForChildContentContainer(ViewController* child, QSize) const {
    return PopoutGeometry::cardSize(options_.targetSize, child ? child->preferredContentSize() : QSize());
}

QRect PopoutModalPresentationController::frameOfPresentedViewInContainerView() const {
    const QSize container = containerView() ? containerView()->size() : QSize();
    const QSize card = sizeForChildContentContainer(presentedViewController(), container);
    return PopoutGeometry::cardFrame(container, card, options_.targetCenter);
}

void PopoutModalPresentationController::dismiss() {
    if (ProgressHud::isVisible() || options_.ignoreTapToDismiss) return;
    if (options_.dismissBlock) {
        options_.dismissBlock();
        return;
    }
    if (ViewController* presented = presentedViewController()) presented->dismiss(true);
}

}  // namespace kuldar
