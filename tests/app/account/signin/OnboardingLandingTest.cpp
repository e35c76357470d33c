// The landing page and the sign-in choice from their scenes: where a stored choice, the
// "No User Data" mode and who is signed in send the user, what the buttons store, send and
// prepare, and the popups of the landing page.
#include "app/account/signin/ChooseLoginViewController.h"
#include "app/account/signin/OnboardingLandingViewController.h"
#include "app/content/ContentManager.h"
#include "app/platform/Resources.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/controller/KuldarIconView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"
#include "tests/app/account/signin/OnboardingFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

#include <algorithm>

namespace kuldar::test {
namespace {

// Prepares stored defaults and the account state, opens the landing page and follows where it
// leads. The preparation has to come before openLanding(), since the page may move on as soon as
// it appears. It stays at the bottom of the stack with the choice above it, so tests can pop back
// to it and press another button, or look at index 1 for a choice that has already passed on to
// the main screens.
class OnboardingLandingTest : public OnboardingFixture {
protected:
    // No account manager is handed over here, unlike in the sign-in choice's tests, so these tests
    // sign in and out on AccountManager::sharedInstance().
    OnboardingLandingViewController* openLanding() {
        landing = open<OnboardingLandingViewController>(OnboardingScenes::landingScene);
        return landing;
    }
    // Lists the stack from the bottom up: the landing page is at 0 and the choice it opened at 1.
    QStringList stackScenes() const {
        QStringList scenes;
        for (ViewController* screen : stack()->viewControllers()) scenes << screen->sceneIdentifier();
        return scenes;
    }
    QList<PopupViewControllerAnimation*> animationPopups() const { return window->findChildren<PopupViewControllerAnimation*>(); }
    QString popupTitle() const {
        const QList<PopupViewControllerAnimation*> shown = animationPopups();
        // An empty string stands for no popup or no title label, so a comparison with the expected
        // title fails instead of dereferencing null.
        return shown.isEmpty() || !shown.last()->animationTitleLabel() ? QString() : shown.last()->animationTitleLabel()->text();
    }

