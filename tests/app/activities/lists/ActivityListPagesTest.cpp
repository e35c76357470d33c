// The Activities section's maker's and community lists as the application registers them, over
// the fake content service: each lists its own pages, reports an opened activity before its
// details load, names itself to analytics, and keeps the user's filter when it appears again.
#include "app/activities/lists/ActivityCommunityViewController.h"
#include "app/activities/lists/ActivityKuldarViewController.h"
#include "app/activities/lists/ActivityListScenes.h"
#include "app/browse/lists/ActivityContentCollectionDataSource.h"
#include "app/content/filters/FilterManager.h"
#include "app/content/filters/FilterOptionsRequests.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPromise>

namespace kuldar::test {
namespace {

// The filter catalogues' three requests, answered when the test says.
class PendingCatalogues : public FilterOptionsRequests {
public:
    // Being online makes the manager send its requests, which then stay open until settleAll is
    // called.
    bool isOnline() const override { return true; }
    QFuture<QJsonValue> get(const QString&) override { return pend(); }
    QFuture<QJsonValue> optionsOnVersion2(const QString&) override { return pend(); }
    // Every request answered (empty catalogues, activity options with a grade scale) or failed.
    void settleAll(bool succeed) {
        const QJsonObject options{{"activity_model_options", QJsonObject{{"ages", QJsonObject{{"min", 3}, {"max", 4}, {"names", QJsonArray{"A", "B"}}}}}}};
        for (const auto& promise : promises) {
            // The answers go by the order of asking: the last request gets the activity options
            // and the earlier ones get empty arrays. If the manager asked in another order, this
            // would have to change with it.
            if (succeed) promise->addResult(promise == promises.last() ? QJsonValue(options) : QJsonValue(QJsonArray{}));
            else promise->setException(Error(QStringLiteral("ServerManager"), 500, QStringLiteral("Broken")));
            // A result or an exception alone does not complete a future; finish() does, and it is
            // needed on both paths.
            promise->finish();
        }
    }

private:
    // Each promise is kept in the list because a QPromise destroyed before it is finished cancels
    // its future, and the manager would then see a cancelled load instead of a pending one.
    QFuture<QJsonValue> pend() {
        auto promise = std::make_shared<QPromise<QJsonValue>>();
        promise->start();
        promises.append(promise);
        return promise->future();
    }
    QList<std::shared_ptr<QPromise<QJsonValue>>> promises;
};

class ActivityListPages : public ActivityListsFixture {
protected:
    // The list leaves the window before the scenes are cleared and the base fixture goes, so it is
    // not left on show without the services it uses.
    void TearDown() override {
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    Window window;
};

TEST_F(ActivityListPages, EachListShowsItsPagesAndReportsWhatIsOpened) {
    ActivityListScenes::registerScenes(SceneRegistry::shared());
    const struct {
        QString scene;
        QString page;
        QString event;
        QStringList listed;
    } cases[] = {
        {"KuldarActivities", "kuldar_activities", "activity_kuldar_viewed", {"Maze Runner", "Light Show"}},
        {"CommunityActivities", "community_activities", "activity_community_viewed", {"Rover Race"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene.toStdString());
        auto* list = SceneRegistry::shared().instantiateAs<ActivityContentCollectionViewController>(Storyboard::activitiesName, c.scene);
        ASSERT_TRUE(list);
        // The controller and its data source each have a network check of their own. The one on
        // the data source is set further down, once the view has been loaded.
        list->setNetworkCheck([] { return true; });
        list->setLoginCheck([this] { return accounts.isLoggedIn(); });
        window.setRootViewController(list);
        window.resize(900, 600);
        window.makeKeyAndVisible();
        list->loadViewIfNeeded();
        list->contentDataSource()->setNetworkCheck([] { return true; });
        settleUntil([&] { return !list->activityDataSource()->activities.isEmpty(); });
        EXPECT_EQ(names(list->activityDataSource()->activities), c.listed);
        EXPECT_EQ(list->analyticsScreenTitle(), c.page);
        EXPECT_TRUE(list->shouldLoadMoreItems());
        if (c.scene == "KuldarActivities") test::screenshot(window, "activity-list-kuldar");

        analytics.events.clear();
        // Section 1, item 0 is the first activity, as the comparison with activities[0] below
        // confirms.
        list->didSelectItemAtIndexPath({1, 0});
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, c.event);
        EXPECT_EQ(analytics.events[0].properties.value("activity_id"), list->activityDataSource()->activities[0]->identifier());
        // Checked before anything settles: the event is already there while the HUD still says
        // that the details are loading.
        EXPECT_EQ(ProgressHud::status(), "Loading...") << "reported before the details load";
        settleUntil([&] { return !ProgressHud::isVisible() || ProgressHud::status() != "Loading..."; });
        ProgressHud::dismiss();

        // A choice of the user's stays when the screen appears again.
        FilterModel chosen = *list->selectedFilter();
        chosen.robotSelected = 3;
        list->filterSelected(chosen);
        // A copy, taken before setupFilter runs again, so the comparison below is not made with
        // the object that the call may change.
        const FilterModel options = *list->filterModel;
        list->setupFilter();
        EXPECT_EQ(list->selectedFilter()->robotSelected, 3);
        EXPECT_EQ(list->filterModel->sortByArray.size(), options.sortByArray.size());
        // Loads started by the new filter have to run out before the list is taken down, or they
        // would carry over into the next pass.
        settleUntil([&] { return activities->activityOperationQueue().operationCount() == 0; });
        window.setRootViewController(nullptr);
    }
}

// Options made before the catalogues arrived are made again with them, over a choice the user made
// meanwhile; a failed load keeps the options and the choice.
TEST_F(ActivityListPages, TheOptionsAreMadeAgainWhenTheCataloguesArrive) {
    ActivityListScenes::registerScenes(SceneRegistry::shared());
    FilterManager& catalogues = FilterManager::sharedInstance();
    for (const bool arrive : {true, false}) {
        SCOPED_TRACE(arrive ? "arrived" : "failed");
        PendingCatalogues requests;
        // The manager is shared, so each pass puts it back to not loaded. Otherwise the second
        // pass would find the catalogues already there and send no request.
        catalogues.setFilterOptionsInitializationState(FilterManager::NotLoaded);
        catalogues.setRequests(&requests);
        // This list is never given to a window, so the test owns it. It is declared after the
        // requests and is therefore destroyed before them.
        std::unique_ptr<ActivityContentCollectionViewController> list(
            SceneRegistry::shared().instantiateAs<ActivityContentCollectionViewController>(Storyboard::activitiesName, "KuldarActivities"));
        ASSERT_TRUE(list);
        list->setupFilter();
        ASSERT_TRUE(list->selectedFilter());
        FilterModel chosen = *list->selectedFilter();
        chosen.robotSelected = 3;
        list->setSelectedFilter(chosen);
        // The choice made above falls between the first making of the options and this answer,
        // which is the case under test.
        requests.settleAll(arrive);
        settleUntil([&] { return catalogues.filterOptionsInitializationState() != FilterManager::Loading; });
        // The manager's state can change before the list has heard of it; one more turn of the
        // event loop delivers what was queued.
        QApplication::processEvents();
        EXPECT_EQ(catalogues.filterOptionsInitializationState(), arrive ? FilterManager::Loaded : FilterManager::NotLoaded);
        // When the catalogues arrive, the filter is made anew and the chosen 3 is gone. When they
        // fail, it is still there, so the value is present exactly when arrive is false.
        EXPECT_EQ(list->selectedFilter()->robotSelected.has_value(), !arrive);
        // The requests object ends with this pass, so the shared manager must not keep its
        // address.
        catalogues.setRequests(nullptr);
    }
    catalogues.setFilterOptionsInitializationState(FilterManager::NotLoaded);
}

}  // namespace
}  // namespace kuldar::test
