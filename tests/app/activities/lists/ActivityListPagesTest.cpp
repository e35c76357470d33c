// The Activities section's maker's and community lists as the application registers them, over
// the fake content service: each lists its own pages, reports an opened activity before its
// details load, names itself to analytics, and keeps the user's filter when it appears again.
#include "app/activities/lists/ActivityCommunityViewController.h"
#include "app/activities/lists/ActivityKuldarViewController.h"
#include "app/activities/lists/ActivityListScenes.h"
#include "app/browse/lists/ActivityContentCollectionDataSource.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

class ActivityListPages : public ActivityListsFixture {
protected:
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
        list->didSelectItemAtIndexPath({1, 0});
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, c.event);
        EXPECT_EQ(analytics.events[0].properties.value("activity_id"), list->activityDataSource()->activities[0]->identifier());
        EXPECT_EQ(ProgressHud::status(), "Loading...") << "reported before the details load";
        settleUntil([&] { return !ProgressHud::isVisible() || ProgressHud::status() != "Loading..."; });
        ProgressHud::dismiss();

        // A choice of the user's stays when the screen appears again.
        FilterModel chosen = *list->selectedFilter();
        chosen.robotSelected = 3;
        list->filterSelected(chosen);
        const FilterModel options = *list->filterModel;
        list->setupFilter();
        EXPECT_EQ(list->selectedFilter()->robotSelected, 3);
        EXPECT_EQ(list->filterModel->sortByArray.size(), options.sortByArray.size());
        settleUntil([&] { return activities->activityOperationQueue().operationCount() == 0; });
        window.setRootViewController(nullptr);
    }
}

}  // namespace
}  // namespace kuldar::test
