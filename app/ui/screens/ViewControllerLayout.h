#pragma once

class QWidget;

namespace kuldar {

class ViewController;
struct Notification;

// Moving a screen out of an on-screen keyboard's way, and the window's title bar: what a screen
// calls on itself. The desktop has no on-screen keyboard, so nothing sends the notices yet; the
// rule stands ready for input methods that announce one.

// How far the edited view's bottom reaches below the keyboard's top, plus a 10-point margin
// (positive: the screen must move up by as much).
double keyboardOverlap(double viewBottom, double windowBottom, double keyboardHeight);
// Only while `view` has the focus: when the keyboard of the notice (its end frame) would cover
// it, the screen moves up so that its centre is `restingCenterY` less the overlap. The view's
// bottom is measured in the key window with the screen at rest.
void showKeyboardWithCenterY(ViewController& screen, double restingCenterY, QWidget* view, const Notification& notification);
// The screen's centre goes back to `restingCenterY`.
void hideKeyboardWithCenterY(ViewController& screen, double restingCenterY);

// Shows or hides the window scene's title bar title; the desktop window's title bar is the
// window manager's (Macros::titlebar() has none), so nothing happens here.
void showOrHideTitlebar(ViewController& screen, bool show);

}  // namespace kuldar
