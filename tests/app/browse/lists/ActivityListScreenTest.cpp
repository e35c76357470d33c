// The activity list screen over the fake content service: a tap on an activity started only on
// this device uploads it first and opens the details when the upload has ended (nothing when it
// was called off); signed out, or for an activity the service knows, the details load at once
// under the HUD; a failed load shows its error; sort and filter choices are reported.
#include "app/browse/lists/ActivityContentCollectionViewController.h"
#include "app/browse/lists/ActivityKuldarDataSource.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/Window.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

// The maker's list as a concrete screen would make it, with the screens it opens and the activities
// it reports kept.
class MakersList : public ActivityContentCollectionViewController {
public:
    ContentCollectionDataSource* setupDataSources() override {
        ActivityContentCollectionViewController::setupDataSources();
        return new ActivityKuldarDataSource(collectionView(), *filterModel);
    }
    void setupFilter() override {
        if (!filterModel) filterModel = FilterModel::initKuldarActivitiesFilter();
    }
    bool shouldLoadMoreItems() override { return activityDataSource()->hasMoreActivities(); }
    std::optional<QString> analyticsScreenTitle() const override { return QStringLiteral("kuldar_activities"); }
    void trackAnalyticsFor(const ActivityModelPtr& activity) override {
        tracked.append(activity->identifier().value_or("?"));
        hudWhenTracked = ProgressHud::isVisible();
    }
    void prepareForSegue(Segue& segue, const QVariant& sender) override {
        segues.append(segue.identifier());
        senders.append(sender);
    }

    QStringList tracked;
    bool hudWhenTracked = true;
    QStringList segues;
    QVariantList senders;
};

class ActivityListScreen : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        SceneRegistry& registry = SceneRegistry::shared();
        registry.registerScene("Test", "Activities", [] { return new MakersList; });
        registry.registerScene("Test", "Details", [] { return new AppViewController; });
        registry.addSegue("Test", "Activities",
                          SegueTemplate::custom(ContentCollectionViewController::activityDetailsSegue, "Details", [](Segue&) {}, "Test"));
        list = registry.instantiateAs<MakersList>("Test", "Activities");
        ASSERT_TRUE(list);
        list->setNetworkCheck([] { return true; });
        list->setLoginCheck([this] { return accounts.isLoggedIn(); });
        window.setRootViewController(list);
        window.resize(900, 600);
        window.makeKeyAndVisible();
        list->loadViewIfNeeded();
        list->contentDataSource()->setNetworkCheck([] { return true; });
        // Both pages: the window shows every card, and the last one asks for the next page.
        settleUntil([&] {
            const ActivityContentCollectionDataSource* source = list->activityDataSource();
            return source->activities.size() == 3 && !source->showLoadingMoreCells;
        });
    }
    void TearDown() override {
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }

    // The maze activity, first on the list.
    const IndexPath maze{1, 0};
    Window window;
    QPointer<MakersList> list;
};

TEST_F(ActivityListScreen, AnActivityStartedOnlyHereIsUploadedBeforeItsDetailsOpen) {
    test::screenshot(window, "activity-list");
    const auto local = localChallenge("L-1", "act-7");
    service.script("GET", root("/challenges/myself/get_or_assign/act-7"), challengeReply("c-1", "act-7"));
    service.clearRequests();

    list->didSelectItemAtIndexPath(maze);
    EXPECT_EQ(list->currentSelectedIndexPath(), maze);
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::started);
    EXPECT_TRUE(list->tracked.isEmpty()) << "nothing loads while the upload runs";
    settleUntil([&] { return !list->segues.isEmpty(); });

    ASSERT_FALSE(sent().isEmpty());
    EXPECT_EQ(sent().first(), "GET " + root("/challenges/myself/get_or_assign/act-7"));
    EXPECT_EQ(list->tracked, QStringList{"act-7"});
    EXPECT_EQ(list->segues, QStringList{"ActivityDetailsSegue"});
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_FALSE(challengeWithId("L-1")) << "the local copy gave way to the service's";
}

