#pragma once

#include <QString>

namespace kuldar {

class ViewController;

// Finding the screen to present from, closing stacks of presented screens and opening the main
// screens: what any screen may call on itself (`closeAllPresentedViewControllers(*this)`).

// Closes everything this screen presents, top down, without animation.
void closeAllPresentedViewControllers(ViewController& screen);
// Closes every presented level down to the screen that presents the lowest one: the levels above
// go at once, the lowest one with one animated dismissal. Nothing when nothing presents `screen`.
void closeAllPresentingViewControllers(ViewController& screen);

// A stack's top screen, else the screen itself.
ViewController* rootViewControllerFrom(ViewController* screen);
// The same for the key window's root (none without a key window).
ViewController* rootViewController();
// The topmost screen presented over `screen` (through the top screens of stacks); a presented
// stack with nothing over it answers itself, not its top screen.
ViewController* rootOrModalViewControllerFrom(ViewController* screen);
// The same for the key window's root (none without a key window).
ViewController* rootOrModalViewController();

// Whether the screen's scene declares a segue of that identifier.
bool canPerformSegueWithIdentifier(const ViewController& screen, const QString& identifier);

// Opens the main screens after sign-in or onboarding: inside a stack, the bar shows and
// "Main"/"NewMain" is pushed, animated; otherwise "Main"/"MainNav" becomes the key window's root
// with a 0.2 s cross-fade. Whatever the old root presented is closed without animation.
void startMainStoryboard(ViewController& screen);

}  // namespace kuldar