    QPointer<OnboardingLandingViewController> landing;
};

TEST_F(OnboardingLandingTest, AStoredChoiceOrTheNoUserDataModeTakesTheLandingPageStraightOn) {
    // With noUserData set, expectedTop names the choice at index 1 and not the screen on top,
    // because that choice has passed on to the main screens by then.
    struct Row {
        const char* stored;
        bool noUserData;
        QString expectedTop;
    };
    // "OnboardingSchoolLogin" is no recognised choice and leaves the user on the landing page. In
    // the last row the mode outweighs the stored classroom choice and leads through the home one.
    const Row rows[] = {
        {nullptr, false, OnboardingScenes::landingScene},
        {"OnboardingClassroomLogin", false, OnboardingScenes::schoolChoiceScene},
        {"OnboardingHomeLogin", false, OnboardingScenes::homeChoiceScene},
        {"OnboardingSchoolLogin", false, OnboardingScenes::landingScene},
        {"OnboardingClassroomLogin", true, OnboardingScenes::homeChoiceScene},
    };
    for (const Row& row : rows) {
        // A row without a stored choice writes nothing, so the key has to be removed for it; this
        // also drops the mark that the main screens were reached in an earlier row.
        forgetChoices();
        if (row.stored) UserDefaults::standard().setString("OnboardingType", row.stored);
        UserDefaults::standard().setBool("KeyEnableNoUserDataMode", row.noUserData);
        ASSERT_TRUE(openLanding());
        const QString name = QStringLiteral("%1 / %2").arg(row.stored ? row.stored : "none").arg(row.noUserData);
        if (row.noUserData) {
            EXPECT_TRUE(mainOnTop()) << qPrintable(name) << ": the home choice passes on in this mode";
            // QList::value() gives an empty string when the stack is too short, so a missing
            // choice shows up as a failed comparison and not as an access out of range.
            EXPECT_EQ(stackScenes().value(1), row.expectedTop) << qPrintable(name);
        } else {
            EXPECT_EQ(topScene(), row.expectedTop) << qPrintable(name);
        }
        EXPECT_EQ(stack()->viewControllers().value(0), landing.data()) << qPrintable(name) << ": the landing page stays beneath";
        EXPECT_TRUE(landing->urlOpener()) << "its set-up went on";
    }
}

TEST_F(OnboardingLandingTest, SchoolAndHomeAreRememberedAndReported) {
    ASSERT_TRUE(openLanding());
    test::screenshot(*window, "onboarding-landing");
    landing->pressedClassroom();
    settle();
    EXPECT_EQ(UserDefaults::standard().string("OnboardingType"), "OnboardingClassroomLogin");
    EXPECT_EQ(topScene(), OnboardingScenes::schoolChoiceScene);
    stack()->popViewController(false);
    settle();
    // The classroom choice is stored by now, so this also shows that a later press replaces the
    // earlier one.
    landing->pressedHome();
    settle();
    EXPECT_EQ(UserDefaults::standard().string("OnboardingType"), "OnboardingHomeLogin");
    EXPECT_EQ(topScene(), OnboardingScenes::homeChoiceScene);
    // The counts cover the whole test, so coming back to the landing page must not have sent
    // either event again.
    ASSERT_EQ(events("Classroom Button Clicked").size(), 1);
    ASSERT_EQ(events("Home Button Clicked").size(), 1);
    EXPECT_FALSE(events("Home Button Clicked").first().properties.contains("from")) << "sent without properties of its own";
}

// The activity code's picture lies on the page's coloured ground beside its white title: it is
// white too, not the bundle's blue, which all but vanishes there.
TEST_F(OnboardingLandingTest, TheActivityCodePictureIsWhiteLikeItsTitle) {
    // The resources are chosen before the page is opened, so that its pictures are loaded from the
    // source tree's bundle.
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ASSERT_TRUE(openLanding());
    Button* button = landing->activityCodeButton();
    ASSERT_TRUE(button);
    const QImage shot = test::screenshot(*window, "onboarding-activity-code");
    // The picture's rectangle is relative to the button while the screenshot covers the window,
    // hence the translation. toAlignedRect() rounds outwards, so no partly covered pixel is lost.
    const QRect icon = button->imageRect().toAlignedRect().translated(button->mapTo(window.get(), QPoint(0, 0)));
    ASSERT_FALSE(icon.isEmpty());
    // The lightest pixel is sought because the rectangle also contains the ground around the
    // drawing. White has a lightness of 255 and a pure blue only 127, so a limit of 240 separates
    // a white picture from a blue one.
    int lightest = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x) lightest = std::max(lightest, test::pixel(shot, {x, y}).lightness());
    EXPECT_GT(lightest, 240);
}

// A picture that is not in the resource bundle leaves an empty band: every picture of the landing
// page and of the two sign-in choices it leads to is there, and each card's sits between its text
// and its button.
TEST_F(OnboardingLandingTest, EveryPictureOfTheFirstScreensIsInTheBundle) {
    // Returns the pictures it checked so that the caller can also demand a number of them; a
    // screen with none would pass the loop without a single check.
    const auto expectPictures = [](QWidget* screen, const char* name) {
        const QList<ImageView*> pictures = screen->findChildren<ImageView*>();
        for (ImageView* picture : pictures)
            EXPECT_FALSE(picture->image().isNull()) << name << ": " << qPrintable(picture->objectName());
        return pictures;
    };
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ASSERT_TRUE(openLanding());
    test::screenshot(*window, "onboarding-landing-pictures");
    EXPECT_GE(expectPictures(landing, "landing").size(), 2);
    const struct {
        QWidget* card;
        Button* button;
        QString picture;
    } cards[] = {{landing->classroomView(), landing->schoolButton(), OnboardingLandingViewController::schoolPictureName},
                 {landing->homeView(), landing->homeButton(), OnboardingLandingViewController::homePictureName}};
    for (const auto& card : cards) {
        SCOPED_TRACE(card.picture.toStdString());
        // The lookup goes by object name, so the picture's name constant must also be the name of
        // its view.
        auto* picture = card.card->findChild<ImageView*>(card.picture);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->isVisibleTo(window.get()));
        // imageFrame() is relative to the picture's view, and pos() moves it into the view's
        // parent. The comparisons with the button and the label hold only while all three are
        // direct children of the same card.
        const QRectF drawn = picture->imageFrame().translated(picture->pos());
        EXPECT_GE(drawn.height(), 100) << "the picture fills the band";
        // Touching is allowed: a picture drawn from 60 with a height of 100 ends at 160, and a
        // button starting at 160 still passes.
        EXPECT_LE(drawn.bottom(), card.button->geometry().top());
        // Only direct children are searched, so that the card's own text is measured and not a
        // label nested inside another view.
        EXPECT_GE(drawn.top(), card.card->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->geometry().bottom());
    }
    landing->pressedClassroom();
    settle();
    expectPictures(top(), "school choice");
    stack()->popViewController(false);
    settle();
    landing->pressedHome();
    settle();
    expectPictures(top(), "home choice");
}

