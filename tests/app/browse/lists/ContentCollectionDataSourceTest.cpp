/*
 * Checks how a content list turns its flags, filter and load results into sections and cells, on a
 * real grid with a test screen as delegate. Public calls on the data source change its flags, the
 * grid is reloaded from them, and the tests then read sections, cells and the names of the calls
 * the screen heard. Starting a refresh reloads the grid at once, whereas the end of a load queues
 * its reload, so the queue must be run before the grid is read. Filters also feed the bar above
 * the list and the analytics events.
 */
#include "tests/app/browse/lists/ContentListRig.h"

#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/browse/lists/SignInRequiredCollectionViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QScrollBar>
#include <QTest>

#include <functional>

namespace kuldar {
namespace {

using Section = ContentCollectionDataSource::Section;
using test::TestCards;
using test::TestListScreen;

// Builds a filter whose parts are chosen separately. The grades are numbered from 3, so two values
// give "Grade 3" and "Grade 4". For the kind, no value and an empty string are different cases:
// the first means no kind was set, the second a kind that is blank, and the tests below rely on
// that.
FilterModel filterWith(int values, bool robot, std::optional<QString> kind, QStringList sorts = {"Most Recent"}) {
    FilterModel filter;
    for (const QString& sort : sorts) filter.sortByArray.append(SortByModel(sort.toLower(), sort));
    for (int i = 0; i < values; ++i) filter.filterByArray.append(FilterByModel(QStringLiteral("Grade %1").arg(i + 3), "grade", "g"));
    if (robot) filter.robotSelected = 4;
    filter.programType = std::move(kind);
    return filter;
}

class ContentList : public test::ContentListRig {};

// The filter and content sections are there from the start, with zero items when they have nothing
// to show; the load-more section exists only while it is needed. Loading and empty states replace
// the items: two cards are set in those rows, yet the content section counts one.
TEST_F(ContentList, TheSectionsFollowTheListsFlags) {
    struct Row {
        const char* what;
        std::function<void(TestCards&)> set;
        QList<int> counts;
    };
    const QList<Row> rows{
        {"a list without a bar and nothing loaded", [](TestCards&) {}, {0, 0}},
        {"a bar", [](TestCards& c) { c.needFilter = true; }, {1, 0}},
        {"a bar hidden for the moment", [](TestCards& c) { c.needFilter = c.tempHideFilter = true; }, {0, 0}},
        {"loading shows one cell", [](TestCards& c) { c.cards = {"a", "b"}; c.showLoadingSection = true; }, {0, 1}},
        {"the empty state shows one cell", [](TestCards& c) { c.cards = {"a", "b"}; c.showEmptySection = true; }, {0, 1}},
        {"the items", [](TestCards& c) { c.cards = {"a", "b"}; }, {0, 2}},
        {"the load-more section", [](TestCards& c) { c.cards = {"a"}; c.showLoadingMoreCells = true; }, {0, 1, 1}},
    };
    for (const Row& row : rows) {
        // A new list for each row, so that flags set by one row do not carry over to the next.
        TestCards list;
        row.set(list);
        CollectionView grid;
        QList<int> counts;
        for (int section = 0; section < list.numberOfSectionsInCollectionView(grid); ++section)
            counts.append(list.numberOfItemsInSection(grid, section));
        EXPECT_EQ(counts, row.counts) << row.what;
    }
}

// The end of a load, row by row: what the content section says afterwards.
TEST_F(ContentList, TheEndOfALoadPicksTheStateOfTheContentSection) {
    struct Row {
        const char* what;
        std::function<void(TestListScreen&)> set;
        QStringList loaded;
        std::optional<Error> error;
        bool empty;
        QString title;
        QString message;
        bool tempHideFilter;
    };
    const Error failure("ServerManager", 500, "The server could not be reached.");
    const QList<Row> rows{
        {"items", [](TestListScreen&) {}, {"a", "b"}, {}, false, {}, {}, false},
        {"offline without items", [](TestListScreen& s) { s.online = false; s.cards.showNoInternet = true; }, {}, {}, true,
         "No Internet Connection", "Check your connection and pull to refresh.", false},
        {"offline without the no-internet state", [](TestListScreen& s) { s.online = false; }, {}, {}, true, "No Activities Found", "",
         false},
        {"offline with items", [](TestListScreen& s) { s.online = false; s.cards.showNoInternet = true; s.cards.cards = {"x"}; },
         {"x"}, {}, false, {}, {}, false},
        {"an error with its message", [](TestListScreen&) {}, {}, failure, true, "Error", "The server could not be reached.", false},
        {"an error without one replaces loaded items",
         [](TestListScreen& s) {
             // Two rules meet in this row. The card already listed gives way to the error, and
             // although the list hides its bar when signed out, a load that ended in an error
             // leaves the bar in place. The error carries no message, so the general wording is
             // used.
             s.cards.cards = {"x"};
             s.cards.hideSignedOutFilter = true;
         },
         {}, Error("ServerManager", 0), true, "Error", "An unexpected error has occurred.", false},
        {"no results for a filter", [](TestListScreen& s) { s.cards.filterCount = 2; s.cards.emptyTitle = "Nothing Yet"; }, {}, {},
         true, "No Activities Found", "Try a different filter", false},
        {"no results for a keyword",
         [](TestListScreen& s) {
             // The filter is optional and has to be created before its keyword is set. A keyword
             // alone, with a filter count of zero, is enough to get the filter wording instead of
             // "Nothing Yet".
             s.cards.filterModel = FilterModel();
             s.cards.filterModel->keyword = "maze";
             s.cards.emptyTitle = "Nothing Yet";
         },
         {}, {}, true, "No Activities Found", "Try a different filter", false},
        {"empty with its own title", [](TestListScreen& s) { s.cards.emptyTitle = "Nothing Yet"; s.cards.emptyMessage = "Make one."; },
         {}, {}, true, "Nothing Yet", "Make one.", false},
        {"empty without its own title", [](TestListScreen& s) { s.cards.emptyMessage = "Make one."; }, {}, {}, true,
         "No Activities Found", "Make one.", false},
        {"a signed-out list hides its bar after a load", [](TestListScreen& s) { s.cards.hideSignedOutFilter = true; }, {"a"}, {},
         false, {}, {}, true},
    };
    for (const Row& row : rows) {
        // A new screen for each row starts with an empty list of heard calls, which the count of
        // one refresh control below depends on.
        screen = std::make_unique<test::TestListScreen>();
        screen->resize(700, 500);
        screen->show();
        cards().needFilter = true;
        // The bar starts out hidden for the moment, so the rows that expect it back prove that the
        // end of the load cleared the flag.
        cards().tempHideFilter = true;
        cards().showLoadingSection = true;
        cards().showLoadingMoreCells = true;
        // Applied after the common flags, so a row can override them, and before the reload, so
        // the grid starts from the state the row describes.
        row.set(*screen);
        grid().reloadData();
        // These are the items the load is said to have brought; the list takes them over when the
        // load ends.
        cards().pending = row.loaded;
        cards().reloadFeedWithError(row.error);
        // The third section is load-more, left over from the reload above. Its flag is meant to
        // change with the end of the load, but the grid must not be touched before the queue runs,
        // when the count drops to two.
        EXPECT_EQ(grid().numberOfSections(), 3) << row.what << ": the reload waits for the main queue";
        queue.runUntilIdle();

        EXPECT_FALSE(cards().showLoadingSection) << row.what;
        EXPECT_FALSE(cards().showLoadingMoreCells) << row.what;
        EXPECT_EQ(grid().numberOfSections(), 2) << row.what;
        EXPECT_EQ(cards().showEmptySection, row.empty) << row.what;
        EXPECT_EQ(cards().tempHideFilter, row.tempHideFilter) << row.what;
        EXPECT_EQ(screen->heard.count("addRefreshControl"), 1) << row.what;
        if (row.empty) {
            auto* cell = contentCell<EmptyCollectionViewCell>();
            ASSERT_NE(cell, nullptr) << row.what;
            EXPECT_EQ(cell->titleLabel()->text(), row.title) << row.what;
            EXPECT_EQ(cell->detailLabel()->text(), row.message) << row.what;
        } else {
            EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), row.loaded.size()) << row.what;
        }
    }
}

