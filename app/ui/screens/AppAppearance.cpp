/*
 * Sets application-wide defaults for windows, the HUD, navigation bars, tab bars, toasts and HTML
 * text. configure() applies the parts that need no window; configureAll() adds the toasts'
 * position, which is worked out from the key window and updated through a tracker that the
 * caller's object owns. Bar items and navigation bars share one default look, so each method reads
 * it, changes its own fields and writes it back, leaving the other's settings in place.
 */
#include "app/ui/screens/AppAppearance.h"

#include "app/platform/HtmlFontOverrides.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/toast/ToastManager.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/screens/ToastPositionTracker.h"

#include <QApplication>

namespace kuldar {

void AppAppearance::configure() {
    configureWindowTint();
    configureHud();
    configureBarButtonItems();
    // Asks for the ordinary bar, so whoever wants the student bar must call
    // configureNavigationBar(true) after this.
    configureNavigationBar(false);
    configureTabBarItems();
    configureToastStyle();
    configureHtmlFonts();
}

void AppAppearance::configureAll(QObject& toastOwner) {
    configure();
    configureToasts(toastOwner);
}

void AppAppearance::configureWindowTint() {
    // Starts from the current palette so that the other colour roles keep their values; the class
    // name limits the change to widgets of that class.
    QPalette palette = QApplication::palette();
    const QColor tint = TrovColor::quevBlue();
    palette.setColor(QPalette::Highlight, tint);
    palette.setColor(QPalette::Link, tint);
    QApplication::setPalette(palette, windowClassName);
}

HudAppearance AppAppearance::hudAppearance() {
    HudAppearance look;
    look.style = HudStyle::Custom;
    look.maskType = HudMaskType::Black;
    look.font = TrovFont::regularTrovFontOfSize(16);
    look.backgroundColor = QColor(Qt::white);
    look.backgroundLayerColor = QColor::fromRgbF(0, 0, 0, 0.4f);
    look.foregroundColor = TrovColor::quevBlack();
    return look;
}

void AppAppearance::configureHud() {
    ProgressHud::setDefaultStyle(HudStyle::Custom);
    ProgressHud::setAppearance(hudAppearance());
}

void AppAppearance::configureBarButtonItems() {
    NavigationBarAppearance look = NavigationBar::defaultAppearance();
    look.itemFont = TrovFont::mediumTrovFontOfSize(17);
    look.itemTitleColor = QColor(Qt::white);
    NavigationBar::setDefaultAppearance(look);
}

void AppAppearance::configureNavigationBar(bool student) {
    NavigationBarAppearance look = NavigationBar::defaultAppearance();
    look.titleFont = TrovFont::boldTitleTrovFontOfSize(17);
    look.titleColor = QColor(Qt::white);
    const Image back = ImageColor::backImage();
    // A missing image gives an empty icon, so no earlier back image is left in the look.
    look.backIndicatorImage = back.isNull() ? QIcon() : QIcon(back.pixmap());
    const std::optional<TrovColor> background =
        student ? TrovColor::studentNavigationBarBackgroundColor() : TrovColor::navigationBarBackgroundColor();
    // When the colours give no background, the bar keeps the one it already had.
    if (background) look.backgroundColor = *background;
    NavigationBar::setDefaultAppearance(look);
    NavigationBar::setDefaultTintColor(QColor(Qt::white));
}

void AppAppearance::configureTabBarItems() { QApplication::setFont(TrovFont::regularTrovFontOfSize(12), tabBarClassName); }

ToastStyle AppAppearance::toastStyle() {
    ToastStyle style;
    style.imageSize = QSize(25, 25);
    style.messageAlignment = Qt::AlignHCenter;
    style.messageFont = TrovFont::boldTitleTrovFontOfSize(18);
    style.maxWidthPercentage = 0.9;
    style.backgroundColor = QColor::fromRgbF(0, 0, 0, 0.7f);
    return style;
}

void AppAppearance::configureToastStyle() { ToastManager::setSharedStyle(toastStyle()); }

void AppAppearance::configureToasts(QObject& owner) {
    // Places the toasts for the present height; the tracker made below passes on later heights.
    // With no key window yet, the position is left to the tracker.
    if (Window* window = Window::keyWindow()) updateToastDefaultPosition(window->height());
    // A repeated call finds the tracker among the owner's direct children and adds no second one.
    // As a child, it is deleted with the owner.
    if (!owner.findChild<ToastPositionTracker*>(QString(), Qt::FindDirectChildrenOnly))
        new ToastPositionTracker([](double height) { updateToastDefaultPosition(height); }, &owner);
}

void AppAppearance::updateToastDefaultPosition(double y) {
    Window* window = Window::keyWindow();
    if (!window) return;
    // `y` is the window's height, not the final position: a window of 800 by 600 puts toasts at x
    // 400 and y 600 - 60 = 540.
    ToastManager::setDefaultPosition(ToastPosition::at({window->width() / 2.0, y - toastDistanceFromBottom}));
}

void AppAppearance::configureHtmlFonts() {
    const QString roboto = QStringLiteral("Roboto");
    // Both slants are set to the same pair of fonts, so being italic does not change which face is
    // chosen.
    for (bool italic : {false, true}) {
        HtmlFontOverrides::setOverrideFont(roboto, true, italic, TrovFont::boldTrovFontOfSize(12));
        HtmlFontOverrides::setOverrideFont(roboto, false, italic, TrovFont::lightTrovFontOfSize(12));
    }
}

}  // namespace kuldar
