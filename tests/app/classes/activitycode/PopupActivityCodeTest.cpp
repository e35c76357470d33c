#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/Screenshot.h"

#include "app/classes/activitycode/PopupActivityCodeViewController.h"
#include "app/platform/Animator.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QTest>

namespace kuldar::test {
namespace {

class ActivityCodePopup : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        PopupActivityCodeViewController::registerScene(SceneRegistry::shared());
        root = new ViewController;
        show(root, {800, 600});
        ActivityCodePopupScreen::showPopupActivityCodeFrom(root, [this](const QVariant& activity) {
            completions.append(activity);
            popupGoneAtCompletion.append(!popup());
        });
        settle();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        SceneRegistry::shared().clear();
    }

    PopupActivityCodeViewController* popup() const {
        return root ? qobject_cast<PopupActivityCodeViewController*>(root->presentedViewController()) : nullptr;
    }

    QPointer<ViewController> root;
    QVariantList completions;
    QList<bool> popupGoneAtCompletion;
};

TEST_F(ActivityCodePopup, TheTypedCodeReachesTheCompletionOnceThePopupHasClosed) {
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->codeTextField()->placeholderText(), "Enter Code");
    EXPECT_EQ(popup()->oKButton()->currentTitle(), "OK");
    const QImage shot = screenshot(*window, "activity-code-popup");
    EXPECT_TRUE(colorNear(pixel(shot, popup()->oKButton()->mapTo(window.get(), QPoint(20, 28))), TrovColor::quevAzure(), 20));

    popup()->oKButton()->click();
    settle();
    EXPECT_TRUE(popup()) << "an empty field does nothing";
    EXPECT_TRUE(completions.isEmpty());

    QTest::keyClicks(popup()->codeTextField(), "Ab12 x");
    QTest::keyClick(popup()->codeTextField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(popup());
    EXPECT_EQ(completions, QVariantList({QStringLiteral("Ab12 x")})) << "the code as typed";
    EXPECT_EQ(popupGoneAtCompletion, QList<bool>({true}));
}

TEST_F(ActivityCodePopup, ClosingCallsNothing) {
    ASSERT_TRUE(popup());
    popup()->closeButton()->click();
    settle();
    EXPECT_FALSE(popup());
    EXPECT_TRUE(completions.isEmpty());
}

}  // namespace
}  // namespace kuldar::test
