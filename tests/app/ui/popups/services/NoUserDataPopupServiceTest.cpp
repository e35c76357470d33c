/*
 * Walks a NoUserDataPopupService through its three steps (instruction, preferences, final
 * confirmation) and checks what is stored, what is reported and which popups remain. The service
 * exposes the step on screen through two accessors: popup() for the instruction and the final
 * confirmation, preferencePopupVC() for the step between. Helpers press buttons by title and flip
 * switches by row, then settle so that animations and deferred deletion finish before the next
 * check. The scene registry and the user defaults are shared by the whole process, so the fixture
 * puts them in a known state before and after a test.
 */
#include "tests/app/ui/popups/special/SpecialPopupFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "app/ui/popups/special/PopupPreferenceTableViewCell.h"
#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"

#include <QTest>

#include <memory>

using namespace kuldar;

namespace {

// Shared by the helpers and the tests, so the keys looked up here are the raw values of the same
// enum entries under which the choices are stored.
const QString modeKey = rawValue(UserDefaultKey::enableNoUserDataMode);
const QString communityKey = rawValue(UserDefaultKey::disableCommunityActivitiesTabInNoDataMode);

class NoUserDataPopupServiceTest : public test::SpecialPopupFixture {
protected:
    // The scenes must be registered before a test calls show(), because the service gets its
    // popups from the shared registry. Both keys are removed first, so a value left in the
    // defaults cannot pass for one stored by the test.
    void SetUp() override {
        SpecialPopupFixture::SetUp();
        PopupScenes::registerScenes(SceneRegistry::shared());
        SpecialPopupScenes::registerScenes(SceneRegistry::shared());
        forgetKeys();
        service = std::make_unique<NoUserDataPopupService>();
        service->setCompletion([this] { ++completions; });
    }
    void TearDown() override {
        service.reset();
        PopupScenes::registerScenes(SceneRegistry::shared());
        SpecialPopupScenes::registerScenes(SceneRegistry::shared());
        forgetKeys();
        SpecialPopupFixture::TearDown();
    }
    static void forgetKeys() {
        UserDefaults::standard().remove(modeKey);
        UserDefaults::standard().remove(communityKey);
    }
    // Asks whether the key exists, not what it holds. That tells a stored false from a choice that
    // was never written.
    static bool stored(const QString& key) { return UserDefaults::standard().contains(key); }

    // Null while the preferences popup is up, since popup() does not report that one, and also
    // null when nothing is shown.
    PopupViewControllerAnimation* shown() const { return qobject_cast<PopupViewControllerAnimation*>(service->popup()); }
    QString shownTitle() const { return shown() ? shown()->animationTitleLabel()->text() : QString(); }
    // Presses the named button of the popup on top, as the user does.
    static void press(PopupViewControllerAnimation* popup, const QString& title) {
        // A fatal assertion in a helper leaves only the helper; the calling test runs on with its
        // remaining checks.
        ASSERT_TRUE(popup);
        // Returns at the first button with this title, so the failure below is reached just when
        // no button matches. The handler is called directly instead of through a mouse click,
        // which lets a test press a popup that is already leaving.
        for (const auto& button : popup->buttons())
            if (button->title() == title) return button->buttonPressed();
        FAIL() << "no button " << title.toStdString();
    }
    void pressAndSettle(PopupViewControllerAnimation* popup, const QString& title) {
        press(popup, title);
        settle();
    }
    // Row 0 is the mode switch and row 1 the community switch. A click toggles, so the result
    // depends on the state before: both start off, and one flip turns a switch on.
    void flip(int row) {
        auto* cell = qobject_cast<PopupPreferenceTableViewCell*>(service->preferencePopupVC()->tableView()->cellForRowAt({0, row}));
        QTest::mouseClick(cell->preferenceSwitch(), Qt::LeftButton);
        settle();
    }
    // From the start to the final confirmation, with the community switch as given.
    void reachFinalConfirmation(bool disableCommunityTab) {
        service->show();
        settle();
        pressAndSettle(shown(), "Continue");
        flip(0);
        if (disableCommunityTab) flip(1);
        pressAndSettle(service->preferencePopupVC(), "Continue");
    }

