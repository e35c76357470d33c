// The activity details screen over the real activity manager, the fake content service and the
// real store: its footer for learners and teachers, pull to refresh, the started activity's
// progress, cancelling, the program screen it opens and the sign-in change's HUD.
#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/browse/details/ContentDetailsSocialCell.h"
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Segue.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/program/canvas/CanvasContainerActivityMode.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"
#include "app/ui/kit/base/TrovFont.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

class ActivityDetailScreenTest : public ActivityDetailFixture {
protected:
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        ActivityDetailViewController::registerScenes(SceneRegistry::shared());
        // The program screen the action button opens, as a plain stand-in: the segue's
        // preparation is tested with a real one below.
        SceneRegistry::shared().registerScene(CanvasContainerViewController::storyboardName, CanvasContainerViewController::sceneIdentifier,
                                              [] { return new ViewController; });
    }
    void TearDown() override {
        window.setRootViewController(nullptr);
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        ActivityDetailFixture::TearDown();
    }
    ActivityDetailViewController* show(const ActivityModelPtr& shown, const std::shared_ptr<ChallengeModel>& challenge = nullptr) {
        auto* screen = SceneRegistry::shared().instantiateAs<ActivityDetailViewController>(Storyboard::mainName,
                                                                                        ActivityDetailViewController::sceneIdentifier);
        if (challenge) screen->setChallenge(challenge);
        else screen->setActivity(shown);
        window.setRootViewController(new NavigationController(screen));
        window.resize(700, 900);
        window.makeKeyAndVisible();
        settleUntil([&] { return screen->isVisible(); });
        return screen;
    }
    QString progressText(ActivityDetailViewController& screen) {
        auto* cell = qobject_cast<ContentDetailsSocialCell*>(screen.collectionView()->cellForItemAtIndexPath({0, 2}));
        if (!cell) return QString();
        const ContentDetailsSocialCell::Outlets& shown = cell->outlets();
        return (shown.progressLabel ? shown.progressLabel->text() : QString()) + "|" + (shown.statusLabel ? shown.statusLabel->text() : QString());
    }
    UIAlertController* presentedSheet(ActivityDetailViewController& screen) {
        for (ViewController* at = &screen; at; at = at->parentViewController())
            if (auto* sheet = qobject_cast<UIAlertController*>(at->presentedViewController())) return sheet;
        return nullptr;
    }

    Window window;
};

// A learner's action button spans the footer, a teacher's shares it with the assign button; once
// started it reads "Continue Activity" or "Continue", and a tap reports the activity continued.
TEST_F(ActivityDetailScreenTest, FooterForLearnersAndTeachers) {
    const ActivityModelPtr shown = activity({{"can_be_shared", true}});
    for (const bool teacher : {false, true}) {
        SCOPED_TRACE(teacher);
        AccountManager::sharedInstance().setCurrentUser(teacher ? std::make_shared<InstructorModel>() : nullptr);
        auto* plain = show(shown);
        EXPECT_EQ(plain->title(), "Maze Runner");
        // Upload Your Work for someone signed in (a guest has nowhere to send work), and the
        // activity's own share button.
        EXPECT_EQ(plain->navigationItem()->rightItems().size(), teacher ? 2 : 1);
        EXPECT_EQ(plain->uploadWorkButton() != nullptr, teacher);
        EXPECT_EQ(plain->assignButton()->isVisible(), teacher);
        if (!teacher) {
            EXPECT_GT(plain->activityActionButton()->width(), 600);
        }
        EXPECT_EQ(plain->analyticsScreenTitle(), "activity_details");
        // Titles in the application's bold face, not the platform's fallback.
        for (SolidButton* button : {plain->activityActionButton(), plain->assignButton()})
            EXPECT_EQ(button->titleFont().family(), TrovFont::boldTrovFontOfSize(17).family());

        auto* resumed = show(shown, started(shown, true, false));
        EXPECT_EQ(resumed->activityActionButton()->currentTitle(), teacher ? "Continue" : "Continue Activity");
        EXPECT_EQ(resumed->footerHeightOffset(), ActivityDetailViewController::actionButtonHeight);
        if (!teacher) {
            test::screenshot(window, "activity-details-started");
        }
        analytics.events.clear();
        resumed->activityActionButtonTapped();
        window.setRootViewController(nullptr);
        settleAll();
        ASSERT_FALSE(analytics.events.empty());
        EXPECT_EQ(analytics.events[0].name, "activity_continued");
        store().write([&] { store().deleteObject(challengeWithId("c-1")); });
    }
}

