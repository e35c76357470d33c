/*
 * Supplies the default geometry: the layout hook asks the virtual frame method, so a subclass that
 * overrides only the frame is also placed anew when the container changes size.
 */
#include "app/platform/PresentationController.h"

#include "app/platform/ViewController.h"

namespace kuldar {

PresentationController::PresentationController(ViewController* presented, ViewController* presenting)
    : presented_(presented), presenting_(presenting) {}

void PresentationController::containerViewWillLayoutSubviews() {
    if (presented_) presented_->setGeometry(frameOfPresentedViewInContainerView());
}

QRect PresentationController::frameOfPresentedViewInContainerView() const {
    // In the container's own coordinates, as setGeometry on its child expects.
    return container_ ? container_->rect() : QRect();
}

QSize PresentationController::sizeForChildContentContainer(ViewController*, QSize parentSize) const { return parentSize; }

}  // namespace kuldar