    std::unique_ptr<NoUserDataPopupService> service;
    int completions = 0;
};

// Follows the whole exchange once, including a refused Continue and a second press on ENABLE.
TEST_F(NoUserDataPopupServiceTest, ContinuingNeedsTheModeSwitchThenEnableStoresBothChoicesAndReportsOnce) {
    service->show();
    settle();
    EXPECT_EQ(shownTitle(), "\"No User Data\" Mode");
    // A QPointer turns null when its object is destroyed, so the later check proves deletion and
    // not merely hiding.
    QPointer<PopupViewController> instruction = service->popup();
    EXPECT_EQ(dimmingViews().size(), 1);

    pressAndSettle(shown(), "Continue");
    QPointer<PopupViewControllerPreference> preferences = service->preferencePopupVC();
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_FALSE(instruction) << "the instruction popup went once it was dismissed";
    // Still one dimming view after the change of popup: the instruction's was not left beneath the
    // new one.
    EXPECT_EQ(dimmingViews().size(), 1);

    pressAndSettle(preferences, "Continue");
    EXPECT_TRUE(preferences && preferences->isVisible()) << "the mode switch is off: the popup stays";
    EXPECT_EQ(service->popup(), nullptr);

    flip(0);
    pressAndSettle(preferences, "Continue");
    EXPECT_FALSE(preferences);
    EXPECT_EQ(service->preferencePopupVC(), nullptr);
    QPointer<PopupViewControllerAnimation> final = shown();
    ASSERT_TRUE(final);
    EXPECT_EQ(final->buttons().at(1)->title(), "ENABLE");
    EXPECT_FALSE(stored(modeKey) || stored(communityKey)) << "nothing before ENABLE";

    bool storedFirst = false;
    // Replaces the fixture's completion, so it has to count for itself. It reads the defaults at
    // the moment of the report, which a check after the press could not do. It captures locals by
    // reference and must not run once the test body has ended.
    service->setCompletion([&] {
        ++completions;
        storedFirst = stored(modeKey) && stored(communityKey);
        EXPECT_TRUE(final && final->isVisible()) << "the final popup has only begun to leave";
    });
    // Held animations keep the popup in the middle of leaving. That is why press() is used without
    // settling here: the report, the stored values and the second press are all observed before
    // the popup is gone.
    Animator::setMode(Animator::Mode::Held);
    press(final, "ENABLE");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(storedFirst) << "both choices are stored before the report";
    EXPECT_TRUE(UserDefaults::standard().boolValue(modeKey));
    // The community switch was never touched, yet its key must exist and hold false.
    EXPECT_TRUE(stored(communityKey));
    EXPECT_FALSE(UserDefaults::standard().boolValue(communityKey));
    press(final, "ENABLE");
    EXPECT_EQ(completions, 1) << "a second press while the popup leaves reports nothing more";
    Animator::finishHeld();
    settle();
    EXPECT_FALSE(final);
    EXPECT_EQ(service->popup(), nullptr);
    EXPECT_TRUE(dimmingViews().isEmpty());
}

TEST_F(NoUserDataPopupServiceTest, TheCommunitySwitchIsStoredAsChosen) {
    // Both rounds use the same service, so this also shows that a finished exchange can be started
    // again; the two reports add up to 2. The keys are cleared in between so that the second round
    // cannot pass on the first one's values.
    for (const bool disable : {false, true}) {
        SCOPED_TRACE(disable);
        forgetKeys();
        reachFinalConfirmation(disable);
        pressAndSettle(shown(), "ENABLE");
        EXPECT_TRUE(UserDefaults::standard().boolValue(modeKey));
        EXPECT_EQ(UserDefaults::standard().boolValue(communityKey), disable);
    }
    EXPECT_EQ(completions, 2);
}

// Cancel at the instruction, the preferences and the final confirmation.
TEST_F(NoUserDataPopupServiceTest, CancellingAtAnyStepStoresNothingReportsNothingAndLeavesNoPopup) {
    // Step 0 cancels the instruction, step 1 goes on once and cancels the preferences, step 2 also
    // flips the mode switch and cancels the final confirmation.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        service->show();
        settle();
        if (step >= 1) pressAndSettle(shown(), "Continue");
        if (step == 2) {
            flip(0);
            pressAndSettle(service->preferencePopupVC(), "Continue");
        }
        PopupViewControllerAnimation* top = step == 1 ? service->preferencePopupVC() : shown();
        // Taken before the press, because the plain pointer dangles once the cancelled popup has
        // deleted itself.
        QPointer<PopupViewControllerAnimation> cancelled = top;
        pressAndSettle(top, "Cancel");
        EXPECT_FALSE(cancelled) << "the popup deletes itself once gone";
        EXPECT_EQ(service->popup(), nullptr);
        EXPECT_EQ(service->preferencePopupVC(), nullptr);
        EXPECT_TRUE(dimmingViews().isEmpty());
    }
    EXPECT_FALSE(stored(modeKey) || stored(communityKey));
    EXPECT_EQ(completions, 0);
}

