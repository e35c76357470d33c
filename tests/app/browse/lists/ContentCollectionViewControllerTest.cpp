/*
 * Drives the shared card list controller through a small concrete subclass inside a real window
 * and checks loading, layout, paging, selection, filtering, searching and navigation. The fixture
 * builds the list, makes it the window's root and lets the first load start; tests then call the
 * list's delegate methods directly or send clicks, and read back what the recording subclasses
 * noted. Feed results are played in by hand, so a test decides when a load ends. Tests of segues
 * replace the root with a list made by the shared scene registry, and teardown empties that
 * registry because it outlives a test.
 */
#include "app/browse/filters/FilterScenes.h"
#include "app/browse/filters/FilterViewController.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/lists/ActivityDetailsScreen.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/browse/lists/FilterCoverView.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/content/ActivityModel.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "tests/app/browse/lists/CardsFixture.h"
#include "tests/app/browse/lists/ContentListRig.h"
#include "tests/support/Click.h"

#include <QApplication>
#include <QTest>

namespace kuldar {
namespace {

using test::TestCards;

// The cards source with its loads counted.
class CountingCards : public TestCards {
public:
    using TestCards::TestCards;
    // Notes the filter and the loading flag before passing the load on. The flag tells the two
    // kinds of load apart: true for a first load, sort, search or login change, false for a pull
    // to refresh, which keeps the cards on show.
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoading) override {
        loads.append({filter, showLoading});
        return TestCards::refreshData(filter, showLoading);
    }
    // Counts the request without calling the base, so no page arrives and nothing here ends the
    // load. A test that wants another page must clear showLoadingMoreCells itself.
    void loadNextPageWithOrder(const FilterModel&) override { ++nextPages; }
    QList<QPair<FilterModel, bool>> loads;
    int nextPages = 0;
};

// The smallest concrete list: a sort of two options, the cards source, selections recorded.
class TestList : public ContentCollectionViewController {
public:
    // Lets the base do its own setup first, then returns the counting source for the list to use.
    // The same pointer is kept in cards so that tests can reach the counters without a cast.
    ContentCollectionDataSource* setupDataSources() override {
        ContentCollectionViewController::setupDataSources();
        auto* source = new CountingCards;
        source->needFilter = true;
        cards = source;
        return source;
    }
    // The count goes up before the early return, so it shows how often the list asked for a
    // filter, even when a model was already there. An existing model is left as it is.
    void setupFilter() override {
        ++filterSetups;
        if (filterModel) return;
        filterModel = FilterModel();
        filterModel->sortByArray = {SortByModel(QStringLiteral("featured"), QStringLiteral("Featured")),
                                    SortByModel(QStringLiteral("recent"), QStringLiteral("Date Newest"))};
    }
    void didSelectItemAtIndexPath(const IndexPath& path) override { selected.append(path); }
    // This and the two overrides below read plain fields, so a test can change the list's answers
    // midway. An empty optional stands for a subclass with no opinion.
    bool shouldLoadMoreItems() override { return morePages; }
    std::optional<double> heightOffset() override { return extraHeight; }
    std::optional<bool> shouldDisablePullToRefresh() override { return noPull; }
    // Records the filter handed back and does nothing else: neither the choice in force nor the
    // feed changes. The last fixture test depends on this.
    void filterSelected(const FilterModel& filter) override { applied.append(filter); }

