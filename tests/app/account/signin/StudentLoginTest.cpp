// The students' entry from its scene: the class code's limit and enter button, what goes on to
// the class-code sign-in, the managed option, the account sign-in and the keyboard.
#include "app/account/signin/ClassCodeDestination.h"
#include "app/account/signin/StandaloneEmbeddedLoginContainerViewController.h"
#include "app/account/signin/StudentLoginViewController.h"
#include "app/platform/NotificationCenter.h"
#include "app/foundation/core/AppConfigType.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/StateColorButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"
#include "tests/app/account/signin/OnboardingFixture.h"
#include "tests/support/Screenshot.h"

#include <QTest>

namespace kuldar::test {
namespace {

// Stands for the class-code sign-in, which the classes' screens register.
class ClassCodeScreen : public ViewController, public ClassCodeDestination {
public:
    void setRuroRivadCode(const QString& code) override { received = code; }
    // Empty until a code arrives, so a screen that was opened without being given a code can be
    // told from one that was given an empty code.
    std::optional<QString> received;
};

// Opens the students' entry on the window before each test and keeps its code field at hand. Tests
// drive the real screen and then look at top(), the recorded events or the field's text to see
// what came of it.
class StudentLoginTest : public OnboardingFixture {
protected:
    void SetUp() override {
        OnboardingFixture::SetUp();
        // Registered before the entry opens, so that pressing enter leads to the recording screen
        // and the test can read back the code it was handed.
        SceneRegistry::shared().registerScene(OnboardingScenes::storyboard, OnboardingScenes::rurorivadScene, [] { return new ClassCodeScreen; });
        student = open<StudentLoginViewController>(OnboardingScenes::studentLoginScene);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null screen. It also guards the call on the next line.
        ASSERT_TRUE(student);
        field = student->classCodeTextField();
    }
    // With no background set this gives an invalid colour, which equals none of the palette
    // colours, so a missing background fails the comparison instead of passing by chance.
    QColor enterColor() const { return ViewQuadrilateral::backgroundColor(student->enterButton()).value_or(QColor()); }

    // Becomes null by itself if the screen is destroyed. The plain field pointer below does not,
    // so it may be used only while the screen lives.
    QPointer<StudentLoginViewController> student;
    TextField* field = nullptr;
};

TEST_F(StudentLoginTest, TheFieldTakesAtMostSixUnitsTypedOrPastedWhole) {
    field->setFocus();
    // The keys arrive one at a time: six are taken and only the seventh, which would make the
    // length 7, is turned away.
    QTest::keyClicks(field, "ABCDEFG");
    EXPECT_EQ(field->text(), "ABCDEF") << "the seventh is refused";
    // Selects "BC". Putting one character in place of two gives 6 - 2 + 1 = 5 units, so the change
    // fits although the field was full.
    field->setSelection(1, 2);
    field->insert("x");
    EXPECT_EQ(field->text(), "AxDEF");
    // Replaces all five characters with seven. The old text must stay as it was; cutting the paste
    // down to "123456" would be a failure here.
    field->setSelection(0, 5);
    field->insert("1234567");
    EXPECT_EQ(field->text(), "AxDEF") << "a paste that is too long is refused whole";
    field->selectAll();
    field->insert("123456");
    EXPECT_EQ(field->text(), "123456");
    // Asked directly against the text "123456": one more unit at the end would make seven.
    EXPECT_FALSE(student->shouldChangeCharacters(6, 0, "7"));
    // The emoji lies outside the basic plane and takes two UTF-16 units. Replacing all six units
    // with it leaves two, well within the limit.
    EXPECT_TRUE(student->shouldChangeCharacters(0, 6, QString::fromUtf8("\xF0\x9F\x98\x80")));
}

// One character is enough to enable enter; the six units are an upper limit, not a required
// length. State and colour are checked together after each change, so neither can lag behind the
// other.
TEST_F(StudentLoginTest, EnterWorksExactlyWhileThereIsACode) {
    EXPECT_FALSE(student->enterButton()->isEnabled());
    EXPECT_EQ(enterColor(), TrovColor::quevGray().toQColor());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(student->enterButton()->isEnabled());
    EXPECT_EQ(enterColor(), TrovColor::quevStudentPink().toQColor());
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(student->enterButton()->isEnabled());
    EXPECT_EQ(enterColor(), TrovColor::quevGray().toQColor());
}

// Return closes the keyboard only; enter hands the code on exactly as typed.
TEST_F(StudentLoginTest, TheCodeGoesOnAsTypedWithEnterNotWithReturn) {
    // The leading space, the inner space and the mixed case are there to show that nothing trims
    // or changes the code on its way to the next screen.
    field->setFocus();
    QTest::keyClicks(field, " aB c");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(top(), student.data()) << "return sends nothing";
    test::screenshot(*window, "onboarding-student-entry");

    // Calls the handler directly rather than clicking. The top screen is read only after settle(),
    // once the move to the next screen has been worked through.
    student->pressedEnter();
    settle();
    auto* next = dynamic_cast<ClassCodeScreen*>(top());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->received, " aB c");
    // Exactly one event is wanted, so a sign-in counted twice fails too. The assertion also guards
    // first() below, which needs a list that is not empty.
    ASSERT_EQ(events("Sign In Tapped").size(), 1);
    const RecordingAnalyticsClient::Event event = events("Sign In Tapped").first();
    EXPECT_EQ(property(event, "From"), "classroom");
    EXPECT_EQ(property(event, "Type"), "class code");
    stack()->popViewController(false);
    settle();
    EXPECT_EQ(field->text(), " aB c") << "the code stays for the way back";
}

TEST_F(StudentLoginTest, AManagedClassCodeSignInStaysHereButTheAccountSignInLeadsOn) {
    AppConfigManager::Settings settings = AppConfigManager::defaultSettings();
    // Starts from the defaults and turns off one entry only, so the other features keep their
    // usual settings.
    settings.insert(rawValue(AppConfigType::ClassCodeSignIn), false);
    AppConfigManager::shared().setSettings(settings);
    field->setText("ABC123");
    student->pressedEnter();
    settle();
    EXPECT_EQ(top(), student.data());
    ASSERT_TRUE(student->managedFeaturePopup());
    EXPECT_TRUE(student->managedFeaturePopup()->popup());
    // The sign-in event belongs to a code that really goes on. When the popup stops it, nothing
    // may be counted.
    EXPECT_TRUE(events("Sign In Tapped").isEmpty());

    // Pressed on the same screen with the setting still off, which shows that the setting blocks
    // the class code only and not the account sign-in.
    student->pressedSigninButton();
    settle();
    auto* container = qobject_cast<MacStandaloneEmbeddedLoginContainerViewController*>(top());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->loginType(), NavSectionLoginType::Student);
}