// A next page that failed keeps the cards and says so in the load-more section; without cards it
// is the list's error. A reload that ends no load (a list following its store) keeps it; the next
// load that ends takes it away.
TEST_F(ContentList, AFailedNextPageKeepsTheCardsWithItsErrorBelowThem) {
    const Error failure("ServerManager", -1005, "There was a problem reaching the server.");
    finishLoad({"a", "b"});
    cards().showLoadingMoreCells = true;
    // The loading cell and the error cell share the third section: the flag for loading goes off,
    // yet the section stays because it now holds the error.
    cards().stopLoadingMoreWithError(failure);
    queue.runUntilIdle();
    EXPECT_FALSE(cards().showLoadingMoreCells);
    EXPECT_FALSE(cards().showEmptySection);
    ASSERT_EQ(grid().numberOfSections(), 3);
    EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), 2);
    EXPECT_EQ(grid().numberOfItemsInSection(Section::loadMoreSection), 1);
    auto* error = qobject_cast<EmptyCollectionViewCell*>(grid().cellForItemAtIndexPath({Section::loadMoreSection, 0}));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->titleLabel()->text(), "Error");
    EXPECT_EQ(error->detailLabel()->text(), failure.message());

    // The load-more flag is not set here, so this counts as a reload that ends no load, and the
    // error stays under the three cards.
    finishLoad({"a", "b", "c"});
    EXPECT_EQ(grid().numberOfSections(), 3);
    EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), 3);
    // With the flag set again a next page is under way, so its end removes both the loading cell
    // and the old error.
    cards().showLoadingMoreCells = true;
    finishLoad({"a", "b", "c", "d"});
    EXPECT_EQ(grid().numberOfSections(), 2);
    EXPECT_FALSE(cards().showsLoadMoreError());

    // Starts over without cards, so the same failure now has to fill the content section, and
    // there is no third section.
    finishLoad({});
    cards().showLoadingMoreCells = true;
    cards().stopLoadingMoreWithError(failure);
    queue.runUntilIdle();
    EXPECT_TRUE(cards().showEmptySection);
    EXPECT_EQ(grid().numberOfSections(), 2);
    auto* whole = contentCell<EmptyCollectionViewCell>();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->detailLabel()->text(), failure.message());
}

