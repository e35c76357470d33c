// The steps screen beside the program screen, opened by the real activity details screen over
// the fake content service: the first answer starts the activity on the service through the
// details screen, and a refused answer leaves the stored one.
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/ActivityStepScenes.h"
#include "app/activities/steps/StepAnswerTextEntryCell.h"
#include "app/activities/steps/StepsBottomBar.h"
#include "app/program/canvas/CanvasContainerActivityMode.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

// Runs the details screen, the steps screen and the popups as they are, with only the program
// canvas and the service replaced. SetUp registers the scenes and scripts the two GET replies; a
// test scripts the POST for its answer before it calls openSteps(), then drives the steps screen
// and compares what was sent, what is stored and what is shown.
class ActivityStepsHostTest : public ActivityDetailFixture {
protected:
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        SceneRegistry& registry = SceneRegistry::shared();
        ActivityDetailViewController::registerScenes(registry);
        ActivityStepScenes::registerScenes(registry);
        PopupScenes::registerScenes(registry);
        CanvasScenes::registerScenes(registry);
        // Puts the fake canvas behind the editor scene, after CanvasScenes has registered its own.
        // The lambda captures the fixture, so the scene may be created only while the fixture
        // lives.
        registry.registerScene("Program", "EditorViewController", [this] { return new FakeCanvas(timeline); });
        // Supplies the challenge id "c-1", which the answer addresses, storedAnswer() and the
        // checks on challengeId() all depend on.
        service.script("GET", "/api/v1/challenges/myself/get_or_assign/act-7/",
                       FakeReply::json(QJsonObject{{"id", "c-1"}, {"activities", QJsonArray{QJsonObject{{"activity_id", "act-7"}, {"public_activity_id", "act-7"}}}}}));
        // Serves the same JSON that openSteps() builds its model from, so fetching the activity
        // again brings the same two steps.
        service.script("GET", "/api/v1/activities/act-7/", FakeReply::json(activityJson()));
    }
    // The program screen presented over the details goes with the window, while the main queue
    // it stops its robot work on is still here.
    void TearDown() override {
        window.reset();
        // Qt holds back objects given to deleteLater() until control returns to an event loop. A
        // test has no such return, so the deletions are delivered by hand, for every receiver,
        // before the base fixture goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settleAll();
        ActivityDetailFixture::TearDown();
    }
    // Two steps: a mark (order 1) and a text question (order 2).
    static QJsonObject activityJson() {
        // Each step becomes a section in the steps list: order 1 is section 0 and order 2 is
        // section 1, which is how the tests address them.
        const QJsonArray steps{
            QJsonObject{{"id", "s1"}, {"title", "Get ready"}, {"order", 1}, {"description", "<p>Charge the robot.</p>"},
                        {"answer", QJsonObject{{"answer_type", "C"}, {"question", "Done?"}}}},
            QJsonObject{{"id", "s2"}, {"title", "Explain"}, {"order", 2}, {"answer", QJsonObject{{"answer_type", "T"}, {"question", "Why?"}}}}};
        return QJsonObject{{"id", "act-7"}, {"latest_public_id", "act-7"}, {"name", "Maze Runner"}, {"steps", steps}};
    }
    // The details screen in a window, then its action: the program screen with the steps.
    ActivityStepContainerScreen* openSteps() {
        details = SceneRegistry::shared().instantiateAs<ActivityDetailViewController>(Storyboard::mainName, ActivityDetailViewController::sceneIdentifier);
        details->setActivity(ActivityModel::fromJson(activityJson()));
        window->setRootViewController(new NavigationController(details));
        window->resize(1000, 800);
        window->makeKeyAndVisible();
        // The segue presents over the details screen, so it waits until that screen is visible.
        settleUntil([&] { return details->isVisible(); });
        details->performSegue(ActivityDetailViewController::activityStepsSegue);
        settleAll();
        // The segue returns nothing, so the program screen is looked up among the window's
        // children by its activity mode. Without one, or with a steps screen of another type, the
        // result is null and the tests stop at their first assertion.
        for (auto* canvas : window->findChildren<CanvasContainerViewController*>())
            if (canvas->activityMode()) return dynamic_cast<ActivityStepContainerScreen*>(canvas->activityMode()->activityStepsScreen());
        return nullptr;
    }
    // Reads the answer from the store and not from the screen. The bracketed texts keep a missing
    // challenge and a missing answer apart from an answer without a value, which gives an empty
    // string.
    QString storedAnswer(qint64 order) {
        const auto challenge = challengeWithId("c-1");
        if (!challenge) return "<no challenge>";
        for (const auto& answer : challenge->answers())
            if (answer->order() == order) return answer->answer().value_or(QString());
        return "<none>";
    }

    // Held by pointer so that TearDown can destroy the window ahead of the base fixture.
    std::unique_ptr<Window> window = std::make_unique<Window>();
    // Turns null if the screen is deleted, hence the assertion on it before its challenge is read.
    QPointer<ActivityDetailViewController> details;
    QStringList timeline;
};