// Both titles share one size, the smaller that fits: a long home title shrinks the school one.
TEST_F(OnboardingLandingTest, TheButtonTitlesShareTheSmallerFittingSize) {
    ASSERT_TRUE(openLanding());
    // Taken before the title changes, as the size both buttons have while their texts fit.
    const double full = landing->schoolButton()->titleFont().pointSizeF();
    landing->homeButton()->setTitle("Home, with the whole family and every general learner");
    // One more pixel of width is enough to cause a resize event, which makes the page fit its
    // titles again with the new text.
    landing->resize(landing->size() + QSize(1, 0));
    settle();
    EXPECT_LT(landing->homeButton()->titleFont().pointSizeF(), full);
    // The school title itself did not change, so equal fonts show that it took over the size of
    // the home title.
    EXPECT_EQ(landing->schoolButton()->titleFont(), landing->homeButton()->titleFont());
}

// Only the two landing segues let the choice pass on: a signed-in account pressing School goes to
// the main screens; the same account reaching the choice some other way stays on it.
TEST_F(OnboardingLandingTest, OnlyALandingSegueLetsASignedInAccountPassOn) {
    // Signed in before the page opens, yet with no stored choice the page waits for a button, so
    // the press below is what starts the way to the main screens.
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<FakeUser>());
    ASSERT_TRUE(openLanding());
    landing->pressedClassroom();
    settle();
    EXPECT_TRUE(mainOnTop());
    EXPECT_EQ(stackScenes().value(1), OnboardingScenes::schoolChoiceScene);

    // Made straight from the registry and pushed by hand, so no segue prepares it. The same
    // account is still signed in, which leaves the way of arrival as the only difference.
    auto* choice = SceneRegistry::shared().instantiateAs<ChooseLoginViewController>(OnboardingScenes::storyboard,
                                                                                     OnboardingScenes::schoolChoiceScene);
    stack()->pushViewController(choice, false);
    settle();
    EXPECT_EQ(top(), choice) << "pushed some other way, the choice stays";
    (void)AccountManager::sharedInstance().logout();
}

TEST_F(OnboardingLandingTest, AGuestPassesOnOnlyIfTheLastVisitEndedOnTheMainScreens) {
    // The stored home choice takes the landing page on to the choice in both halves of the test;
    // only wasPastLandingScreens decides whether the guest goes further.
    UserDefaults::standard().setString("OnboardingType", "OnboardingHomeLogin");
    AccountManager::sharedInstance().loginAsGuest();
    ASSERT_TRUE(openLanding());
    EXPECT_EQ(topScene(), OnboardingScenes::homeChoiceScene) << "a guest who came back to the choice";
    EXPECT_FALSE(UserDefaults::standard().boolValue("wasPastLandingScreens"));

    UserDefaults::standard().setBool("wasPastLandingScreens", true);
    ASSERT_TRUE(openLanding());
    EXPECT_TRUE(mainOnTop());
}

