#pragma once

class QWidget;

namespace kuldar {

class ScrollView;
class ViewController;
struct Notification;

// What a screen calls from its keyboard will-show and will-hide handlers to keep a text field
// above an on-screen keyboard (see KeyboardShift). The key window itself never moves: its content
// (the root screen) does. Each does nothing without a key window, or without a keyboard frame in
// the notice.

// Moves the key window's content up so that `field` clears the keyboard (nothing without a field).
void moveTopViewUpToShowTextFieldWhenKeyboardPresented(ViewController& screen, QWidget* field, const Notification& notification);
// Puts the key window's content back at the top.
void resetTopViewForKeyboardDismissed(ViewController& screen);
// Gives `scrollView` a bottom inset of the shift and scrolls it down by as much, animated.
void addContentInsetToShowTextFieldWhenKeyboardPresented(ViewController& screen, QWidget* field,
                                                         const Notification& notification, ScrollView& scrollView);
// Takes the inset away again; the scrolled position stays.
void removeContenInsetWhenKeyboardDissmissedFor(ViewController& screen, ScrollView& scrollView);

}  // namespace kuldar
