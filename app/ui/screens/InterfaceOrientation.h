#pragma once

namespace kuldar {

class ViewController;

// Which orientations a screen allows, as the bit mask the platform uses (portrait 2, landscape
// 24). On the desktop nothing turns: screens still answer, for the presentations that follow
// their presenter's answers.
enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1u << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    InterfaceOrientationMaskLandscapeRight = 1u << 3,
    InterfaceOrientationMaskLandscapeLeft = 1u << 4,
    InterfaceOrientationMaskLandscape = InterfaceOrientationMaskLandscapeLeft | InterfaceOrientationMaskLandscapeRight,
    InterfaceOrientationMaskAll = InterfaceOrientationMaskPortrait | InterfaceOrientationMaskPortraitUpsideDown |
                                  InterfaceOrientationMaskLandscape,
    InterfaceOrientationMaskAllButUpsideDown = InterfaceOrientationMaskPortrait | InterfaceOrientationMaskLandscape,
};

// The status bar's look, kept for the screens that answer it.
enum class StatusBarStyle { Default, LightContent, DarkContent };

// The application's orientations: landscape on the tablet idiom, portrait otherwise.
InterfaceOrientationMask defaultOrientations();
// What the platform lets a screen that says nothing turn to: every way on the tablet idiom, all
// but upside down otherwise.
InterfaceOrientationMask platformDefaultOrientations();
// A screen's answers: its own for the application's screens (AppViewController) and stacks
// (NavigationController); the defaults every screen of the application has for any other.
InterfaceOrientationMask supportedInterfaceOrientationsOf(const ViewController* screen);
bool shouldAutorotateOf(const ViewController* screen);

// The application's status bar (none on the desktop: it is never hidden and keeps its style
// unless the application changes them).
struct ApplicationStatusBar {
    static bool isHidden();
    static void setHidden(bool hidden);
    static StatusBarStyle style();
    static void setStyle(StatusBarStyle style);
};

}  // namespace kuldar