// The field's frame in light blue; the keyboard moves the screen only while it is shown.
// The placeholder is fitted to the field as the card lays it out, not to the size it had before:
// the code is typed at the field's full size ("KQCC" showed at a few points).
TEST_F(StudentLoginTest, TheCodeShowsAtTheFieldsFullSize) {
    // The size is read before and after typing: 20 points with only the placeholder showing, and
    // still 20 once the code replaces it.
    ASSERT_TRUE(field);
    EXPECT_GT(field->width(), 200);
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), 20);
    QTest::keyClicks(field, "KQCC");
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), 20);
    test::screenshot(*window, "onboarding-student-entry-code");
}

TEST_F(StudentLoginTest, TheLookAndTheKeyboardWhileShown) {
    const QImage shot = test::screenshot(*window, "onboarding-student-entry-empty");
    QWidget* border = student->classCodeTextFieldBorder();
    // The middle of the top edge, one pixel down, is a point on the frame itself. It is mapped to
    // the window because the screenshot is taken in window coordinates.
    const QPoint onBorder = border->mapTo(window.get(), QPoint(border->width() / 2, 1));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, onBorder), TrovColor::quevStudentLightBlue().toQColor()))
        << test::pixel(shot, onBorder).name().toStdString();

    // The frame runs from y 100 to 100 + 668 = 768, so it covers what lies below y 100 and the
    // screen has to move up to show the field.
    const QVariantMap keyboard{{KeyboardShift::keyboardFrameEndUserInfoKey, QRectF(0, 100, 1024, 668)}};
    ViewController* root = window->rootViewController();
    NotificationCenter::defaultCenter().post(KeyboardShift::keyboardWillShowNotification, nullptr, keyboard);
    settle();
    EXPECT_LT(root->y(), 0) << "moved up to show the field";
    NotificationCenter::defaultCenter().post(KeyboardShift::keyboardWillHideNotification);
    settle();
    EXPECT_EQ(root->y(), 0);

    // Covers the entry with an empty screen and then posts the same notification as before. A root
    // view that still moved would mean the hidden entry was still listening.
    stack()->pushViewController(new ViewController, false);
    settle();
    NotificationCenter::defaultCenter().post(KeyboardShift::keyboardWillShowNotification, nullptr, keyboard);
    settle();
    EXPECT_EQ(root->y(), 0) << "not observed while another screen is on top";
}

}  // namespace
}  // namespace kuldar::test