// The details drawer, as the lists and the main screens open it: its screen has loaded before the
// opener hands it the activity, and shows it once handed.
TEST_F(ActivityDetailScreenTest, TheDrawerShowsTheActivityHandedAfterLoading) {
    auto* drawer = SceneRegistry::shared().instantiateAs<DrawerNavigationController>(Storyboard::mainName,
                                                                                  ActivityDetailViewController::navigationScene);
    ASSERT_TRUE(drawer);
    auto* screen = qobject_cast<ActivityDetailViewController*>(drawer->topViewController());
    ASSERT_TRUE(screen);
    screen->loadViewIfNeeded();
    screen->setDrawerContent(QVariant::fromValue(activity({{"description", "Drive."}})));
    window.setRootViewController(drawer);
    window.resize(700, 900);
    window.makeKeyAndVisible();
    settleAll();
    EXPECT_EQ(screen->title(), "Maze Runner");
    ASSERT_TRUE(screen->activityDetailsDataSource());
    EXPECT_EQ(screen->activityDetailsDataSource()->numberOfItemsInSection(*screen->collectionView(), 1), 3);
}

// The content lists' and the workbook's "ActivityDetailsSegue" hands its activity or started
// activity to this screen, though the screen is a program details screen too.
TEST_F(ActivityDetailScreenTest, TheListsHandTheirActivityOver) {
    const ActivityModelPtr shown = activity();
    const std::shared_ptr<ChallengeModel> challenge = started(shown, true, true);
    for (const bool handsChallenge : {false, true}) {
        SCOPED_TRACE(handsChallenge);
        ContentCollectionViewController list;
        auto* drawer = SceneRegistry::shared().instantiateAs<DrawerNavigationController>(Storyboard::mainName,
                                                                                      ActivityDetailViewController::navigationScene);
        auto* screen = qobject_cast<ActivityDetailViewController*>(drawer->topViewController());
        Segue segue(ContentCollectionViewController::activityDetailsSegue, SegueKind::Modal, &list, drawer);
        list.prepareForSegue(segue, handsChallenge ? QVariant::fromValue(challenge) : QVariant::fromValue(shown));
        if (handsChallenge) {
            EXPECT_EQ(screen->challenge(), challenge);
        } else {
            EXPECT_EQ(screen->activity(), shown);
        }
        EXPECT_FALSE(screen->content());
        delete drawer;
    }
}

// Pulled, the reload asks the service again without the HUD and, ending well or badly, stops
// the spinner and gives the footer buttons back.
TEST_F(ActivityDetailScreenTest, PullToRefreshEitherWay) {
    auto* screen = show(activity());
    settleUntil([&] { return !ProgressHud::isVisible(); });
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        service.clearRequests();
        if (fails) {
            service.script("GET", "/api/v1/challenges/myself/get/act-7/", FakeReply::serviceError(500, 0, "down"));
            service.script("GET", "/api/v1/activities/act-7/", FakeReply::serviceError(500, 0, "down"));
        }
        screen->refreshControl()->pullToRefresh();
        EXPECT_FALSE(screen->activityActionButton()->isEnabled());
        EXPECT_FALSE(screen->assignButton()->isEnabled());
        EXPECT_FALSE(ProgressHud::isVisible());
        settleUntil([&] { return !screen->refreshControl()->isRefreshing(); });
        EXPECT_TRUE(screen->activityActionButton()->isEnabled());
        EXPECT_TRUE(screen->assignButton()->isEnabled());
        EXPECT_FALSE(ProgressHud::isVisible()) << "a failure shows nothing";
        EXPECT_TRUE(sent().contains("GET /api/v1/challenges/myself/get/act-7/"));
        EXPECT_EQ(screen->title(), "Maze Runner");
    }
}