// The terms' popup comes on every appearance until they were accepted; the expired session's
// once for each time the content manager raises it.
TEST_F(OnboardingLandingTest, TheTermsAndTheExpiredSessionPopups) {
    // SetUp() stores the acceptance to keep this popup away, so it has to be taken back here.
    UserDefaults::standard().remove("HasAcceptedLegalDocs");
    manager->setShouldShowExpiredAuthenticationPopup(true);
    ASSERT_TRUE(openLanding());
    // Showing the popup lowers the manager's flag, which is why the second landing page at the end
    // of the test has none.
    EXPECT_FALSE(manager->shouldShowExpiredAuthenticationPopup());
    ASSERT_TRUE(landing->expiredAuthenticationPopup());
    EXPECT_EQ(window->findChildren<PopupViewControllerLegalAcceptance*>().size(), 1);
    test::screenshot(*window, "onboarding-landing-popups");
    // popups() returns a list gathered beforehand, so dismissing a popup does not disturb the
    // loop.
    for (PopupViewController* popup : popups()) popup->dismiss();
    settle();
    EXPECT_FALSE(UserDefaults::standard().boolValue("HasAcceptedLegalDocs")) << "closed without agreeing";

    // Going to the choice and popping it makes the same landing page appear a second time, without
    // a new one being made.
    landing->pressedHome();
    settle();
    stack()->popViewController(false);
    settle();
    // Exactly one also means that the popup dismissed earlier is gone and not counted again.
    EXPECT_EQ(window->findChildren<PopupViewControllerLegalAcceptance*>().size(), 1) << "offered again on the next appearance";
    for (PopupViewController* popup : popups()) popup->dismiss();
    settle();
    UserDefaults::standard().setBool("HasAcceptedLegalDocs", true);
    landing->pressedHome();
    settle();
    stack()->popViewController(false);
    settle();
    EXPECT_TRUE(window->findChildren<PopupViewControllerLegalAcceptance*>().isEmpty()) << "not once accepted";
    ASSERT_TRUE(openLanding());
    EXPECT_FALSE(landing->expiredAuthenticationPopup()) << "the flag went down with the first";
}

TEST_F(OnboardingLandingTest, EachScreenHasItsHelpText) {
    ASSERT_TRUE(openLanding());
    landing->pressedHelp();
    settle();
    EXPECT_EQ(popupTitle(), "Which Option Should I Choose?");
    for (PopupViewController* popup : popups()) popup->dismiss();
    settle();
    // The optional keeps a name that was never set apart from one that is set but unknown.
    struct Row {
        std::optional<QString> name;
        bool shown;
    };
    // Case is ignored but blanks are not trimmed: "HOME" brings up its help text, while "school "
    // with its trailing blank matches nothing and shows no popup.
    for (const Row& row : {Row{"school", true}, Row{"HOME", true}, Row{"school ", false}, Row{std::nullopt, false}}) {
        // This choice is in no stack, yet its popup is looked for in the window, so the landing
        // page opened above has to stay open.
        ChooseLoginViewController choice;
        choice.setPresentationTypeName(row.name);
        // Counting the difference keeps the check independent of popups still there: from 0 the
        // count goes to 1 for "school" and stays at 0 for "school ".
        const qsizetype before = animationPopups().size();
        choice.pressedHelp();
        settle();
        EXPECT_EQ(animationPopups().size(), before + (row.shown ? 1 : 0)) << row.name.value_or("none").toStdString();
        for (PopupViewController* popup : popups()) popup->dismiss();
        settle();
    }
}

// The maker's icon, clicked three times, starts the "No User Data" exchange; once the mode is
// on, the main screens follow without a sign-in.
TEST_F(OnboardingLandingTest, TheMakersIconSwitchesTheNoUserDataModeOnAndGoesToTheMainScreens) {
    ASSERT_TRUE(openLanding());
    KuldarIconView* icon = landing->findChild<KuldarIconView*>();
    ASSERT_TRUE(icon);
    // clickAt() works on the window, so the icon's centre is mapped to it. These clicks go through
    // the window, where other tests call the handlers directly.
    const QPoint middle = icon->mapTo(window.get(), icon->rect().center());
    for (int click = 0; click < 3; ++click) test::clickAt(*window, middle);
    settle();
    EXPECT_EQ(popupTitle(), "\"No User Data\" Mode");
    ASSERT_TRUE(landing->noUserDataPopup());
    // The first pair of parentheses fetches the stored callback and the second runs it, which ends
    // the exchange as completed without working through the popup's own controls.
    landing->noUserDataPopup()->completion()();
    settle();
    EXPECT_TRUE(mainOnTop());
}

}  // namespace
}  // namespace kuldar::test