TEST_F(ActivityStepsHostTest, TheFirstAnswerStartsTheActivityOnTheServiceThroughTheDetails) {
    // The address ends in the step's order, 1 here and 2 in the other test. The reply's "on" is
    // the value the wait below looks for in the store.
    service.script("POST", "/api/v1/challenges/c-1/answers/0/1/", FakeReply::json(QJsonObject{{"id", "a-1"}, {"order", 1}, {"answer", "on"}}));
    ActivityStepContainerScreen* steps = openSteps();
    ASSERT_TRUE(steps) << "the steps beside the program screen";
    ASSERT_TRUE(steps->footerView()->isVisible());
    // Taps the last row of section 0, the mark of the first step: with three rows that would be
    // item 2.
    steps->didSelectItemAtIndexPath(*steps->collectionView(), {0, steps->collectionView()->numberOfItemsInSection(0) - 1});
    settleUntil([&] { return storedAnswer(1) == "on"; });
    EXPECT_TRUE(sent().contains("GET /api/v1/challenges/myself/get_or_assign/act-7/")) << sent().join("\n").toStdString();
    EXPECT_TRUE(sent().contains("POST /api/v1/challenges/c-1/answers/0/1/")) << sent().join("\n").toStdString();
    // The wait above ends as soon as the answer is stored; the bar, the toast and the details
    // screen are checked only after the remaining work has run.
    settleAll();
    EXPECT_EQ(steps->challengeId(), "c-1");
    EXPECT_FALSE(steps->footerView()->isVisible()) << "the start bar goes";
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->challenge());
    EXPECT_EQ(details->challenge()->identifier(), "c-1") << "the details screen holds the started activity";
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Activity Started");
    EXPECT_FALSE(ProgressHud::isVisible());
    screenshot(*window, "activity-steps-started-from-details");
}

TEST_F(ActivityStepsHostTest, ARefusedAnswerShowsTheErrorAndKeepsTheStoredOne) {
    service.script("POST", "/api/v1/challenges/c-1/answers/0/2/", FakeReply::serviceError(500, 0, "The answer could not be saved."));
    ActivityStepContainerScreen* steps = openSteps();
    ASSERT_TRUE(steps);
    // Scrolls without animation so that the row is in view when its cell is asked for; the cast
    // below fails on a null cell.
    steps->collectionView()->scrollToItemAtIndexPath({1, steps->collectionView()->numberOfItemsInSection(1) - 1},
                                                     CollectionView::ScrollPosition::Top, false);
    settleAll();
    QWidget* entry = steps->collectionView()->cellForItemAtIndexPath({1, steps->collectionView()->numberOfItemsInSection(1) - 1});
    ASSERT_TRUE(qobject_cast<StepAnswerTextEntryCell*>(entry));
    // Calls the screen the way the cell would when editing ends, which leaves typing out of the
    // test.
    steps->stepAnswerCellDidFinishWithAnswer("Friction slows it.", entry);
    settleUntil([&] { return ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error; });
    EXPECT_EQ(ProgressHud::status(), "The answer could not be saved.");
    // Holds whether the store has no answer or an older one; only the refused text must not be
    // there.
    EXPECT_NE(storedAnswer(2), "Friction slows it.");
    EXPECT_EQ(steps->challengeId(), "c-1") << "the start itself went through";
}

}  // namespace
}  // namespace kuldar::test
