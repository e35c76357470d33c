/*
 * Builds the real main window on the source tree's resources and checks what a user sees at start:
 * texts, fonts, light and dark colours, and the popup behind the icon. Both tests go from the
 * window's root NavigationController to the StartingScreen on top of its stack. The first judges
 * colours from rendered screenshots, the second clicks through the window and drains a ManualQueue
 * by hand. The fixture has to load the resources and the English strings before a window is built.
 */
#include "app/shell/MainWindow.h"
#include "app/shell/StartingScreen.h"
#include "app/shell/screens/NavigationController.h"

#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/controller/KuldarIconView.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Click.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Screenshot.h"

#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kuldar;
using kuldar::test::colorNear;
using kuldar::test::pixel;
using kuldar::test::screenshot;

namespace {

// True when some pixel of `area` (in the image's logical coordinates) is near `color`: the inside
// of a glyph's stem is drawn in the text's own colour.
bool areaShows(const QImage& image, const QRect& area, const QColor& color) {
    // QRect's bottom() and right() are the last row and column inside it, so the bounds are
    // inclusive: top 10 with height 4 scans rows 10 to 13. An empty rectangle scans nothing and
    // gives false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (colorNear(pixel(image, {x, y}), color, 6)) return true;
    return false;
}

class MainWindowTest : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so no window is judged without its
    // strings.
    void SetUp() override {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ASSERT_TRUE(ResourceBundleLoader::loadNative({"en"}));
    }
};

}  // namespace

TEST_F(MainWindowTest, TitleAndMessageTakeTheApplicationsFontsAndColours) {
    MainWindow window;
    auto* stack = qobject_cast<NavigationController*>(window.rootViewController());
    ASSERT_TRUE(stack);
    EXPECT_TRUE(stack->isNavigationBarHidden());
    auto* screen = qobject_cast<StartingScreen*>(stack->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(window.windowTitle(), "Kuldar Quev");
    EXPECT_EQ(screen->headingLabel()->text(), "Kuldar Quev");
    EXPECT_EQ(screen->messageLabel()->text(), "Starting…");

    const QImage light = screenshot(window, "main-window-light");
    // QFontInfo reports the font Qt actually matched, not the one requested, so a family that
    // failed to load shows up here as its substitute.
    const QFontInfo title(screen->headingLabel()->font());
    EXPECT_EQ(title.family(), "Montserrat");
    EXPECT_EQ(title.weight(), QFont::Bold);
    EXPECT_EQ(QFontInfo(screen->messageLabel()->font()).family(), "Roboto");
    // geometry() is relative to the label's parent, while the image is the whole window's; the two
    // agree only while that parent sits at the window's origin. The dark pass reuses both
    // rectangles, so the style change must not move the labels.
    const QRect heading = screen->headingLabel()->geometry();
    const QRect message = screen->messageLabel()->geometry();
    EXPECT_TRUE(areaShows(light, heading, TrovColor::quevBlue()));
    EXPECT_TRUE(areaShows(light, message, QColor("#333333")));
    EXPECT_TRUE(colorNear(pixel(light, {5, 5}), QColor("#F5F5F5"), 1));

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    const QImage dark = screenshot(window, "main-window-dark");
    EXPECT_TRUE(areaShows(dark, heading, TrovColor::quevBlue()));
    EXPECT_TRUE(areaShows(dark, message, QColor("#F5F5F5")));
    EXPECT_TRUE(colorNear(pixel(dark, {5, 5}), QColor("#121212"), 1));
}

// Until the onboarding landing exists, its legal footer stands on the starting screen, with the
// maker's icon that starts the "No User Data" exchange.
TEST_F(MainWindowTest, TheMakersIconStartsTheNoUserDataExchange) {
    ManualQueue queue;
    MainQueue::install(&queue);
    Animator::setMode(Animator::Mode::Immediate);
    PopupScenes::registerScenes(SceneRegistry::shared());
    {
        // The inner scope destroys the window while the queue is still installed; the queue is
        // then drained and uninstalled before it goes out of scope itself.
        MainWindow window;
        window.show();
        auto* stack = qobject_cast<NavigationController*>(window.rootViewController());
        ASSERT_TRUE(stack);
        auto* screen = qobject_cast<StartingScreen*>(stack->topViewController());
        ASSERT_TRUE(screen);
        KuldarIconView* icon = screen->findChild<KuldarIconView*>();
        ASSERT_TRUE(icon);
        const QPoint middle = icon->mapTo(&window, icon->rect().center());
        for (int click = 0; click < 3; ++click) kuldar::test::clickAt(window, middle);
        queue.runUntilIdle();
        // The cast gives null for a missing popup as well as for one of another type, so the
        // assertion below covers both.
        auto* popup = qobject_cast<PopupViewControllerAnimation*>(screen->noUserDataPopupService().popup());
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->animationTitleLabel()->text(), "\"No User Data\" Mode");
        screenshot(window, "main-window-no-user-data");
    }
    queue.runUntilIdle();
    MainQueue::install(nullptr);
}
