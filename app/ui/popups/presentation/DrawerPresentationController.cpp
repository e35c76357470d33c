#include "app/ui/popups/presentation/DrawerPresentationController.h"

#include "app/ui/popups/presentation/BackdropView.h"
#include "app/ui/popups/presentation/DrawerGeometry.h"

namespace kuldar {

DrawerPresentationController::DrawerPresentationController(ViewController* presented, ViewController* presenting)
    : PresentationController(presented, presenting), blurredView_(new BackdropView(overlayColor())) {
    blurredView_->setObjectName(QStringLiteral("blurredView"));
    connect(blurredView_, &BackdropView::tapped, this, &DrawerPresentationController::dismiss);
}

DrawerPresentationController::~DrawerPresentationController() {
    if (blurredView_ && !blurredView_->parent()) delete blurredView_;
}

QColor DrawerPresentationController::overlayColor() { return QColor(22, 22, 24, 184); }

void DrawerPresentationController::presentationTransitionWillBegin() {
    if (!blurredView_) return;
    if (!shouldBlurBackground_) {
        delete std::exchange(blurredView_, nullptr);
        return;
    }
    blurredView_->appearIn(containerView(), presentedViewController(), isAnimated(), transitionDuration());
}

void DrawerPresentationController::presentationTransitionDidEnd(bool completed) {
    if (!completed && blurredView_) std::exchange(blurredView_, nullptr)->remove();
}

void DrawerPresentationController::dismissalTransitionWillBegin() {
    if (blurredView_) blurredView_->fadeTo(0, isAnimated(), transitionDuration());
}

void DrawerPresentationController::dismissalTransitionDidEnd(bool completed) {
    if (completed && blurredView_) std::exchange(blurredView_, nullptr)->remove();
}

void DrawerPresentationController::containerViewWillLayoutSubviews() {
    if (blurredView_ && containerView()) blurredView_->setGeometry(containerView()->rect());
    PresentationController::containerViewWillLayoutSubviews();
}

QSize DrawerPresentationController::sizeForChildContentContainer(ViewController*, QSize parentSize) const {
    return DrawerGeometry::drawerSize(drawerType_, maxDimension_, parentSize);
}

QRect DrawerPresentationController::frameOfPresentedViewInContainerView() const {
    return DrawerGeometry::drawerFrame(drawerType_, maxDimension_, containerView() ? containerView()->size() : QSize());
}

void DrawerPresentationController::dismiss() {
    if (dismissBlock_) {
        dismissBlock_();
        return;
    }
    if (ViewController* presented = presentedViewController()) presented->dismiss(true);
}

}  // namespace kuldar
