// The sign-in choice's ways on, and the container that embeds the sign-in screen.
#include "app/account/signin/AccountLoginViewController.h"
#include "app/account/signin/ChooseLoginViewController.h"
#include "app/account/signin/StandaloneEmbeddedLoginContainerViewController.h"
#include "app/account/signin/StudentLoginViewController.h"
#include "app/platform/Segue.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/account/signin/OnboardingFixture.h"
#include "tests/support/Screenshot.h"

#include <QSignalSpy>

namespace kuldar::test {
namespace {

// Presses the sign-in choice's buttons and opens the login container directly, then checks which
// screen lies on top of the navigation stack and which login type and card height it got. Every
// scene comes from the fixture's open(), and settle() has to run after an action before its result
// can be read. The choice opened last stays in a guarded pointer, which each further openChoice()
// replaces.
class ChooseLoginTest : public OnboardingFixture {
protected:
    // The hook hands over the fixture's account manager after the screen is made and before any
    // window shows it, so signIn() and the assertions in a test concern the same accounts as the
    // buttons. The result is null if the scene could not be made, hence the ASSERT_TRUE around the
    // calls.
    ChooseLoginViewController* openChoice(const QString& scene) {
        choice = open<ChooseLoginViewController>(scene, [this](ChooseLoginViewController& screen) { screen.setAccounts(accounts); });
        return choice;
    }
    QPointer<ChooseLoginViewController> choice;
};

// Quick Start signs whoever was signed in out, keeps their content, and goes on as a guest.
TEST_F(ChooseLoginTest, QuickStartSignsOutThenGoesOnAsAGuestFromItsPath) {
    struct Row {
        QString scene;
        const char* from;
    };
    for (const Row& row : {Row{OnboardingScenes::schoolChoiceScene, "Classroom"}, Row{OnboardingScenes::homeChoiceScene, "Home"}}) {
        // The recording client lives as long as the test and keeps adding events. Without
        // clearing, the second row would find two "Sign In Tapped" events where exactly one is
        // asserted.
        client.events.clear();
        // A real account is signed in first, so that isLoggedIn() being false after the click
        // shows a sign-out and not merely a state that was never entered.
        signIn("token-1");
        ASSERT_TRUE(openChoice(row.scene));
        EXPECT_EQ(top(), choice.data()) << "a choice opened directly does not pass on";
        // A spy records only what is emitted after it was made, so it has to exist before the
        // click. The segue's identifier is the signal's first argument, read below as at(0).at(0).
        QSignalSpy segues(choice.data(), &ChooseLoginViewController::performedSegue);
        test::screenshot(*window, "onboarding-choice-" + row.scene);
        emit choice->quickStartButton()->clicked();
        settle();
        EXPECT_FALSE(accounts.isLoggedIn());
        EXPECT_TRUE(accounts.isLoggedInAsGuest());
        EXPECT_TRUE(mainOnTop());
        ASSERT_EQ(segues.size(), 1);
        EXPECT_EQ(segues.at(0).at(0).toString(), "guestMain");
        ASSERT_EQ(events("Sign In Tapped").size(), 1) << qPrintable(row.scene);
        const RecordingAnalyticsClient::Event event = events("Sign In Tapped").first();
        // property() lowers the recorded value, so the expected one is lowered as well:
        // "Classroom" in the row is compared as "classroom".
        EXPECT_EQ(property(event, "From"), QString(row.from).toLower());
        EXPECT_EQ(property(event, "Type"), "guest");
        (void)accounts.logout();
    }
}

TEST_F(ChooseLoginTest, EachButtonLeadsToItsScreenWithItsLoginType) {
    ASSERT_TRUE(openChoice(OnboardingScenes::schoolChoiceScene));
    choice->tappedAtTeacherButton();
    settle();
    // The cast gives null for any other class, so this also pins down which kind of container the
    // teacher's button leads to.
    auto* container = qobject_cast<MacStandaloneEmbeddedLoginContainerViewController*>(top());
    ASSERT_TRUE(container) << "the desktop's container";
    EXPECT_EQ(container->loginType(), NavSectionLoginType::Teacher);
    // The search goes through all descendants, so the sign-in screen is found however deeply the
    // container nests it. Its login type is checked apart from the container's, because the
    // container has to hand it on.
    auto* embedded = container->findChild<AccountLoginViewController*>();
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->loginType(), NavSectionLoginType::Teacher);
    EXPECT_EQ(container->loginCard()->height(), StandaloneEmbeddedLoginContainerViewController::tallCardHeight);
    // The card is headed by the application's name, above the fields, and the transparent bar
    // over the screen shows the screen's blue, not a grey strip.
    const QRect logo(embedded->logoImageView()->mapTo(container->loginCard(), QPoint(0, 0)), embedded->logoImageView()->size());
    EXPECT_TRUE(embedded->logoImageView()->isVisibleTo(container));
    EXPECT_TRUE(container->loginCard()->rect().contains(logo));
    // Both positions are mapped into the card, since the picture and the field may have different
    // parents. QRect::bottom() is the last row inside the rectangle, so the strict comparison
    // keeps the two from sharing a row.
    EXPECT_LT(logo.bottom(), embedded->userNameTextField()->mapTo(container->loginCard(), QPoint(0, 0)).y());
    const QImage shot = test::screenshot(*window, "onboarding-teacher-container");
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {window->width() / 2, 5}), container->palette().color(QPalette::Window)));
    // The choice stayed in the stack beneath the container, so after the pop the same object can
    // be used for the next button.
    stack()->popViewController(false);
    settle();

    emit choice->studentsButton()->clicked();
    settle();
    EXPECT_TRUE(qobject_cast<StudentLoginViewController*>(top()));
    stack()->popViewController(false);
    settle();
    // The fixture removed this key before the test, and visiting the teacher's and the student's
    // screens must not set it.
    EXPECT_FALSE(UserDefaults::standard().boolValue("wasPastLandingScreens"));

    // This replaces the window and makes choice point to the home variant, whose sign-in button
    // leads to the sign-in screen itself instead of a container.
    ASSERT_TRUE(openChoice(OnboardingScenes::homeChoiceScene));
    emit choice->signInButton()->clicked();
    settle();
    auto* signIn = qobject_cast<AccountLoginViewController*>(top());
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->loginType(), NavSectionLoginType::Default);
}

