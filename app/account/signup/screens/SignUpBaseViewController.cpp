/*
 * Gives a screen a transparent background and keeps the room above its title in proportion to its
 * height, both on loading and on every resize.
 */
#include "app/account/signup/screens/SignUpBaseViewController.h"

#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

namespace {
constexpr double titleShare = 0.1;
}  // namespace

void SignUpBaseViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    ViewQuadrilateral::setBackgroundColor(this, QColor(Qt::transparent));
    placeTitle();
}

void SignUpBaseViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    placeTitle();
}

void SignUpBaseViewController::placeTitle() {
    // The spacer may not be set yet, or may be gone, when a resize arrives. The result is cut to
    // whole pixels: a height of 845 gives 84.
    if (titleSpacer_) titleSpacer_->setFixedHeight(int(height() * titleShare));
}

}  // namespace kuldar
