#pragma once

#include "app/ui/kit/hud/HudAppearance.h"

#include <QString>

namespace kuldar {

class ProgressHudView;

// The one progress HUD of the process, over the key window: an indefinite activity, a progress
// ring, or a success or error mark, each with a status text. While it is visible it blocks
// every click and key meant for the window. A new display replaces the current one; success
// and error close by themselves after displayDuration() of main-queue time.
//
// Notices (NotificationCenter, sent by the overlay): didReceiveTouchEventNotification for every
// click on it, didDisappearNotification once it has faded out after dismiss(). A window closed
// under the HUD takes the HUD with it, without a notice.
class ProgressHud {
public:
    static const QString didReceiveTouchEventNotification;
    static const QString didDisappearNotification;
    static constexpr double fadeDuration = 0.15;  // seconds
    static constexpr double minimumDisplayDuration = 1.5;
    static constexpr double maximumDisplayDuration = 5.0;

    // Each shows nothing when no window is the key window.
    static void show(const QString& status = {});
    static void showProgress(float progress, const QString& status = {});
    static void showSuccess(const QString& status = {});
    static void showError(const QString& status = {});
    // Replaces the status text of the display that is up; nothing when the HUD is not visible.
    static void setStatus(const QString& status);
    static void dismiss();

    // From a show until the fade-out after dismiss() has ended.
    static bool isVisible();
    static HudDisplay display();
    static QString status();

    // The default style and look of every later display (the one up keeps its look).
    static HudStyle defaultStyle();
    static void setDefaultStyle(HudStyle style);
    static const HudAppearance& appearance();
    static void setAppearance(const HudAppearance& appearance);

    // How long a success or error stays: longer for longer texts, within the bounds above.
    static double displayDuration(const QString& status);

    // The overlay, once it has been shown (null before).
    static ProgressHudView* view();

private:
    static void showDisplay(HudDisplay display, float progress, const QString& status);
};

}  // namespace kuldar
