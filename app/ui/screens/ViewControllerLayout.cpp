/*
 * Shifts a screen up when an on-screen keyboard would cover the focused view, and puts it back
 * afterwards. Both directions work from the resting centre the caller passes in, so nothing is
 * remembered between calls and the caller must keep that value.
 */
#include "app/ui/screens/ViewControllerLayout.h"

#include "app/platform/NotificationCenter.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/TitleBar.h"
#include "app/ui/kit/controller/KeyboardShift.h"

#include <cmath>

namespace kuldar {

namespace {
void moveCenterY(ViewController& screen, double centerY) {
    // move() takes the top edge: centre 400 and height 600 give top 100.
    screen.move(screen.x(), int(std::lround(centerY - screen.height() / 2.0)));
}
}  // namespace

double keyboardOverlap(double viewBottom, double windowBottom, double keyboardHeight) {
    // With the view's bottom at 700, a window 800 high and a keyboard of 300, the keyboard's top
    // is 500 and the result is 210.
    return viewBottom - (windowBottom - keyboardHeight) + 10;
}

void showKeyboardWithCenterY(ViewController& screen, double restingCenterY, QWidget* view, const Notification& notification) {
    const std::optional<QRectF> keyboard = KeyboardShift::keyboardEndFrame(notification.userInfo);
    Window* window = Macros::keyWindow();
    if (!keyboard || !window || !view || !view->hasFocus() || !screen.isAncestorOf(view)) return;
    QWidget* container = screen.parentWidget();
    // Measured from rest, not from the current position, so repeated notices do not add up their
    // shifts.
    const double restingTop = restingCenterY - screen.height() / 2.0;
    const double screenTopInWindow =
        container && container != window ? container->mapTo(window, QPointF(0, restingTop)).y() : restingTop;
    const double viewBottom = view->mapTo(&screen, QPointF(0, view->height())).y() + screenTopInWindow;
    const double overlap = keyboardOverlap(viewBottom, window->height(), keyboard->height());
    if (overlap > 0) moveCenterY(screen, restingCenterY - overlap);
}

void hideKeyboardWithCenterY(ViewController& screen, double restingCenterY) { moveCenterY(screen, restingCenterY); }

void showOrHideTitlebar(ViewController&, bool show) {
    if (TitleBar* titlebar = Macros::titlebar()) titlebar->setTitleVisible(show);
}

}  // namespace kuldar
