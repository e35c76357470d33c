#pragma once

namespace kuldar {

class ViewController;

// The standard bar items and bar switches every screen may use on itself
// (`addCloseBarButtonItem(*this)`). Each works on the screen's own navigation item, or on the
// bar of its stack; without a stack the bar switches do nothing.

// The left items become one Done item with the bundle's "close" image, which runs dismissTapped.
void addCloseBarButtonItem(ViewController& screen);
// An item with the bundle's "icDrive" image goes in front of the right items (the others stay);
// it runs driveTapped.
void addDriveBarButtonItem(ViewController& screen);
// The screen that presents this one (or the stack it is in) dismisses it, animated; nothing when
// nothing presents it.
void dismissTapped(ViewController& screen);
// Posts ToggleDriveNotification (no sender): the main screen opens the driving screen.
void driveTapped(ViewController& screen);

// The themed back button: ThemeManager::setBackButtonWithImageName with "back_onboarding", the
// screen's stack, the screen and white.
void setBackButtonAppearance(ViewController& screen);
// No item on the left.
void hideBackButton(ViewController& screen);
void hideNavigationController(ViewController& screen);
void showNavigationController(ViewController& screen);

}  // namespace kuldar
