/*
 * Puts the drawer's settings to work during its presentation: the type and limit go to
 * DrawerGeometry for size and frame, and a tap on the backdrop runs the block or dismisses the
 * drawer.
 */
#include "app/ui/popups/presentation/DrawerPresentationController.h"

#include "app/ui/popups/presentation/DrawerGeometry.h"

namespace kuldar {

DrawerPresentationController::DrawerPresentationController(ViewController* presented, ViewController* presenting)
    : BackdropPresentationController(presented, presenting, overlayColor(), QStringLiteral("blurredView")) {}

QColor DrawerPresentationController::overlayColor() { return QColor(22, 22, 24, 184); }

void DrawerPresentationController::presentationTransitionWillBegin() {
    // Has to come before the base class call, since a backdrop can be dropped only before the
    // presentation begins.
    if (!shouldBlurBackground_) dropBackdrop();
    BackdropPresentationController::presentationTransitionWillBegin();
}

QSize DrawerPresentationController::sizeForChildContentContainer(ViewController*, QSize parentSize) const {
    return DrawerGeometry::drawerSize(drawerType_, maxDimension_, parentSize);
}

QRect DrawerPresentationController::frameOfPresentedViewInContainerView() const {
    // Without a container the size is -1 by -1, which gives an invalid rectangle at 0, 0.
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