    CountingCards* cards = nullptr;
    QList<IndexPath> selected;
    int filterSetups = 0;
    bool morePages = true;
    std::optional<double> extraHeight;
    std::optional<bool> noPull;
    QList<FilterModel> applied;
};

// Takes the place of the program details behind the same setter interface the segue uses, keeping
// what it was given. The content pointer is stored unchanged, so tests can compare identity as
// well as values.
class ProgramDetailsStandIn : public AppViewController, public ProgramDetailsScreen {
public:
    void setContent(const ContentModelPtr& value) override { content = value; }
    void setIsMyPrograms(bool value) override { mine = value; }
    ContentModelPtr content;
    bool mine = false;
};

// Keeps activity and challenge apart, so a test can tell which of the two setters the segue chose.
// The one not called stays null.
class ActivityDetailsStandIn : public AppViewController, public ActivityDetailsScreen {
public:
    void setActivity(const ActivityModelPtr& value) override { activity = value; }
    void setChallenge(const std::shared_ptr<ChallengeModel>& value) override { challenge = value; }
    ActivityModelPtr activity;
    std::shared_ptr<ChallengeModel> challenge;
};

class RecordingContainer : public NavContainerDelegate {
public:
    void pressedQRButton(const QVariant& sender) override { qrPresses.append(sender); }
    void jumpToSection(int, int) override {}
    QVariantList qrPresses;
};

// The activity-code popup that has found its activity as soon as it loads.
class FoundActivityPopup : public ActivityCodePopupScreen {
public:
    // Static because the scene's factory creates the popup without arguments. It must be set
    // before the popup appears, and the test resets it afterwards so that the model is not held on
    // into later tests.
    static inline ActivityModelPtr found;
    void viewDidAppear(bool animated) override {
        ActivityCodePopupScreen::viewDidAppear(animated);
        finishWithActivity(QVariant::fromValue(found));
    }
};

// The filter screen as the list sees it before it is told more: a screen of a wanted height.
class FilterScreenStandIn : public AppViewController {
public:
    FilterScreenStandIn() { setPreferredContentSize(QSize(380, 535)); }
};

class ContentListScreen : public test::CardsFixture {
protected:
    // The network check goes in before the list becomes the root, because showing the list starts
    // its first load. The lambda reads the online member at each call, so a test can go offline
    // later just by changing that member.
    void SetUp() override {
        CardsFixture::SetUp();
        list = new TestList;
        list->setNetworkCheck([this] { return online; });
        window.setRootViewController(list);
        window.resize(1920, 900);
        window.makeKeyAndVisible();
        list->loadViewIfNeeded();
        settle();
    }
    // The progress display and the scene registry are shared by the whole process and would carry
    // over into the next test. Clearing the registry also drops factories that capture this
    // fixture or a test's local variables, before they could be run with dangling references.
    void TearDown() override {
        ProgressHud::dismiss();
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        CardsFixture::TearDown();
    }
    CountingCards& cards() { return *list->cards; }
    CollectionView& grid() { return *list->collectionView(); }
    // Plays the end of a successful load with cards named "Card 0" upwards. The names must be in
    // pending before the feed is reloaded. Since it stands for a finished load, it also ends a
    // running pull to refresh.
    void showCards(int count) {
        QStringList names;
        for (int index = 0; index < count; ++index) names << QStringLiteral("Card %1").arg(index);
        cards().pending = names;
        cards().reloadFeedWithError(std::nullopt);
        settle();
    }
    void display(const IndexPath& path) {
        auto* cell = grid().cellForItemAtIndexPath(path);
        test::TestCardCell stand;
        list->willDisplayCell(grid(), cell ? *cell : stand, path);
    }

    // A list made from its scene, with the list screen's segues, as the window's root.
    TestList* openListScene() {
        SceneRegistry& registry = SceneRegistry::shared();
        registry.registerScene("Test", "List", [] { return new TestList; });
        ContentCollectionViewController::registerSegues(registry, "Test", "List");
        auto* source = registry.instantiateAs<TestList>("Test", "List");
        source->setNetworkCheck([] { return true; });
        window.setRootViewController(source);
        settle();
        return source;
    }
    // The activity details drawer, its screen noted as it is made.
    void registerActivityDetails() {
        SceneRegistry::shared().registerScene("Main", ContentCollectionViewController::activityDetailsScene, [this] {
            activityDetails = new ActivityDetailsStandIn;
            return new DrawerNavigationController(activityDetails, 600);
        });
    }

    // As the grid reports a click.
    void select(const IndexPath& path) { static_cast<CollectionViewDelegate&>(*list).didSelectItemAtIndexPath(grid(), path); }

