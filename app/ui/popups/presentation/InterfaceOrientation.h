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
};

// The status bar's look, kept for the screens that answer it.
enum class StatusBarStyle { Default, LightContent, DarkContent };

// The application's answers for a screen that gives none of its own: landscape on the tablet
// idiom, portrait otherwise; every screen may turn.
InterfaceOrientationMask defaultOrientations();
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
