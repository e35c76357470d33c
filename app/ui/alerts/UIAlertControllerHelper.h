#pragma once

#include <QRect>

class QObject;
class QWidget;

namespace kuldar {

class UIAlertController;
class ViewController;

// Presenting the system's own alert and action sheet (UIAlertController), anchored where the
// tablet idiom wants a popover. Main thread only.

// Presents it from `controller`, without completion.
void showFromViewController(UIAlertController& alert, ViewController& controller, bool animated);
// Anchors it at `rect` of `view`, then presents it.
void showFromViewController(UIAlertController& alert, ViewController& controller, const QRect& rect, QWidget* view,
                            bool animated);
// Off the tablet idiom it presents plainly. On it the alert is laid out first, then anchored at
// the sender: a bar item's button, a widget's frame in its parent; for any other sender an
// action sheet stands at the presenting screen's top-left corner, an alert is presented plainly.
void showFromViewController(UIAlertController& alert, ViewController& controller, QObject* sender, bool animated);

}  // namespace kuldar