TEST_F(ActivityListScreen, AnUploadCalledOffOpensNothing) {
    localChallenge("L-1", "act-7");
    service.script("GET", root("/challenges/myself/get_or_assign/act-7"), challengeReply("c-1", "act-7"));
    list->didSelectItemAtIndexPath(maze);
    controller->cancel();
    settleUntil([&] { return controller->status() == SyncingChallengeController::SyncingState::free; });
    settleUntil([&] { return activities->activityOperationQueue().operationCount() == 0; });
    EXPECT_TRUE(list->segues.isEmpty());
    EXPECT_TRUE(list->tracked.isEmpty());
}

// Signed out a local started activity opens at once from the store; so does an activity never
// started. Nothing is uploaded, and the activity is reported before the HUD comes up.
TEST_F(ActivityListScreen, OtherwiseTheDetailsLoadAtOnce) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "never started" : "signed out");
        list->segues.clear();
        list->senders.clear();
        service.clearRequests();
        if (!signedIn) {
            localChallenge("L-1", "act-7");
            // Signed out with the work kept: no user and no token.
            QFuture<void> out = accounts.logoutAndClearUser(true);
            // The list loads again for nobody.
            settleUntil([&] { return out.isFinished() && !list->activityDataSource()->showLoadingSection; });
        } else {
            signIn("t0k3n");
            service.script("GET", "/api/v1/challenges/myself/get/act-7/", FakeReply::jsonText(R"({"detail": "Not found."})", 404));
            store().write([&] { store().deleteObject(challengeWithId("L-1")); });
        }
        list->didSelectItemAtIndexPath(maze);
        EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::free);
        EXPECT_FALSE(list->hudWhenTracked);
        EXPECT_TRUE(ProgressHud::isVisible());
        EXPECT_EQ(ProgressHud::status(), "Loading...");
        settleUntil([&] { return !list->segues.isEmpty(); });
        for (const QString& request : sent()) EXPECT_FALSE(request.contains("get_or_assign")) << request.toStdString();
        ASSERT_EQ(list->senders.size(), 1);
        if (signedIn) {
            const ActivityModelPtr opened = list->senders[0].value<ActivityModelPtr>();
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->identifier(), "act-7");
        } else {
            const auto opened = list->senders[0].value<std::shared_ptr<ChallengeModel>>();
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->identifier(), "L-1");
        }
    }
}

TEST_F(ActivityListScreen, AFailedLoadShowsItsErrorAndATapOffTheCardsDoesNothing) {
    service.script("GET", "/api/v1/challenges/myself/get/act-7/", FakeReply::serviceError(500, 0, "The details are away."));
    list->didSelectItemAtIndexPath(maze);
    settleUntil([&] { return ProgressHud::status() != "Loading..."; });
    EXPECT_EQ(ProgressHud::status(), "The details are away.");
    EXPECT_TRUE(list->segues.isEmpty());

    list->tracked.clear();
    for (const IndexPath& off : {IndexPath{1, 3}, IndexPath{1, -1}}) list->didSelectItemAtIndexPath(off);
    EXPECT_TRUE(list->tracked.isEmpty());
}

TEST_F(ActivityListScreen, SortAndFilterChoicesAreReportedWithTheScreensName) {
    list->sortItemSelected(list->filterModel->sortByArray.last());
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "activity_sort_applied");
    EXPECT_EQ(analytics.events.back().properties.value("category"), "kuldar_activities");

    analytics.events.clear();
    FilterModel chosen = *list->filterModel;
    chosen.robotSelected = 3;
    list->filterSelected(chosen);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "activity_filter_applied");
    EXPECT_EQ(analytics.events.back().properties.value("category"), "kuldar_activities");
    ASSERT_TRUE(list->selectedFilter());
    EXPECT_EQ(list->selectedFilter()->robotSelected, 3) << "the choice is in force";
}

}  // namespace
}  // namespace kuldar::test
