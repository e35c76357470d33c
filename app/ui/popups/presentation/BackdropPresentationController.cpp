/*
 * Puts a coloured backdrop behind a presented screen and dismisses the screen when the backdrop is
 * tapped. The backdrop fades with the transitions and is removed after a completed dismissal or a
 * presentation that did not complete. Once it is gone the pointer is null, which the later steps
 * check.
 */
#include "app/ui/popups/presentation/BackdropPresentationController.h"

namespace kuldar {

BackdropPresentationController::BackdropPresentationController(ViewController* presented, ViewController* presenting,
                                                               const QColor& color, const QString& name)
    : PresentationController(presented, presenting), backdrop_(new BackdropView(color)) {
    backdrop_->setObjectName(name);
    connect(backdrop_, &BackdropView::tapped, this, [this] { dismiss(); });
}

// Until it is laid into a container the backdrop belongs to this controller.
BackdropPresentationController::~BackdropPresentationController() {
    // A backdrop with a parent is deleted by that parent; deleting it here too would interfere
    // with the container that holds it.
    if (backdrop_ && !backdrop_->parent()) delete backdrop_;
}

bool BackdropPresentationController::clickOutside() {
    // The result tells the caller whether the click was used: false when there is no backdrop or a
    // tap would do nothing.
    if (!backdrop_ || !tapDoesSomething()) return false;
    dismiss();
    return true;
}

// Deletes the backdrop at once, without a fade; the transition steps then skip it.
void BackdropPresentationController::dropBackdrop() { delete std::exchange(backdrop_, nullptr); }

void BackdropPresentationController::presentationTransitionWillBegin() {
    if (backdrop_) backdrop_->appearIn(containerView(), presentedViewController(), isAnimated(), transitionDuration());
}

void BackdropPresentationController::presentationTransitionDidEnd(bool completed) {
    if (!completed) removeBackdrop();
}

void BackdropPresentationController::dismissalTransitionWillBegin() {
    if (backdrop_) backdrop_->fadeTo(0, isAnimated(), transitionDuration());
}

void BackdropPresentationController::dismissalTransitionDidEnd(bool completed) {
    if (completed) removeBackdrop();
}

void BackdropPresentationController::containerViewWillLayoutSubviews() {
    if (backdrop_ && containerView()) backdrop_->setGeometry(containerView()->rect());
    PresentationController::containerViewWillLayoutSubviews();
}

void BackdropPresentationController::removeBackdrop() {
    // The member is cleared before remove() runs, so a second call finds nothing to remove.
    if (backdrop_) std::exchange(backdrop_, nullptr)->remove();
}

}  // namespace kuldar