    Window window;
    QPointer<TestList> list;
    // A QPointer turns null when its object is deleted, so a test can check it after a screen has
    // been dismissed or replaced.
    QPointer<ActivityDetailsStandIn> activityDetails;
    bool online = true;
};

TEST_F(ContentListScreen, SetUpLoadsOnceWithTheLoadingSectionAndBarAboveCards) {
    ASSERT_EQ(cards().loads.size(), 1);
    EXPECT_TRUE(cards().loads[0].second);
    EXPECT_EQ(list->filterDelegate(), list.data());
    EXPECT_EQ(cards().delegate(), list.data());
    ASSERT_NE(list->refreshControl(), nullptr);
    EXPECT_EQ(list->refreshControl()->tintColor(), QColor(TrovColor::quevBlue()));
    ASSERT_NE(list->filterCoverView(), nullptr);
    EXPECT_TRUE(list->filterCoverView()->isHidden());
}

TEST_F(ContentListScreen, ASyncedListNeitherLoadsNorPullsAndPullingCanBeTurnedOff) {
    auto* synced = new TestList;
    // Set before the list becomes the root, because the decision to load and to add the refresh
    // control is made while the view is set up.
    synced->setIsSyncingData(true);
    window.setRootViewController(synced);
    settle();
    EXPECT_TRUE(synced->cards->loads.isEmpty());
    EXPECT_EQ(synced->refreshControl(), nullptr);

    auto* noPull = new TestList;
    noPull->noPull = true;
    noPull->setNetworkCheck([] { return true; });
    window.setRootViewController(noPull);
    settle();
    // Turning off pulling removes just the control; the first load still happens.
    EXPECT_EQ(noPull->cards->loads.size(), 1);
    EXPECT_EQ(noPull->refreshControl(), nullptr);
}

TEST_F(ContentListScreen, GridGeometry) {
    // Without this a scroll bar could take part of the viewport, and the exact sizes below assume
    // the full 1920.
    grid().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->resize(1920, 900);
    showCards(3);
    const double width = grid().viewport()->width();
    ASSERT_EQ(width, 1920);
    const double height = grid().viewport()->height();
    // Section 0 is the filter bar: 1920 less the insets of 10 on both sides gives 1900, at a
    // height of 40.
    EXPECT_EQ(list->sizeForItemAtIndexPath(grid(), {0, 0}), QSizeF(1900, 40));
    // Seven cards of 267 take 1869 of the 1900, leaving room for gaps; an eighth would not fit.
    // The height is the width plus 40, so 267 gives 307, and the extra height of 25 then makes it
    // 332.
    EXPECT_EQ(list->sizeForItemAtIndexPath(grid(), {1, 0}), QSizeF(267, 307));
    list->extraHeight = 25;
    EXPECT_EQ(list->sizeForItemAtIndexPath(grid(), {1, 0}), QSizeF(267, 332));
    cards().showLoadingMoreCells = true;
    EXPECT_EQ(list->sizeForItemAtIndexPath(grid(), {2, 0}), QSizeF(1900, 70));
    cards().showLoadingSection = true;
    // The loading cell fills the viewport below the 40 high bar. The extra height of 25 is still
    // set here but does not count for this cell.
    EXPECT_EQ(list->sizeForItemAtIndexPath(grid(), {1, 0}), QSizeF(1900, height - 40));
    EXPECT_EQ(list->insetForSectionAtIndex(grid(), 0), (EdgeInsets{10, 10, 10, 10}));
    EXPECT_EQ(list->insetForSectionAtIndex(grid(), 1), (EdgeInsets{0, 10, 10, 10}));
    EXPECT_EQ(list->minimumLineSpacingForSectionAtIndex(grid(), 1), 8);

    // A window wider than eight columns widens the cards' target.
    window.resize(2200, 900);
    list->resize(2200, 900);
    cards().showLoadingSection = false;
    list->extraHeight.reset();
    // Eight columns of 256 make 2048, which 2200 exceeds. Six cards of 359 take 2154 of the 2180
    // between the insets, and the height is again the width plus 40.
    EXPECT_EQ(list->sizeForItemAtIndexPath(grid(), {1, 0}), QSizeF(359, 399));
}

// Every row holds as many cards as their width was worked out for, at least two.
TEST_F(ContentListScreen, CardsFillTheirRows) {
    grid().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showCards(8);
    for (const int width : {600, 777, 1024, 1920}) {
        list->resize(width, 900);
        settle();
        // The widths give 2, 3, 4 and 7 cards per row. Eight cards are shown so that even at 1920
        // there is one more, index 7, to start the second row.
        const int perRow = std::max(2, width / 256);
        const QRect first = grid().frameForItemAtIndexPath({1, 0});
        const QRect last = grid().frameForItemAtIndexPath({1, perRow - 1});
        EXPECT_EQ(last.top(), first.top()) << width;
        EXPECT_GT(grid().frameForItemAtIndexPath({1, perRow}).top(), first.top()) << width;
    }
}

TEST_F(ContentListScreen, PagingStartsOneLoadAtTheLastRowWhileMorePagesExist) {
    showCards(10);
    display({1, 9});
    EXPECT_EQ(cards().nextPages, 1);
    EXPECT_TRUE(cards().showLoadingMoreCells);
    // The flag set by the first request blocks a second one while the page is still on its way.
    display({1, 9});
    EXPECT_EQ(cards().nextPages, 1);
    settle();
    EXPECT_EQ(grid().numberOfSections(), 3);

    // The flag is cleared by hand so that the missing further pages are the one thing left to stop
    // the request.
    cards().showLoadingMoreCells = false;
    list->morePages = false;
    display({1, 9});
    EXPECT_EQ(cards().nextPages, 1);

    // The row alone counts: with one card the filter bar's row meets the rule too.
    list->morePages = true;
    // With one card the last row is 0, which is also the row of the bar at {0, 0}, so displaying
    // the bar asks for a page.
    showCards(1);
    display({0, 0});
    EXPECT_EQ(cards().nextPages, 2);
}

TEST_F(ContentListScreen, RefreshOnlineKeepsItemsOfflineEndsQuietly) {
    showCards(2);
    list->refreshControl()->pullToRefresh();
    ASSERT_EQ(cards().loads.size(), 2);
    EXPECT_FALSE(cards().loads[1].second);
    EXPECT_FALSE(cards().showLoadingSection);
    // Delivering the cards is what ends the refresh. Offline, below, no load starts, so the list
    // has to end it itself, and it does so without a message, unlike sorting and searching.
    showCards(2);
    EXPECT_FALSE(list->isRefreshing());

    online = false;
    list->refreshControl()->pullToRefresh();
    EXPECT_EQ(cards().loads.size(), 2);
    EXPECT_FALSE(list->isRefreshing());
    EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(ContentListScreen, SelectionOutsideTheBarAndNotDuringAPull) {
    showCards(3);
    select({0, 0});
    select({1, 2});
    list->refreshControl()->beginRefreshing();
    select({1, 1});
    // Just {1, 2} gets through: {0, 0} is the filter bar, and {1, 1} comes while a refresh is
    // running.
    EXPECT_EQ(list->selected, QList<IndexPath>{IndexPath(1, 2)});
}

TEST_F(ContentListScreen, SortSheetOffersTheOptionsAndAChoiceAlwaysReloads) {
    list->sortTappedDelegate(nullptr);
    settle();
    auto* sheet = qobject_cast<UIAlertController*>(list->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Sort By");
    QStringList titles;
    for (const auto& action : sheet->actions()) titles << action->title();
    EXPECT_EQ(titles, QStringList({"Featured", "Date Newest", "Cancel"}));
    list->dismiss(false);
    settle();

    const int before = int(cards().loads.size());
    list->sortItemSelected(list->filterModel->sortByArray[1]);
    // Choosing the option already in force still loads again, hence two loads more.
    list->sortItemSelected(list->filterModel->sortByArray[1]);
    ASSERT_EQ(cards().loads.size(), before + 2);
    EXPECT_TRUE(cards().loads.last().second);
    ASSERT_EQ(list->selectedFilter()->sortByArray.size(), 1);
    EXPECT_EQ(list->selectedFilter()->sortByArray[0].keyToSort(), "recent");

    online = false;
    list->sortItemSelected(list->filterModel->sortByArray[0]);
    EXPECT_EQ(cards().loads.size(), before + 2);
    // Offline the choice is refused as a whole: no load, and the earlier "recent" stays selected
    // rather than "featured".
    EXPECT_EQ(list->selectedFilter()->sortByArray[0].keyToSort(), "recent");
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::status(), ServerManager::sharedInstance().errorWithCode(ServerManager::NoNetwork).message());
}

TEST_F(ContentListScreen, SearchCoversTheListAndACommittedQueryReloads) {
    list->searchTappedWithState(1);
    EXPECT_EQ(list->filterCoverView()->alpha(), 1);
    EXPECT_FALSE(list->filterCoverView()->isHidden());
    EXPECT_FALSE(list->isScrollEnabled());
    const int before = int(cards().loads.size());

    online = false;
    list->searchCommittedWithQuery("maze");
    EXPECT_EQ(cards().loads.size(), before);
    EXPECT_TRUE(ProgressHud::isVisible());
    ProgressHud::dismiss();

    online = true;
    list->searchCommittedWithQuery("maze");
    EXPECT_EQ(list->selectedFilter()->keyword, "maze");
    EXPECT_EQ(list->filterCoverView()->alpha(), 0);
    EXPECT_TRUE(list->isScrollEnabled());
    ASSERT_EQ(cards().loads.size(), before + 1);
    EXPECT_TRUE(cards().loads.last().second);
    EXPECT_EQ(cards().loads.last().first.keyword, "maze");

    // An empty query removes the keyword instead of storing an empty string, and it reloads as
    // well.
    list->searchCommittedWithQuery("");
    EXPECT_FALSE(list->selectedFilter()->keyword.has_value());
    EXPECT_EQ(cards().loads.size(), before + 2);

    list->searchTappedWithState(1);
    // The point lies near the lower left corner, away from the search button, so the tap closes
    // the search.
    list->filterCoverTapped(QPoint(5, 800));
    EXPECT_EQ(list->filterCoverView()->alpha(), 0);
    EXPECT_TRUE(list->filterCoverView()->isHidden());
}

TEST_F(ContentListScreen, SigningInOrOutRebuildsTheFilterAndReloads) {
    // Makes a choice first, so that there is a selected filter for the login change to throw away.
    list->sortItemSelected(list->filterModel->sortByArray[1]);
    const int setups = list->filterSetups;
    const int before = int(cards().loads.size());
    NotificationCenter::defaultCenter().post(LoginChangedNotification, nullptr, {});
    EXPECT_FALSE(list->selectedFilter());
    EXPECT_TRUE(list->filterModel.has_value());
    EXPECT_EQ(list->filterSetups, setups + 1);
    ASSERT_EQ(cards().loads.size(), before + 1);
    EXPECT_TRUE(cards().loads.last().second);
}

TEST_F(ContentListScreen, SeguesHandTheirScreensWhatTheyShow) {
    SceneRegistry& registry = SceneRegistry::shared();
    QPointer<ProgramDetailsStandIn> details;
    registry.registerScene("Main", ContentCollectionViewController::programDetailsScene, [&details] {
        details = new ProgramDetailsStandIn;
        return new DrawerNavigationController(details, 600);
    });
    registerActivityDetails();
    QPointer<TestList> source = openListScene();
    // The segues were already registered while opening the scene; registering them again must
    // leave them working.
    ContentCollectionViewController::registerSegues(registry, "Test", "List");
    EXPECT_TRUE(registry.hasSegue("Test", "List", "filterSegue"));

    // The sender is a separate object with the stored program's identifier. The screen must get a
    // valid object that is not the stored one, and be told that the program is the user's own.
    ProgramModelPtr stored = storedProgram("Mine");
    auto sameProgram = ProgramModel::fromJson(QJsonObject{{"id", "mine"}, {"title", "Mine"}});
    source->performSegue(ContentCollectionViewController::programDetailsSegue, QVariant::fromValue(sameProgram));
    settle();
    ASSERT_NE(details, nullptr);
    ASSERT_NE(details->content, nullptr);
    EXPECT_NE(details->content, stored);
    EXPECT_FALSE(details->content->isInvalidated());
    EXPECT_EQ(details->content->identifier(), "mine");
    EXPECT_TRUE(details->mine);
    source->dismiss(false);
    settle();

    // No stored program has the identifier 77, so the very same object is passed on and the screen
    // is not marked as the user's own.
    auto shared = ContentModel::fromJson(QJsonObject{{"id", "77"}, {"title", "Shared"}});
    source->performSegue(ContentCollectionViewController::programDetailsSegue, QVariant::fromValue(shared));
    settle();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->content, shared);
    EXPECT_FALSE(details->mine);
    source->dismiss(false);
    settle();

    auto activity = ActivityModel::fromJson(QJsonObject{{"id", "5"}, {"name", "Square"}});
    source->performSegue(ContentCollectionViewController::activityDetailsSegue, QVariant::fromValue(activity));
    settle();
    ASSERT_NE(activityDetails, nullptr);
    EXPECT_EQ(activityDetails->activity, activity);
    source->dismiss(false);
    settle();
}

TEST_F(ContentListScreen, FilterScreenPopsOutOfTheMiddleAtItsSize) {
    SceneRegistry& registry = SceneRegistry::shared();
    registry.registerScene(ContentCollectionViewController::filterStoryboard, ContentCollectionViewController::filterScene,
                           [] { return new FilterScreenStandIn; });
    QPointer<TestList> source = openListScene();
    source->filterTappedDelegate(nullptr);
    settle();
    auto* filter = dynamic_cast<FilterScreenStandIn*>(source->presentedViewController());
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(source->filterTransitioningDelegate(), nullptr);
    EXPECT_EQ(filter->modalPresentationStyle(), PresentationStyle::Custom);
    // The height is the screen's preferred 535, but the width is 400 rather than its preferred
    // 380.
    EXPECT_EQ(source->filterTransitioningDelegate()->targetSize, QSize(400, 535));
    // QRect takes a top left corner, so the 50 by 50 start rectangle begins at the centre point
    // and extends right and down from it.
    EXPECT_EQ(source->filterTransitioningDelegate()->startingRect, QRect(source->rect().center(), QSize(50, 50)));
    source->dismiss(false);
    settle();
}

TEST_F(ContentListScreen, QrGoesToTheContainerAndAFoundActivityCodeOpensItsDetails) {
    RecordingContainer container;
    list->setNavContainerDelegate(&container);
    list->qrTappedDelegate(nullptr);
    EXPECT_EQ(container.qrPresses.size(), 1);

    registerActivityDetails();
    SceneRegistry::shared().registerScene(ActivityCodePopupScreen::storyboardName, ActivityCodePopupScreen::sceneIdentifier,
                                          [] { return new FoundActivityPopup; });
    QPointer<TestList> source = openListScene();
    FoundActivityPopup::found = ActivityModel::fromJson(QJsonObject{{"id", "12"}, {"name", "Coded"}});
    source->activityCodeTappedDelegate();
    // The popup has to appear and report its activity before the segue makes the details screen,
    // so the test waits for that screen instead of a fixed time.
    test::spinUntil([&] { return activityDetails != nullptr; });
    settle();
    ASSERT_NE(activityDetails, nullptr);
    EXPECT_EQ(activityDetails->activity, FoundActivityPopup::found);
    FoundActivityPopup::found.reset();
}

TEST_F(ContentListScreen, AStartedActivityOpensAsTheChallenge) {
    registerActivityDetails();
    QPointer<TestList> source = openListScene();
    auto challenge = std::make_shared<ChallengeModel>();
    // The same segue accepts a challenge as its sender and picks the setter by the type it finds.
    source->performSegue(ContentCollectionViewController::activityDetailsSegue, QVariant::fromValue(challenge));
    settle();
    ASSERT_NE(activityDetails, nullptr);
    EXPECT_EQ(activityDetails->challenge, challenge);
    EXPECT_EQ(activityDetails->activity, nullptr);
}

TEST_F(ContentListScreen, ScrollFilterAndTheCoverTapOverTheSearchButton) {
    // Forty cards at seven to a row make six rows over 300 high, tall enough to scroll to 400 in a
    // window of 900.
    showCards(40);
    grid().setContentOffset(QPointF(0, 30), false);
    list->searchTappedWithState(1);
    list->scrollFilter();
    EXPECT_EQ(grid().contentOffset().y(), 0);
    EXPECT_TRUE(list->filterCoverView()->isHidden());
    EXPECT_TRUE(list->isScrollEnabled());

    grid().setContentOffset(QPointF(0, 400), false);
    // From an offset of 30 the list went back to the top; from 400 it stays where it is.
    list->scrollFilter();
    EXPECT_EQ(grid().contentOffset().y(), 400);
    // Back to the top, so that the bar's cell is on show and the grid can return it.
    grid().setContentOffset(QPointF(0, 0), false);
    settle();

    auto* bar = qobject_cast<FilterReusableView*>(grid().cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(bar, nullptr);
    list->searchTappedWithState(1);
    QWidget* button = bar->searchButton();
    // The tap is given in the list's coordinates, so the button's centre is mapped into them. A
    // tap there moves the bar to state 2, while a click elsewhere leaves it at 0, as the next test
    // shows.
    const QPoint onButton = button->mapTo(list, button->rect().center());
    list->filterCoverTapped(onButton);
    EXPECT_EQ(bar->searchState(), 2u);
}

// Clicks as the system gives them: one into the open search field keeps the search open and the
// typing goes there; one beside the field closes the search.
TEST_F(ContentListScreen, AClickIntoTheOpenSearchFieldKeepsItOpenForTyping) {
    showCards(3);
    auto* bar = qobject_cast<FilterReusableView*>(grid().cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(bar, nullptr);
    bar->searchButtonPressed();
    settle();
    TextField* field = bar->searchTextField();
    ASSERT_TRUE(field && field->isVisible());
    ASSERT_FALSE(list->filterCoverView()->isHidden());
    // Drops the focus the field may have gained on opening, so that the focus checked below must
    // come from the click.
    field->clearFocus();
    test::clickAt(window, field->mapTo(&window, QPoint(field->width() / 2, field->height() / 2)));
    EXPECT_EQ(bar->searchState(), 1u);
    EXPECT_FALSE(list->filterCoverView()->isHidden());
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("maze"));
    EXPECT_EQ(field->text(), "maze");

    test::clickAt(window, list->mapTo(&window, QPoint(5, list->height() - 5)));
    EXPECT_EQ(bar->searchState(), 0u);
    EXPECT_TRUE(list->filterCoverView()->isHidden());
}

// The real filter screen gets the list's options and choice in force, and hands the applied copy
// back to the list.
TEST_F(ContentListScreen, TheFilterScreenEditsTheListsChoiceAndHandsItBack) {
    FilterScenes::registerScenes(SceneRegistry::shared());
    QPointer<TestList> source = openListScene();
    FilterModel chosen;
    chosen.robotSelected = 9;
    source->setSelectedFilter(chosen);
    source->filterTappedDelegate(nullptr);
    settle();
    auto* filter = dynamic_cast<FilterViewController*>(source->presentedViewController());
    ASSERT_NE(filter, nullptr);
    filter->setNetworkCheck([] { return true; });
    EXPECT_EQ(filter->filter().robotSelected, 9);
    EXPECT_EQ(source->filterTransitioningDelegate()->targetSize.height(), int(FilterViewController::heightForFilterModel(*source->filterModel)));
    filter->robotSelected(7);
    filter->applyTapped();
    settle();
    EXPECT_FALSE(source->presentedViewController());
    ASSERT_EQ(source->applied.size(), 1);
    EXPECT_EQ(source->applied[0].robotSelected, 7);
    // The screen edited a copy: 7 arrives in applied while the list's own choice is still 9,
    // because TestList just records what it is handed.
    EXPECT_EQ(source->selectedFilter()->robotSelected, 9) << "the list decides what to do with it";
}

TEST(ContentListFilterScreen, PopOutSizeIsCappedByWidthAndHeight) {
    // There is room for 400 by 535 in 1000 by 800, so both are used in full. In 401 by 500 the
    // width drops to 360 although 400 would just fit, so a margin is kept, and the height is cut
    // to 475.
    EXPECT_EQ(ContentCollectionViewController::filterScreenSize(QSizeF(1000, 800), 535), QSize(400, 535));
    EXPECT_EQ(ContentCollectionViewController::filterScreenSize(QSizeF(401, 500), 535), QSize(360, 475));
}

}  // namespace
}  // namespace kuldar