// A cancelled load (a sign-out meanwhile) ends the refresh's spinner as a load that brought
// nothing new: the cards listed before come back, with no error.
TEST_F(ContentList, ARefreshShowsTheSpinnerAtOnceAndACancelledLoadEndsIt) {
    cards().needFilter = true;
    finishLoad({"a", "b"});
    // The first load has already left calls behind; clearing them lets the exact lists below be
    // compared.
    screen->heard.clear();
    cards().refreshData(filterWith(2, true, "block"), true);
    EXPECT_EQ(screen->heard, QStringList({"endRefreshing"}));
    // Read without running the queue, because the spinner must be there as soon as refreshData
    // returns.
    auto* loading = contentCell<LoadingCollectionViewCell>();
    ASSERT_NE(loading, nullptr) << "the list reloads at once";
    EXPECT_TRUE(loading->activitySpinner()->isAnimating());
    EXPECT_FALSE(loading->cardBackground()->isVisible());
    EXPECT_EQ(cards().selectedSortName, "Most Recent");
    // Two grades, one kind and one robot make four.
    EXPECT_EQ(cards().filterCount, 4);

    // The cancelled code is handled apart from other errors: no error cell appears, and the two
    // earlier cards are shown again.
    cards().stopLoadingWithError(Error("ServerManager", ContentCollectionDataSource::cancelledErrorCode), true);
    queue.runUntilIdle();
    EXPECT_FALSE(cards().showLoadingSection);
    EXPECT_FALSE(cards().showEmptySection) << "no error cell";
    EXPECT_EQ(contentCell<LoadingCollectionViewCell>(), nullptr);
    EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), 2);
    EXPECT_EQ(screen->heard, QStringList({"endRefreshing", "addRefreshControl"}));

    // Without sorts the earlier name must be cleared, or the bar would go on showing "Most Recent"
    // for a filter that has none.
    cards().refreshData(filterWith(0, false, {}, {}), false);
    EXPECT_TRUE(cards().selectedSortName.isEmpty()) << "a filter without sorts gives no sort name";
    finishLoad({"c"});
    EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), 1);
}