// Students on the tablet idiom keep the card's own height; teachers, and students elsewhere,
// get the taller card.
TEST_F(ChooseLoginTest, TheContainerHandsItsLoginTypeOnAndSizesItsCard) {
    struct Row {
        NavSectionLoginType type;
        InterfaceIdiom idiom;
        int height;
    };
    // The default login type keeps the default height on the phone idiom too, where a student gets
    // the tall card. Height therefore depends on type and idiom together.
    const Row rows[] = {
        {NavSectionLoginType::Teacher, InterfaceIdiom::Pad, StandaloneEmbeddedLoginContainerViewController::tallCardHeight},
        {NavSectionLoginType::Teacher, InterfaceIdiom::Phone, StandaloneEmbeddedLoginContainerViewController::tallCardHeight},
        {NavSectionLoginType::Student, InterfaceIdiom::Pad, StandaloneEmbeddedLoginContainerViewController::defaultCardHeight},
        {NavSectionLoginType::Student, InterfaceIdiom::Phone, StandaloneEmbeddedLoginContainerViewController::tallCardHeight},
        {NavSectionLoginType::Default, InterfaceIdiom::Phone, StandaloneEmbeddedLoginContainerViewController::defaultCardHeight},
    };
    for (const Row& row : rows) {
        // The idiom is global to the process and is set before the container is made, so that its
        // set-up already sees it. The fixture's TearDown() puts Pad back.
        Device::setIdiomForTesting(row.idiom);
        auto* container = open<StandaloneEmbeddedLoginContainerViewController>(
            OnboardingScenes::containerScene, [&](StandaloneEmbeddedLoginContainerViewController& screen) { screen.setLoginType(row.type); });
        ASSERT_TRUE(container);
        auto* embedded = container->findChild<AccountLoginViewController*>();
        ASSERT_TRUE(embedded);
        EXPECT_EQ(embedded->loginType(), row.type);
        EXPECT_EQ(container->loginCard()->height(), row.height) << int(row.type) << " " << int(row.idiom);
    }
}

// The main navigation's way back ends on the choice, however many screens lie between.
// The school's three cards fit the narrowest window beside the content; on a wide one they keep
// their full width.
TEST_F(ChooseLoginTest, TheSchoolCardsFitTheNarrowestWindow) {
    ASSERT_TRUE(openChoice(OnboardingScenes::schoolChoiceScene));
    // The widths lie on both sides of the 1024 limit used below: 800 and 808 expect narrowed
    // cards, 1024 and 1440 the full 260.
    for (const int width : {800, 808, 1024, 1440}) {
        window->resize(width, 768);
        settle();
        for (QWidget* card : {choice->studentsView(), choice->teachersView(), choice->quickStartView()}) {
            const QRect onScreen(card->mapTo(choice.data(), QPoint(0, 0)), card->size());
            EXPECT_TRUE(choice->rect().contains(onScreen)) << width << " wide: a card runs off the screen";
            // The narrow width is taken from the screen's own cardWidthFor() for three cards, so
            // this line checks that the layout applies it; that the result really fits is left to
            // the containment check above.
            EXPECT_EQ(card->width(), width >= 1024 ? 260 : ChooseLoginViewController::cardWidthFor(choice->width(), 3));
        }
        if (width == 808) test::screenshot(*window, "onboarding-choice-school-narrow");
    }
}

TEST_F(ChooseLoginTest, TheChoiceIsTheUnwindTarget) {
    // The segue is added to the placeholder's scene before that scene is instantiated below. The
    // fixture clears the registry around each test, so the addition does not reach other tests.
    SceneRegistry::shared().addSegue(Storyboard::mainName, mainScene, SegueTemplate::unwind("unwindToChooseLoginSegue", "unwindToChooseLogin"));
    ASSERT_TRUE(openChoice(OnboardingScenes::schoolChoiceScene));
    emit choice->studentsButton()->clicked();
    settle();
    ViewController* main = SceneRegistry::shared().instantiate(Storyboard::mainName, mainScene);
    // The stack now holds the choice, the student's sign-in and the main screen, so the unwind has
    // to pass over a screen in between and not just pop one.
    stack()->pushViewController(main, false);
    settle();
    EXPECT_TRUE(main->performSegue("unwindToChooseLoginSegue"));
    settle();
    // Comparing pointers demands the very choice that was opened, not a new screen of the same
    // scene.
    EXPECT_EQ(top(), choice.data());
}

}  // namespace
}  // namespace kuldar::test
