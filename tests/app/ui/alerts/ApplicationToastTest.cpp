/*
 * Checks where toasts stand, how long they stay and which window they go to. A toast is shown from
 * the root controller and then looked up through Toast::activeToast() for a given window, so a
 * null answer means that window has none. The default position belongs to ToastManager and not to
 * a toast, so a test that depends on it sets it before showing one.
 */
#include "tests/app/ui/alerts/UiFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/alerts/ApplicationToast.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/kit/views/ImageColor.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using AlertToastTest = UiFixture;

TEST_F(AlertToastTest, AToastStandsCentredOneToastHeightAboveTheBottomWhateverPointTheStartUpChose) {
    // The start-up's point follows the keyboard; toasts of the screens do not.
    ToastManager::setDefaultPosition(ToastPosition::at(QPointF(100, 100)));
    showToast(*root, "Copied to My Programs", ImageColor::bundledImageNamed("canvas_draw").rendered());
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), "Copied to My Programs");
    EXPECT_TRUE(toast->title().isEmpty());
    const QPointF centre = QRectF(toast->geometry()).center();
    EXPECT_NEAR(centre.x(), window->width() / 2.0, 1);
    // It is the toast's centre that stands one toast height up. A toast 40 high in a window of 768
    // has its centre at 728 and its lower edge at 748, half its height above the bottom.
    EXPECT_NEAR(centre.y(), window->height() - toast->height(), 1);
    const QImage shot = screenshot(*window, "toast-copied-to-my-programs");
    EXPECT_FALSE(colorNear(pixel(shot, toast->geometry().center()), QColor(240, 240, 240))) << "drawn over the screen";

    // It goes by itself after the default duration, or at once when hidden.
    advance(ToastManager::defaultDuration() + 1);
    settle();
    EXPECT_EQ(Toast::activeToast(window.get()), nullptr);
    // The long duration of 10 makes sure that hideToast() removes the toast, and not the end of
    // its time.
    showToast(*root, "Saved", QImage(), 10);
    hideToast(*root);
    EXPECT_EQ(Toast::activeToast(window.get()), nullptr);
}

TEST_F(AlertToastTest, ANamedDefaultPlaceIsKept) {
    ToastManager::setDefaultPosition(ToastPosition::top());
    showToast(*root, "Saved");
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_NE(toast, nullptr);
    EXPECT_LT(toast->geometry().center().y(), window->height() / 2);
}

TEST_F(AlertToastTest, ToastsGoToTheLastShownWindow) {
    EXPECT_EQ(ApplicationToast::toastWindow(), window.get());
    // The overlay is a child of the first window, so both are visible at once and the order of
    // showing decides.
    Window overlay(window.get());
    overlay.setGeometry(window->rect());
    overlay.show();
    EXPECT_EQ(ApplicationToast::toastWindow(), &overlay);
    showToast(*root, "Connected");
    EXPECT_NE(Toast::activeToast(&overlay), nullptr);
    EXPECT_EQ(Toast::activeToast(window.get()), nullptr);
    overlay.hide();
    EXPECT_EQ(ApplicationToast::toastWindow(), window.get()) << "a hidden window is passed over";
}

}  // namespace
