/*
 * Tests a popup that asks for a password: what its two buttons do, how the field hides and shows
 * its text, and which parts of the general popup set-up it leaves out. A test calls configure with
 * the action for OK, then show, and only then presses buttons or types, as the helpers reach into
 * the popup's live widgets. The typed text is read back through the popup's password, usually from
 * inside the OK action. OK leaves the popup open, so closing it is up to Cancel or to whoever
 * supplied the action.
 */
#include "tests/app/ui/popups/special/SpecialPopupFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/popups/special/PopupViewControllerVerify.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/support/Screenshot.h"

#include <QTest>

using namespace kuldar;

namespace {

class VerifyPopupTest : public test::SpecialPopupFixture {
protected:
    // As the popup factory builds it for the profile screen: Cancel dismisses, OK runs the action.
    void configure(std::function<void()> okAction) {
        popup = makePopup<PopupViewControllerVerify>();
        popup->configureWithAnimationName(
            {}, false, false, QStringLiteral("Verify Your Account"),
            QStringLiteral("Before deleting your account, please verify the password for your account:"),
            {std::make_shared<ButtonInfo>("Cancel", [this] { popup->dismiss(); }),
             std::make_shared<ButtonInfo>("OK", [okAction] {
                 // The action may be empty, and calling an empty std::function throws.
                 if (okAction) okAction();
             })},
            {}, {}, {}, {});
    }
    // Kept apart from configure so that a test can configure the popup again before it appears.
    void show() {
        popup->showFromWindowAnimated();
        settle();
    }
    // The index follows the order of the buttons in configure: 0 is Cancel and 1 is OK.
    void press(int button) {
        QTest::mouseClick(popup->buttonContainerView()->layout()->itemAt(button)->widget(), Qt::LeftButton);
        settle();
    }
    TextField* field() const { return popup->passwordTextFieldView()->textField(); }
    // Null when the field's right view is missing or is not a Button, which is why the test of the
    // eye asserts it first.
    Button* eye() const { return qobject_cast<Button*>(field()->rightView()); }

    PopupViewControllerVerify* popup = nullptr;
};

TEST_F(VerifyPopupTest, OkRunsTheActionOnEveryPressAndStaysWhileCancelOnlyDismisses) {
    int oks = 0;
    QStringList typed;
    // The action captures locals by reference, which holds because the presses all happen before
    // the test returns.
    configure([&] {
        ++oks;
        typed.append(*popup->password());
    });
    show();
    EXPECT_EQ(popup->password(), QString("")) << "an empty field gives the empty text";
    // Pressed once before any typing, so the first recorded password is the empty text and not a
    // missing value.
    press(1);
    QTest::keyClicks(field(), QStringLiteral("s3cret pass"));
    press(1);
    press(1);
    EXPECT_EQ(oks, 3);
    EXPECT_EQ(typed, QStringList({"", "s3cret pass", "s3cret pass"}));
    EXPECT_TRUE(popup->isVisible()) << "the action's owner dismisses it";

    // The key goes to a field that has the focus, so the later check shows that Return took it
    // away.
    field()->setFocus();
    QTest::keyClick(field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(oks, 3) << "Return never presses OK";
    EXPECT_FALSE(field()->hasFocus()) << "Return ends the editing";

    press(0);
    EXPECT_EQ(oks, 3);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(dimmingViews().isEmpty());
}

TEST_F(VerifyPopupTest, OkWithoutActionDoesNothingAndThePopupStays) {
    configure({});
    show();
    press(1);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(VerifyPopupTest, AHiddenRoundedPasswordFieldWithTheEye) {
    configure({});
    show();
    EXPECT_TRUE(field()->isSecureTextEntry());
    EXPECT_EQ(field()->placeholderText(), "Password");
    // The radius of 25 is half the height of 50, which makes the ends of the field full half
    // circles.
    EXPECT_EQ(ViewLayer::of(popup->passwordTextFieldView()).cornerRadius(), 25);
    EXPECT_EQ(popup->passwordTextFieldView()->height(), 50);
    ASSERT_NE(eye(), nullptr);
    EXPECT_EQ(eye()->size(), QSize(40, 40));
    EXPECT_TRUE(eye()->isVisible());
    // Compares the button's image with the bundled one pixel by pixel, as the button is not asked
    // for an image name.
    const auto shows = [&](const char* name) {
        return eye()->imageForState(Button::Normal).pixels() == ImageColor::bundledImageNamed(name).pixels();
    };
    EXPECT_TRUE(shows("eye.fill"));
    QTest::mouseClick(eye(), Qt::LeftButton);
    EXPECT_FALSE(field()->isSecureTextEntry());
    EXPECT_TRUE(shows("eye.slash.fill"));
}

TEST_F(VerifyPopupTest, NoAnimationAndNeverALink) {
    // The popup is configured twice before it is shown. The second call passes an animation, a
    // link title and a link address, and the checks show that none of them reaches the screen.
    int completions = 0;
    configure({});
    popup->configureWithAnimationName(QStringLiteral("animation_message"), false, true, QStringLiteral("Verify"), {}, {},
                                      QStringLiteral("Learn More"), QUrl("https://support.example.org/"),
                                      [&] { ++completions; }, {});
    show();
    EXPECT_TRUE(test::FakeAnimationView::made().isEmpty()) << "no player is made";
    EXPECT_EQ(popup->animationView(), nullptr);
    // At least one run is required, not exactly one. The completion must not wait for an
    // animation, since there is none to finish.
    EXPECT_GE(completions, 1) << "the completion runs at once";
    EXPECT_FALSE(popup->urlButton()->isVisible());
    EXPECT_EQ(popup->urlButtonHeightConstraint()->constant(), 0);
    EXPECT_EQ(popup->animationContainerView()->height(), 0);
}

TEST_F(VerifyPopupTest, TheSceneIsRegistered) {
    SceneRegistry registry;
    SpecialPopupScenes::registerScenes(registry);
    auto* made = registry.instantiateAs<PopupViewControllerVerify>(Storyboard::popupsName, "PopupVerify");
    ASSERT_NE(made, nullptr);
    popups.append(made);
    // The password can be read, and is empty, even though this popup was never shown.
    EXPECT_EQ(made->password(), QString(""));
}

TEST_F(VerifyPopupTest, Screenshot) {
    configure({});
    show();
    QTest::keyClicks(field(), QStringLiteral("hunter22"));
    // Taking the focus away keeps the text cursor out of the picture.
    field()->clearFocus();
    const QImage shot = test::screenshot(window, "popup-verify");
    const QRect frame(popup->passwordTextFieldView()->mapTo(&window, QPoint(0, 0)), popup->passwordTextFieldView()->size());
    // One pixel below the top edge, halfway along, lies on the border and far from the round ends.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {frame.center().x(), frame.top() + 1}), QColor(TrovColor::quevAzure()), 40))
        << "the field's azure border";
    // With a radius of 25 the corner's arc is centred at (25, 25). The point (2, 2) is about 32.5
    // pixels from there, so it lies outside the curve and shows the white behind the field.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, frame.topLeft() + QPoint(2, 2)), Qt::white)) << "its round corner";
    QTest::mouseClick(eye(), Qt::LeftButton);
    test::screenshot(window, "popup-verify-shown");
}

}  // namespace
