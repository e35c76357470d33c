/*
 * Renders the animation popup in the fixture's window with real drawing and compares single pixels
 * of the image with expected colours. One test turns a shown connecting popup into the failed one,
 * the other shows the failed popup in the dark style. Both settle the queued work and then advance
 * the time, so that the animation has reached the frame that is sampled.
 */
#include "tests/app/ui/popups/base/PopupFixture.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/support/Screenshot.h"

using namespace kuldar;

namespace {

// The connection popup as robot management shows it, with rlottie drawing the animations.
class ConnectionPopupScreenshotTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Takes the fake player out before the popup exists, so that its animations leave real
        // pixels to compare.
        test::FakeAnimationView::remove();
        popup = makePopup<PopupViewControllerAnimation>();
    }

    void configureConnecting() {
        // Start is false here, so the play begins only with the appearance of the popup.
        popup->configureWithAnimationName("animation_connecting", true, false, "Connecting to Kest-3F2A...", {}, {}, {},
                                          {}, {}, {});
    }
    void configureFailed() {
        ButtonInfoList buttons{std::make_shared<ButtonInfo>("Try Again", [] {}),
                               std::make_shared<ButtonInfo>("Close", [] {}, QColor(TrovColor::quevRed()))};
        // Starts at once because the popup may already be on screen, where no further appearance
        // would start the play.
        popup->configureWithAnimationName("animation_connection_failed", false, true, "Connection Failed",
                                          "We couldn't connect to your robot. Make sure it is charged and close by, "
                                          "then try again.",
                                          buttons, "Need Help?", QUrl("https://support.example.org/connection"), {},
                                          {});
    }
    // A point of the card, from its top-left corner.
    QPoint at(int x, int y) const { return popup->geometry().topLeft() + QPoint(x, y); }

    PopupViewControllerAnimation* popup = nullptr;
};

TEST_F(ConnectionPopupScreenshotTest, ConnectingPopupOverTheDimmedWindowThenFailedInPlace) {
    configureConnecting();
    popup->showFromWindowAnimated();
    settle();
    advance(0.5);
    const QImage connecting = test::screenshot(window, "popup-animation-connecting");
    // The area is nested inside the card, so its corner is mapped to the window's coordinates, the
    // ones the image is sampled in.
    const QRect area(popup->animationContainerView()->mapTo(&window, QPoint(0, 0)),
                     popup->animationContainerView()->size());
    EXPECT_TRUE(test::colorNear(test::pixel(connecting, {5, 5}), QColor(48, 48, 48)));
    EXPECT_TRUE(test::colorNear(test::pixel(connecting, area.center() + QPoint(0, 12)), QColor(0, 178, 227), 12))
        << "the robot of the connecting animation";
    EXPECT_TRUE(test::colorNear(test::pixel(connecting, at(5, popup->height() / 2)), Qt::white));

    configureFailed();
    settle();
    advance(1.6);
    const QImage failed = test::screenshot(window, "popup-animation-connection-failed");
    // Measured again, because the new text and buttons change the card's height and with it the
    // place of the area in the window.
    const QRect newArea(popup->animationContainerView()->mapTo(&window, QPoint(0, 0)),
                        popup->animationContainerView()->size());
    EXPECT_TRUE(test::colorNear(test::pixel(failed, newArea.center() + QPoint(-40, 0)), QColor(TrovColor::quevRed()), 12))
        << "the red circle of the failed animation";
    const QWidget* tryAgain = popup->buttonContainerView()->layout()->itemAt(0)->widget();
    // Only 4 pixels below the button's top edge, to meet its fill and not the letters of its
    // title.
    const QPoint button = tryAgain->mapTo(&window, QPoint(tryAgain->width() / 2, 4));
    EXPECT_TRUE(test::colorNear(test::pixel(failed, button), QColor(0, 178, 227)));
    EXPECT_EQ(popup->geometry().center(), window.rect().center());
}

TEST_F(ConnectionPopupScreenshotTest, DarkStyleShowsTheDarkCardAndAnimation) {
    // Set before configuring, because the configure call is what turns the name into that of the
    // dark file.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    root->setPalette(QPalette(QColor(0x12, 0x12, 0x12)));  // the collection background in the dark
    configureFailed();
    popup->showFromWindowAnimated();
    settle();
    advance(1.6);
    const QImage dark = test::screenshot(window, "popup-animation-connection-failed-dark");
    EXPECT_EQ(popup->animationName(), "animation_connection_failed_dark");
    // Close to the left edge at half height the card's own background shows, clear of the
    // animation and the text.
    EXPECT_TRUE(test::colorNear(test::pixel(dark, at(5, popup->height() / 2)), QColor(0x2C, 0x2C, 0x2E)));
}

}  // namespace