// The flag suppresses the empty cell and the error cell alike, so the content section has no items
// after an empty load and after a failed one.
TEST_F(ContentList, AListThatAlwaysHidesItsEmptyCellShowsNothingInstead) {
    cards().ownProgramsList = true;
    finishLoad({});
    EXPECT_FALSE(cards().showEmptySection);
    EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), 0);
    finishLoad({}, Error("ServerManager", 500, "Down"));
    EXPECT_EQ(grid().numberOfItemsInSection(Section::contentSection), 0);
}

// The bar takes its state from the filter last passed to refreshData. One grade, one kind and one
// robot show as 3.
TEST_F(ContentList, TheBarShowsTheFiltersSortCountAndSearch) {
    cards().needFilter = true;
    cards().refreshData(filterWith(1, true, "block"), false);
    finishLoad({"a"});
    FilterReusableView* shown = bar();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->sortButton()->titleForState(Button::Normal), "Most Recent");
    EXPECT_TRUE(shown->filterCountView()->isVisible());
    EXPECT_EQ(shown->filterCount()->text(), "3");
    EXPECT_EQ(shown->searchState(), 0u);
    EXPECT_TRUE(shown->refreshButton()->isVisible());
    QTest::mouseClick(shown->sortButton(), Qt::LeftButton);
    EXPECT_EQ(screen->heard.last(), "sort") << "the bar's owner is the list's delegate";

    // The kind is present but blank, so it adds nothing to the count and the badge is hidden. With
    // a keyword the search state goes from 0 to 2 and the field shows the word.
    FilterModel searched = filterWith(0, false, QString(), {});
    searched.keyword = "maze";
    // Set before the refresh, so the bar is built with the sync already running and leaves its
    // refresh button out.
    cards().isSyncingData = true;
    cards().refreshData(searched, false);
    finishLoad({});
    // Fetched again because the reload may have put another view in the bar's place.
    shown = bar();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->filterCountView()->isVisible()) << "an empty kind counts nothing";
    EXPECT_TRUE(shown->sortButton()->titleForState(Button::Normal).isEmpty());
    EXPECT_EQ(shown->searchState(), 2u);
    EXPECT_EQ(shown->searchTextField()->text(), "maze");
    EXPECT_FALSE(shown->refreshButton()->isVisible()) << "hidden while syncing";
}

// One event is sent for each part of the filter, with values and category in lower case. Two
// grades, a kind and a robot give four events in that order.
TEST_F(ContentList, FilterEventsGoOnePerValueThenTheKindThenTheRobot) {
    const FilterModel filter = filterWith(2, true, "block");
    cards().activityFilterApplied(&filter, QStringLiteral("Kuldar Activities"));
    settle();
    QStringList sent;
    for (const auto& event : analytics.events) {
        EXPECT_EQ(event.name, "activity_filter_applied");
        EXPECT_EQ(event.properties.value("category").toString(), "kuldar activities");
        sent.append(event.properties.value("filter_type").toString());
    }
    EXPECT_EQ(sent, QStringList({"grade 3", "grade 4", "block", "tx-4"}));

    analytics.events.clear();
    // The blank kind still sends an event here, though the bar does not count it. A robot number
    // without a known name is reported as "unknown", so the event is not lost.
    FilterModel unknownRobot = filterWith(0, true, QString());
    unknownRobot.robotSelected = 500;
    cards().programFilterApplied(&unknownRobot, QStringLiteral("My Programs"));
    settle();
    ASSERT_EQ(analytics.events.size(), 2u) << "the empty kind is sent too";
    EXPECT_EQ(analytics.events[0].name, "program_filter_applied");
    EXPECT_EQ(analytics.events[0].properties.value("filter_type").toString(), "");
    EXPECT_EQ(analytics.events[1].properties.value("filter_type").toString(), "unknown");

    analytics.events.clear();
    // A filter with no values, kind or robot sends nothing, and a null filter is accepted in the
    // same way.
    const FilterModel nothing = filterWith(0, false, {});
    cards().activityFilterApplied(&nothing, QStringLiteral("x"));
    cards().activityFilterApplied(nullptr, QStringLiteral("x"));
    settle();
    EXPECT_TRUE(analytics.events.empty());

    cards().programSortApplied(&filter, QStringLiteral("My Programs"));
    // No category is passed, so the property has to be absent and not sent as an empty text.
    cards().activitySortApplied(&filter, std::nullopt);
    settle();
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "program_sort_applied");
    EXPECT_EQ(analytics.events[0].properties.value("sort_value").toString(), "most recent");
    EXPECT_EQ(analytics.events[0].properties.value("category").toString(), "my programs");
    EXPECT_EQ(analytics.events[1].name, "activity_sort_applied");
    EXPECT_FALSE(analytics.events[1].properties.contains("category")) << "a screen without a name sends none";
}

