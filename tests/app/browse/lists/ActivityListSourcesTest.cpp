// The maker's and the community's activity lists over the fake content service: the first page
// forced, the pages after it appended under the load-more cells, nothing asked after the last
// page, a failed page that keeps the pages before it, and the items a position gives.
#include "app/browse/lists/ActivityCommunityDataSource.h"
#include "app/browse/lists/ActivityKuldarDataSource.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"

namespace kuldar::test {
namespace {

// The sources are driven directly, without a collection view. Both helpers pass the source its own
// filterModel, so a load runs under the filter that source was made with, and each returns once
// the load has ended or the wait has failed the test.
class ActivityListSources : public ActivityListsFixture {
protected:
    // Loads the next page and waits until its load-more cells have gone; after the last page
    // there is nothing to wait for.
    void nextPage(ActivityContentCollectionDataSource& source, bool underWay = true) {
        source.loadNextPageWithOrder(*source.filterModel);
        // The flag is read before settleUntil first runs the queue, so a page under way must show
        // its cells as soon as it is asked for. With underWay false the wait is met on its first
        // turn, which still lets stray work run.
        EXPECT_EQ(source.showLoadingMoreCells, underWay);
        settleUntil([&] { return !source.showLoadingMoreCells; });
    }
    void refresh(ActivityContentCollectionDataSource& source) {
        std::optional<QFuture<void>> load = source.refreshData(*source.filterModel, true);
        // A load that was refused gives an empty optional, which must not be dereferenced below.
        // The assertion leaves only this helper, so the calling test goes on with its own checks.
        ASSERT_TRUE(load);
        EXPECT_TRUE(source.showLoadingSection);
        settleUntil([&] { return load->isFinished(); });
    }
};

TEST_F(ActivityListSources, PagesAreAppendedUntilTheLastAndNothingIsAskedAfterIt) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ActivityContentCollectionDataSource>()> make;
        QStringList firstPage;
        QStringList bothPages;
        // Reads the list the activity manager keeps, not the source's pages; it is expected to
        // stay empty while the source fills.
        std::function<QList<ActivityModelPtr>()> ownList;
    };
    const Case cases[] = {
        {"maker's",
         [] { return std::make_unique<ActivityKuldarDataSource>(nullptr, FilterModel::initKuldarActivitiesFilter()); },
         {"Maze Runner", "Light Show"},
         {"Maze Runner", "Light Show", "Dance Floor"},
         [this] { return activities->kuldarActivities(); }},
        {"community's",
         [] { return std::make_unique<ActivityCommunityDataSource>(nullptr, FilterModel::initCommunityActivitiesFilter()); },
         {"Rover Race"},
         {"Rover Race", "Pen Plotter"},
         [this] { return activities->communityActivities(); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ActivityContentCollectionDataSource> source = c.make();
        source->setNetworkCheck([] { return true; });
        EXPECT_EQ(source->noResultsTitle, "No Activities Found") << c.name;
        EXPECT_TRUE(source->needFilter && source->showNoInternet) << c.name;

        refresh(*source);
        EXPECT_EQ(names(source->activities), c.firstPage) << c.name;
        EXPECT_FALSE(source->showLoadingSection || source->showEmptySection) << c.name;
        EXPECT_TRUE(source->hasMoreActivities()) << c.name;
        // The second page is added to the first: the maker's two names become three, the
        // community's one becomes two.
        nextPage(*source);
        EXPECT_EQ(names(source->activities), c.bothPages) << c.name;
        EXPECT_FALSE(source->hasMoreActivities()) << c.name;

        // The requests of the two pages already loaded are dropped, so that whatever is counted
        // next was caused by the call after the last page.
        service.clearRequests();
        nextPage(*source, false);
        EXPECT_TRUE(service.requests().isEmpty()) << c.name << ": nothing after the last page";
        EXPECT_EQ(names(source->activities), c.bothPages) << c.name;
        EXPECT_TRUE(c.ownList().isEmpty()) << c.name << ": the list's pages are its own, not the manager's default list";

        // A forced refresh starts again from the first page.
        refresh(*source);
        EXPECT_EQ(names(source->activities), c.firstPage) << c.name;
    }
}

TEST_F(ActivityListSources, AFailedPageKeepsThePagesBeforeIt) {
    ActivityKuldarDataSource source(nullptr, FilterModel::initKuldarActivitiesFilter());
    source.setNetworkCheck([] { return true; });
    refresh(source);
    // Scripted only once the first page is in; set any earlier, the failure would have met the
    // refresh and left no pages to keep.
    service.script("GET", "/api/v2/activities/", FakeReply::serviceError(500, 0, "Broken"));
    nextPage(source);
    EXPECT_EQ(names(source.activities), (QStringList{"Maze Runner", "Light Show"}));
    EXPECT_TRUE(source.showEmptySection);
    EXPECT_EQ(source.emptyCellTitle, "Error");
    EXPECT_TRUE(source.hasMoreActivities()) << "the same page can be asked again";

    // A failed first page lists what the manager still holds and says why.
    refresh(source);
    EXPECT_EQ(names(source.activities), (QStringList{"Maze Runner", "Light Show"}));
    EXPECT_EQ(source.emptyCellTitle, "Error");
}

TEST_F(ActivityListSources, APositionGivesAnActivityOnlyOverTheListedCards) {
    ActivityKuldarDataSource source(nullptr, FilterModel::initKuldarActivitiesFilter());
    source.setNetworkCheck([] { return true; });
    refresh(source);
    // The first page holds two activities, so row 1 is the last card and row 2 is already past the
    // end. The last two cases use row 0, which has a card, so only the flag can be what hides it.
    const struct {
        const char* name;
        bool loading;
        bool empty;
        int row;
        QString found;
    } cases[] = {
        {"first", false, false, 0, "Maze Runner"},   {"last", false, false, 1, "Light Show"},
        {"past the end", false, false, 2, ""},       {"negative", false, false, -1, ""},
        {"while loading", true, false, 0, ""},       {"over the empty cell", false, true, 0, ""},
    };
    for (const auto& c : cases) {
        // Both flags are written on every turn, so no case inherits the state of the one before
        // it.
        source.showLoadingSection = c.loading;
        source.showEmptySection = c.empty;
        const ActivityModelPtr activity = source.itemAtIndexPath({1, c.row}).value<ActivityModelPtr>();
        // A position without an activity gives a null pointer, turned into a null string here so
        // that the name is never read through it.
        EXPECT_EQ(activity ? activity->name().value_or("?") : QString(), c.found) << c.name;
    }
}

}  // namespace
}  // namespace kuldar::test
