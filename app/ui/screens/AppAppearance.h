#pragma once

#include "app/ui/kit/hud/HudAppearance.h"
#include "app/ui/kit/toast/ToastStyle.h"

class QObject;

namespace kuldar {

// The application's look, set once for every view made afterwards: Qt's per-class palettes and
// fonts, and the defaults of the platform's navigation bar, the HUD, the toasts and the HTML text
// renderer, stand in for the platform's appearance proxies.
//
// The shell applies it once the configuration is made and again when the environment changes.
class AppAppearance {
public:
    static constexpr double toastDistanceFromBottom = 60;

    // Everything below but the student bar and the toasts' place: the ordinary bar.
    static void configure();
    // configure() and the toasts' place kept while `toastOwner` lives: the whole look, as the shell
    // sets it at start and again with a new environment.
    static void configureAll(QObject& toastOwner);

    // The class whose widgets (and their children) take the tab bar items' font.
    static constexpr const char* tabBarClassName = "kuldar::TabBar";
    // The class of the application's windows, which take the tint colour.
    static constexpr const char* windowClassName = "kuldar::Window";

    // Windows: the tint colour quevBlue (highlights and links).
    static void configureWindowTint();
    // The HUD: the custom style below over a black mask.
    static HudAppearance hudAppearance();
    static void configureHud();
    // Bar button items: white text in Roboto Medium 17.
    static void configureBarButtonItems();
    // Navigation bars: white tint and title (Montserrat Bold 17), the bundle's "back" image, and
    // the student or the ordinary background colour.
    static void configureNavigationBar(bool student);
    // Tab bar items: Roboto Regular 12.
    static void configureTabBarItems();
    // Toasts: 25-point images, centred Montserrat Bold 18 messages, 90 % of the window wide at
    // most, on black at 70 %.
    static ToastStyle toastStyle();
    static void configureToastStyle();
    // The toasts' default position: 60 points above the key window's bottom, kept there as the
    // window changes size (the desktop has no on-screen keyboard to make room for) while `owner`
    // lives.
    static void configureToasts(QObject& owner);
    // Without a key window there is nothing to place the toasts in: the position stays as it was.
    static void updateToastDefaultPosition(double y);
    // HTML text: Roboto in its Bold face when bold, its Light face otherwise.
    static void configureHtmlFonts();
};

}  // namespace kuldar