// The sign-in cell reports to the data source, which passes the request on to its own delegate,
// the screen. The click goes the whole way.
TEST_F(ContentList, ASignedOutListLeadsToTheSignInScreen) {
    cards().logInRequired = true;
    finishLoad({});
    auto* cell = contentCell<SignInRequiredCollectionViewCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->goToSignInDelegate(), &cards());
    QTest::mouseClick(cell->signInButton(), Qt::LeftButton);
    EXPECT_EQ(screen->heard.last(), "goToSignInScreen");
}

// Forty cards, scrolled to the end and back: every card is shown once as it comes into view and
// ended once as it leaves.
TEST_F(ContentList, CardsAreShownAndEndedOnceEachWayOverTheRealGrid) {
    cards().needFilter = true;
    QStringList forty;
    for (int i = 0; i < 40; ++i) forty.append(QStringLiteral("Card %1").arg(i));
    finishLoad(forty);
    QScrollBar* scroll = grid().verticalScrollBar();
    for (int y = 0; y <= scroll->maximum(); y += 70) scroll->setValue(y);
    // Steps of 70 can stop short of the end; with a maximum of 1000 the last step would be 980.
    // The end is therefore set outright, and the same is done for the top on the way back.
    scroll->setValue(scroll->maximum());
    for (int y = scroll->maximum(); y >= 0; y -= 70) scroll->setValue(y);
    scroll->setValue(0);
    const QList<IndexPath> visible = grid().visibleIndexPaths();
    for (int row = 0; row < 40; ++row) {
        const IndexPath path{Section::contentSection, row};
        ASSERT_TRUE(screen->shows.count(path)) << row;
        // A card that has not left the view has no entry, and at() would throw for it, so the
        // entry is looked for first.
        const int ended = screen->ends.count(path) ? screen->ends.at(path) : 0;
        EXPECT_EQ(screen->shows.at(path) - ended, visible.contains(path) ? 1 : 0) << row;
    }
    EXPECT_EQ(screen->shows.at({Section::contentSection, 39}), 1) << "the last card came into view once";
    // The bar is a section like the others: it left the view once on the way down and came back on
    // the way up.
    EXPECT_EQ(screen->ends.at({Section::filterSection, 0}), 1);
    auto* first = static_cast<test::TestCardCell*>(grid().cellForItemAtIndexPath({Section::contentSection, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title->text(), "Card 0");
}

// A list may be configured before it has a grid or a delegate. State changes must still take
// place, while calls meant for the missing grid or screen do nothing.
TEST_F(ContentList, ADataSourceWithoutAListOrItemsDoesNothingItCannot) {
    TestCards alone;
    alone.needFilter = true;
    alone.refreshData(FilterModel(), true);
    // The network is reported as up, so the empty result is not taken for a lost connection.
    alone.setNetworkCheck([] { return true; });
    alone.stopLoadingWithError(std::nullopt, true);
    queue.runUntilIdle();
    EXPECT_TRUE(alone.showEmptySection);
    EXPECT_FALSE(alone.isReloading());
    alone.goToSignInScreen();

    finishLoad({});
    CollectionView& list = grid();
    EXPECT_EQ(cards().cellForItemAtIndexPath(list, {Section::contentSection, 0}) != nullptr, true) << "the empty cell";
    cards().showEmptySection = false;
    // The qualified name passes over the override in TestCards and reaches the base class, which
    // knows the shared cells but not the cells of the items.
    EXPECT_EQ(cards().ContentCollectionDataSource::cellForItemAtIndexPath(list, {Section::contentSection, 0}), nullptr)
        << "an item cell is the concrete list's";
    EXPECT_EQ(cards().ContentCollectionDataSource::cellForItemAtIndexPath(list, {Section::filterSection, 0}), nullptr)
        << "no bar without needFilter";
}

}  // namespace
}  // namespace kuldar