// The progress card follows the started activity as the store has it: an answer given on the
// steps screen changes it in place, and the card reads it again without a step having to finish
// the activity; at 100 it shows the status instead.
TEST_F(ActivityDetailScreenTest, ProgressCardFollowsTheStartedActivity) {
    const ActivityModelPtr shown = activity();
    const std::shared_ptr<ChallengeModel> challenge = started(shown, true, true);
    auto* screen = show(shown, challenge);
    ASSERT_TRUE(progressText(*screen).startsWith("0% Done")) << progressText(*screen).toStdString();
    const struct {
        qint64 progression;
        bool finishStep;
    } cases[] = {{25, false}, {99, true}, {50, false}, {100, true}};
    for (const auto& one : cases) {
        store().write([&] { challenge->setProgression(one.progression); });
        if (one.finishStep) screen->activityStepContainerDidFinishStep();
        settleAll();
        const QString now = progressText(*screen);
        if (one.progression == 100) EXPECT_TRUE(now.endsWith("|" + challenge->statusString())) << now.toStdString();
        else EXPECT_TRUE(now.startsWith(QString("%1% Done|").arg(one.progression))) << one.progression << " " << now.toStdString();
    }
}

// Cancelling asks first; confirmed, a started activity made here goes from the store, the
// cancellation is reported and the screen closes. One the service refuses to delete stays.
TEST_F(ActivityDetailScreenTest, CancelActivity) {
    const ActivityModelPtr shown = activity();
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local);
        if (!local) service.script("DELETE", "/api/v1/challenges/c-1/", FakeReply::serviceError(500, 0, "Nope"));
        auto* screen = show(shown, started(shown, true, local));
        screen->didTapDeleteChallengeButtonFromSender(screen->collectionView());
        settleAll();
        UIAlertController* sheet = presentedSheet(*screen);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title(), "Cancel Activity");
        EXPECT_EQ(sheet->message(),
                  "Are you sure you want to cancel this activity? Cancelling will delete your activity and progress.");
        ASSERT_EQ(sheet->actions().size(), 2);
        EXPECT_EQ(sheet->actions()[1]->title(), "Dismiss");
        analytics.events.clear();
        const UIAlertActionPtr confirm = sheet->actions()[0];
        EXPECT_EQ(confirm->title(), "Cancel Activity");
        confirm->handler()(*confirm);
        EXPECT_EQ(ProgressHud::status(), "Cancelling Activity...");
        ASSERT_FALSE(analytics.events.empty());
        EXPECT_EQ(analytics.events[0].name, "activity_canceled");
        EXPECT_EQ(analytics.events[0].properties.value("activity_id"), "c-1");
        QPointer<ActivityDetailViewController> watched(screen);
        settleUntil([&] { return ProgressHud::status() != "Cancelling Activity..." || !ProgressHud::isVisible(); });
        EXPECT_EQ(challengeWithId("c-1") == nullptr, local);
        if (!local) {
            EXPECT_TRUE(ProgressHud::isVisible()) << "the error is told";
            ProgressHud::dismiss();
            store().write([&] { store().deleteObject(challengeWithId("c-1")); });
        }
        window.setRootViewController(nullptr);
        settleAll();
    }
}

// The action button's segue opens the program screen over the whole window from the bottom, in
// activity mode with the started activity; the "canvas" segue opens a program.
TEST_F(ActivityDetailScreenTest, OpensTheProgramScreen) {
    const ActivityModelPtr shown = activity();
    auto* screen = show(shown, started(shown, true, true));
    CanvasContainerViewController canvas;
    Segue steps(ActivityDetailViewController::activityStepsSegue, SegueKind::Modal, screen, &canvas);
    screen->prepareForSegue(steps, {});
    ASSERT_TRUE(screen->drawerTransitioningDelegate());
    EXPECT_EQ(screen->drawerTransitioningDelegate()->drawerType(), DrawerType::Bottom);
    EXPECT_LE(screen->drawerTransitioningDelegate()->maxDimension(), 0);
    EXPECT_FALSE(screen->drawerTransitioningDelegate()->shouldBlurBackground());
    EXPECT_EQ(canvas.transitioningDelegate(), screen->drawerTransitioningDelegate());
    EXPECT_TRUE(screen->isCanvasOpened());
    ASSERT_TRUE(canvas.activityMode());
}

// After a sign-in change the HUD waits for a reload; when none comes it goes after the time-out.
TEST_F(ActivityDetailScreenTest, SignInChangeHudEndsWithoutAReload) {
    auto* screen = show(activity());
    settleUntil([&] { return !ProgressHud::isVisible(); });
    screen->loginChanged();
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    EXPECT_TRUE(screen->isReloadingActivityAfterLogin());
    queue.advance(std::chrono::milliseconds(ActivityDetailViewController::loginReloadTimeoutMs));
    settleUntil([&] { return !ProgressHud::isVisible(); });
    EXPECT_FALSE(screen->isReloadingActivityAfterLogin());
}

}  // namespace
}  // namespace kuldar::test
