/*
 * Keeps a text field above the on-screen keyboard in two ways: by moving the key window's root
 * content, or by giving a scroll view a bottom inset and scrolling it. Both take their distance
 * from shiftFor, and when that has no value nothing moves.
 */
#include "app/ui/kit/controller/ViewControllerKeyboard.h"

#include "app/platform/NotificationCenter.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/kit/views/ScrollView.h"

namespace kuldar {

namespace {

// The shift for `field` in the key window, measured as if the content had not moved.
std::optional<double> shiftFor(QWidget* field, const Notification& notification) {
    if (!field) return std::nullopt;
    const std::optional<QRectF> keyboard = KeyboardShift::keyboardEndFrame(notification.userInfo);
    Window* window = Macros::keyWindow();
    // QWidget::mapTo needs the target to be an ancestor of the widget, so a field in another
    // window must be turned away before the mapping below.
    if (!keyboard || !window || !window->isAncestorOf(field)) return std::nullopt;
    double fieldBottom = field->mapTo(window, QPointF(0, field->height())).y();
    ViewController* content = window->rootViewController();
    // Takes out a move made earlier: with the content at y = -100, a field bottom seen at 500
    // counts as 600. Otherwise a second notice would measure the field too high.
    if (content && content->isAncestorOf(field)) fieldBottom -= content->y();
    return KeyboardShift::shift(fieldBottom, field->height(), window->height(), keyboard->height());
}

void moveContent(int y) {
    Window* window = Macros::keyWindow();
    ViewController* content = window ? window->rootViewController() : nullptr;
    if (content) content->move(content->x(), y);
}

}  // namespace

void moveTopViewUpToShowTextFieldWhenKeyboardPresented(ViewController&, QWidget* field, const Notification& notification) {
    // Up is negative y, in whole pixels: a shift of 80.6 puts the content at -81. The position is
    // absolute, so repeated notices do not add up.
    if (const std::optional<double> shift = shiftFor(field, notification)) moveContent(-int(std::lround(*shift)));
}

void resetTopViewForKeyboardDismissed(ViewController&) { moveContent(0); }

void addContentInsetToShowTextFieldWhenKeyboardPresented(ViewController&, QWidget* field, const Notification& notification,
                                                         ScrollView& scrollView) {
    const std::optional<double> shift = shiftFor(field, notification);
    if (!shift) return;
    // One amount serves as both room and distance: a shift of 80 at an offset of 20 gives a bottom
    // inset of 80 and an offset of 100.
    scrollView.setContentInset({0, 0, *shift, 0});
    const QPointF offset = scrollView.contentOffset();
    scrollView.setContentOffset({offset.x(), offset.y() + *shift}, true);
}

void removeContenInsetWhenKeyboardDissmissedFor(ViewController&, ScrollView& scrollView) { scrollView.setContentInset({}); }

}  // namespace kuldar