TEST_F(NoUserDataPopupServiceTest, APopupTheFactoryCannotMakeStopsTheExchange) {
    // Registering under an existing identifier replaces its scene. The factory now yields a popup
    // of another type for the preferences step, so the instruction still appears but Continue
    // leads nowhere and leaves no dimming behind.
    SceneRegistry::shared().registerScene(Storyboard::popupsName, PopupViewControllerPreference::sceneIdentifier,
                                          [] { return PopupViewController::make<PopupViewControllerContainer>(); });
    service->show();
    settle();
    pressAndSettle(shown(), "Continue");
    EXPECT_EQ(service->preferencePopupVC(), nullptr);
    EXPECT_TRUE(dimmingViews().isEmpty());

    // Now the scene of the first step is replaced as well, so show() itself ends without a popup.
    SceneRegistry::shared().registerScene(Storyboard::popupsName, QStringLiteral("AnimationTitleTop"),
                                          [] { return PopupViewController::make<PopupViewControllerContainer>(); });
    service->show();
    settle();
    EXPECT_EQ(service->popup(), nullptr);
    EXPECT_TRUE(dimmingViews().isEmpty());
    EXPECT_EQ(completions, 0);
}

// The screen owns the service: letting go of it takes its popups away, and nothing of the
// exchange runs afterwards.
TEST_F(NoUserDataPopupServiceTest, ReleasingTheServiceTakesItsPopupsAlong) {
    service->show();
    settle();
    pressAndSettle(shown(), "Continue");
    QPointer<PopupViewControllerPreference> preferences = service->preferencePopupVC();
    ASSERT_TRUE(preferences);
    // Destroys the service while its preferences popup is on screen; settling afterwards gives
    // deferred deletion and any late callback the chance to run.
    service.reset();
    settle();
    EXPECT_FALSE(preferences);
    EXPECT_TRUE(dimmingViews().isEmpty());
    EXPECT_FALSE(stored(modeKey));
}

TEST_F(NoUserDataPopupServiceTest, WithoutAWindowNothingIsShownAndNothingIsLeft) {
    // With the only window hidden there is nothing to present over. show() must then drop its
    // popup and must not report a completion.
    window.hide();
    service->show();
    settle();
    EXPECT_EQ(service->popup(), nullptr);
    EXPECT_EQ(completions, 0);
}

TEST_F(NoUserDataPopupServiceTest, BaseDismissEndsWithTheCompletionAndShowWithShowsNothing) {
    // showWith() gives a false result and creates no popup, whereas dismiss() runs the completion
    // even when there is nothing to dismiss.
    EXPECT_FALSE(service->showWith(AppConfigType::CommunityActivitiesTab));
    EXPECT_EQ(service->popup(), nullptr);
    service->dismiss();
    EXPECT_EQ(completions, 1) << "without a popup, the completion alone";

    service->show();
    settle();
    QPointer<PopupViewController> instruction = service->popup();
    service->dismiss();
    // Checked before settling: the report comes during dismiss() itself, not when the popup has
    // finished leaving. The count is 2 because the earlier dismiss() already reported once.
    EXPECT_EQ(completions, 2);
    settle();
    EXPECT_FALSE(instruction);
    EXPECT_TRUE(dimmingViews().isEmpty());
}

}  // namespace
