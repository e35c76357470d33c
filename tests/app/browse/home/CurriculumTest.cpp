// The curriculum page over the fake content service: its categories from the cloud configuration,
// the category pages with their sub-category rows, the pagers of cards, the no-internet page, and
// one reload at a time whose end waits for every category it started.
#include "app/browse/home/ActivityPremiumCollectionViewCell.h"
#include "app/browse/home/ActivityPremiumDataSource.h"
#include "app/browse/home/ActivityPremiumHeaderReusableView.h"
#include "app/browse/home/ActivityPremiumInnerViewController.h"
#include "app/browse/home/ActivityPremiumViewController.h"
#include "app/browse/home/CRVNestedContentCollectionViewController.h"
#include "app/browse/home/CRVNestedContentOuterCollectionViewCell.h"
#include "app/browse/home/CurriculumScenes.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/ActivityDetailsScreen.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/Window.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QUrlQuery>

namespace kuldar::test {
namespace {

// Tag ids and slugs are lower-cased while the name keeps the casing it was given, so "Loops"
// becomes id "loops" with name "Loops", and tests can try spellings of their own in the name.
QJsonObject activityJson(const QString& id, const QStringList& tags) {
    QJsonArray tagList;
    for (const QString& tag : tags) tagList.append(QJsonObject{{"id", tag.toLower()}, {"name", tag}, {"slug", tag.toLower()}});
    return {{"id", id}, {"name", QStringLiteral("Activity %1").arg(id)}, {"tags", tagList}};
}

// A null "next" marks this as the last page, so a load against it has nothing further to fetch.
QJsonObject page(const QJsonArray& results) { return {{"results", results}, {"next", QJsonValue()}, {"count", results.size()}}; }

// The title is the slug in capitals, so "motion" gives the "MOTION" that the header tests compare.
// Each sub-category keeps its given casing only in the middle value; the first and third are
// lower-cased.
CorvaneCategoryModel category(const QString& slug, const QStringList& subcategories) {
    CorvaneCategoryModel made;
    made.identifier = slug;
    made.slug = slug;
    made.title = slug.toUpper();
    for (const QString& title : subcategories) made.subcategories.append({title.toLower(), title, title.toLower()});
    return made;
}

// The details screen at the top of the details drawer, recording what it was handed.
class RecordingDetails : public AppViewController, public ActivityDetailsScreen {
public:
    // Static because the scene registry builds the screen and the test never holds the instance.
    // The list therefore outlives each test, and SetUp has to clear it.
    static inline QStringList handed;
    void setActivity(const std::shared_ptr<ActivityModel>& activity) override { handed << "activity " + activity->identifier().value_or("?"); }
    void setChallenge(const std::shared_ptr<ChallengeModel>&) override { handed << "challenge"; }
};

// Serves each category its own scripted reply, counts the requests for it, and hosts pages in a
// real window. The cloud configuration and the scene registry are shared by the whole process, so
// SetUp and TearDown work as a pair to leave both as other tests expect them.
class Curriculum : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        savedConfig = ConfigManager::sharedInstance().cloudConfigModel();
        CurriculumScenes::registerScenes(SceneRegistry::shared());
        // Each category's page of the service: by the "tags" the request carries.
        service.route("GET", "/api/v2/activities/", [this](const RecordedRequest& request) {
            // The lookup happens when a request arrives, so a test can change an entry in replies
            // between two loads without routing again.
            const QString slug = request.query.queryItemValue("tags");
            // Counted before the reply is chosen, so a load that is answered with a failure counts
            // as well.
            ++requestsBySlug[slug];
            // A slug without an entry gets a successful empty page, not an error; "music" relies
            // on this.
            return replies.value(slug, FakeReply::json(page({})));
        });
        RecordingDetails::handed.clear();
    }
    // The page leaves the window first, while the scenes, the configuration and the base fixture's
    // service are still in place. The window is a member and would otherwise keep the page until
    // after the base TearDown.
    void TearDown() override {
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        ConfigManager::sharedInstance().setCloudConfigModel(savedConfig);
        ActivityListsFixture::TearDown();
    }

    // Replaces the whole shared configuration. An empty list still leaves a configuration present,
    // which is a different case from setting std::nullopt.
    void configure(const QList<CorvaneCategoryModel>& categories) {
        CloudConfigModel config;
        config.categories = categories;
        ConfigManager::sharedInstance().setCloudConfigModel(config);
    }
    // The three categories of the tests: two with activities, one empty.
    void configureThree() {
        // Sub-category order matters, as sections follow it: for motion, section 0 is Loops, 1 is
        // Sensors and 2 is Lights.
        configure({category("motion", {"Loops", "Sensors", "Lights"}), category("art", {"Drawing"}), category("music", {"Rhythm"})});
        // Activity 2 carries one tag naming two sub-categories, so it belongs in both sections.
        // The tags of 3 and 4 contain no sub-category title, so those two are loaded but land in
        // no section.
        replies["motion"] = FakeReply::json(page({activityJson("1", {"loops"}), activityJson("2", {"Sensors and Loops"}),
                                                  activityJson("3", {"Lighting"}), activityJson("4", {"Other"})}));
        replies["art"] = FakeReply::json(page({activityJson("5", {"Drawing"})}));
    }
    // With categories configured, the first reload is already under way when this returns, so a
    // test can look at the loading state before calling settleReload. A second call in one test
    // puts a new page in place of the previous one.
    CRVNestedContentCollectionViewController* showPage(QSize size = {1100, 900}) {
        auto* page = new CRVNestedContentCollectionViewController;
        window.setRootViewController(page);
        window.resize(size);
        window.makeKeyAndVisible();
        page->loadViewIfNeeded();
        return page;
    }
    void settleReload(CRVNestedContentCollectionViewController* page) {
        settleUntil([&] { return !page->isReloading(); });
    }
    // Asks the page for its headers directly and not the grid for its visible ones, so sections
    // scrolled out of view are included.
    static QStringList headerTitles(CRVNestedContentCollectionViewController& page) {
        QStringList titles;
        CollectionView& outer = *page.outerCollectionView();
        for (int section = 0; section < page.numberOfSectionsInCollectionView(outer); ++section) {
            auto* header = qobject_cast<NestedContentHeaderReusableView*>(
                page.viewForSupplementaryElementOfKind(outer, CollectionView::elementKindSectionHeader, {section, 0}));
            // "?" marks a missing header or one of another class, which keeps it apart from the
            // blank title of the no-internet page.
            titles << (header ? header->titleLabel()->text() : "?");
        }
        return titles;
    }

    // Keyed by category slug, and read by the route handler at each request.
    QHash<QString, FakeReply> replies;
    // Lets a test prove that refreshes were merged: one reload leaves 1 for each slug, a second
    // would leave 2.
    QHash<QString, int> requestsBySlug;
    // Optional because there may have been no configuration before the test, and TearDown must be
    // able to put that state back too.
    std::optional<CloudConfigModel> savedConfig;
    Window window;
};

// The tag has to contain the title, not the other way round, once case and accents are set aside.
// "Robótica básica" reduces to "robotica basica", which contains "robotica".
TEST_F(Curriculum, TagsMatchASubCategoryIgnoringCaseAndAccents) {
    struct Case {
        QStringList tags;
        QString title;
        bool matches;
    };
    // One matching tag among several is enough, as with Art and Music, and an activity without
    // tags matches nothing.
    const Case cases[] = {
        {{"Loops"}, "loops", true},
        {{"SENSORS"}, "Sensors", true},
        {{"Robótica básica"}, "robotica", true},
        {{"Robotica"}, "Robótica", true},
        {{"Sensors and Loops"}, "Loops", true},
        {{"Art", "Music"}, "Music", true},
        {{"Art"}, "Math", false},
        {{}, "Loops", false},
    };
    for (const Case& c : cases) {
        const ActivityModelPtr activity = ActivityModel::fromJson(activityJson("1", c.tags));
        EXPECT_EQ(ActivityPremiumDataSource::hasTagNamed(*activity, c.title), c.matches) << c.tags.join(",").toStdString() << " / "
                                                                                        << c.title.toStdString();
    }
}

// Drives the data source without its page: the test supplies the grid, registers the cells and
// headers the source asks for, and starts the load itself.
TEST_F(Curriculum, ACategorysSectionsHoldItsSubCategoriesActivitiesAfterTheFirstLoad) {
    configureThree();
    CollectionView grid;
    grid.registerClass<ActivityPremiumCollectionViewCell>(ActivityPremiumDataSource::rowIdentifier);
    grid.registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, ActivityPremiumDataSource::headerIdentifier,
                                           [] { return new ActivityPremiumHeaderReusableView; });
    const CorvaneCategoryModel motion = category("motion", {"Loops", "Sensors", "Lights"});
    ActivityPremiumDataSource source(nullptr, FilterModel::initPremiumActivitiesFilterWithCategory("motion"), motion);
    source.setupWithCollectionView(&grid);
    // Answers the connectivity question with a fixed yes, so the result does not depend on the
    // machine that runs the test.
    source.setNetworkCheck([] { return true; });
    QStringList calls;
    // Both callbacks write to the same list, so the test checks their order as well as their
    // number: the completion comes before the finished call.
    source.setReloadingCompletion([&](const std::optional<Error>& error) { calls << (error ? "completion error" : "completion"); });
    source.setFinishedReloading([&] { calls << "finished"; });

    // The sections come from the category's sub-categories, not from loaded activities, so all
    // three exist before the first load, each with a single loading cell.
    ASSERT_EQ(source.numberOfSectionsInCollectionView(grid), 3);
    EXPECT_FALSE(source.hasFinishedLoading());
    for (int section = 0; section < 3; ++section) {
        EXPECT_EQ(source.numberOfItemsInSection(grid, section), 1);
        EXPECT_TRUE(qobject_cast<LoadingCollectionViewCell*>(source.cellForItemAtIndexPath(grid, {section, 0})));
    }

    source.refreshData(FilterModel::initPremiumActivitiesFilterWithCategory("motion"), true);
    settleUntil([&] { return source.hasFinishedLoading(); });
    EXPECT_EQ(calls, QStringList({"completion", "finished"}));
    // Reads what the source assigned to a section, in its order, without going through any cell.
    const auto ids = [&](int section) {
        QStringList found;
        for (const ActivityModelPtr& activity : source.activitiesForSection(section)) found << activity->identifier().value_or("?");
        return found;
    };
    // Activity 1 has the tag "loops" and 2 has "Sensors and Loops", so Loops gets both and Sensors
    // gets only 2.
    EXPECT_EQ(ids(0), QStringList({"1", "2"}));
    EXPECT_EQ(ids(1), QStringList({"2"}));
    EXPECT_EQ(ids(2), QStringList()) << "\"Lighting\" does not contain \"Lights\"";
    // A section has one item whatever the number of activities; the cell at that item hosts a
    // pager, and the pager holds the two cards of Loops.
    auto* row = qobject_cast<ActivityPremiumCollectionViewCell*>(source.cellForItemAtIndexPath(grid, {0, 0}));
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->activityPremiumInnerViewController());
    EXPECT_EQ(row->activityPremiumInnerViewController()->activities().size(), 2);
    EXPECT_EQ(row->activityPremiumInnerViewController()->itemIndex(), 0);
    auto* header = qobject_cast<ActivityPremiumHeaderReusableView*>(
        source.viewForSupplementaryElementOfKind(grid, CollectionView::elementKindSectionHeader, {1, 0}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), "Sensors");

    // The request: the partner's activities of the category, alphabetically, under the category's own pages.
    const RecordedRequest& request = service.requests().last();
    EXPECT_EQ(request.query.queryItemValue("tags"), "motion");
    EXPECT_EQ(request.query.queryItemValue("created_by_partner"), "true");
    EXPECT_EQ(request.query.queryItemValue("order_by"), "alphabetize");
    // All four activities are kept under this source's own key, including 3 and 4 that no section
    // shows. The list under the default key stays empty, so one category's load does not spill
    // into it.
    EXPECT_EQ(activities->premiumActivities(source.listKey()).size(), 4);
    EXPECT_TRUE(activities->premiumActivities().isEmpty());

    // A failure still ends the loading; the error goes to the completion.
    calls.clear();
    replies["motion"] = FakeReply::serviceError(500, 0, "Broken");
    source.refreshData(FilterModel::initPremiumActivitiesFilterWithCategory("motion"), true);
    // hasFinishedLoading was already true after the first load and cannot tell when this one ends,
    // so the wait counts the two callbacks instead.
    settleUntil([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, QStringList({"completion error", "finished"}));

    // Without sub-categories there are no sections at all, not even one for a loading cell.
    ActivityPremiumDataSource bare(nullptr, FilterModel::initPremiumActivitiesFilterWithCategory("none"), category("none", {}));
    EXPECT_EQ(bare.numberOfSectionsInCollectionView(grid), 0);
}

// Covers the outer page: one data source, one request and one section for each category, then the
// sizes, the headers and the category page hosted inside a row.
TEST_F(Curriculum, EachCategoryIsASectionOfItsOwnWhoseRowsAllShareOneHeight) {
    configureThree();
    CRVNestedContentCollectionViewController* page = showPage();
    ASSERT_EQ(page->dataSources().size(), 3);
    // Checked before any settling, since the reload begins while the page is being shown.
    EXPECT_TRUE(page->isReloading());
    settleReload(page);
    for (const char* slug : {"motion", "art", "music"}) EXPECT_EQ(requestsBySlug.value(slug), 1) << slug;
    CollectionView& outer = *page->outerCollectionView();
    EXPECT_EQ(page->numberOfSectionsInCollectionView(outer), 3);
    EXPECT_EQ(headerTitles(*page), QStringList({"MOTION", "ART", "MUSIC"}));
    EXPECT_EQ(page->referenceSizeForHeaderInSection(outer, 0)->height(), 50);
    // The expected height is worked out from the card size for this grid, so the test holds for
    // whatever card size the grid's width gives. With a card 200 high, three categories make 3 *
    // (200 + 25) + 25 = 700.
    const double card = ContentCellSize::contentCellSize(outer, ContentCellSize::defaultContentCellTargetWidth(), 2).height();
    for (int section = 0; section < 3; ++section)
        EXPECT_DOUBLE_EQ(page->sizeForItemAtIndexPath(outer, {section, 0})->height(), 3 * (card + 25) + 25) << section;
    auto* first = qobject_cast<NestedContentHeaderReusableView*>(
        page->viewForSupplementaryElementOfKind(outer, CollectionView::elementKindSectionHeader, {0, 0}));
    auto* second = qobject_cast<NestedContentHeaderReusableView*>(
        page->viewForSupplementaryElementOfKind(outer, CollectionView::elementKindSectionHeader, {1, 0}));
    ASSERT_TRUE(first && second);
    // The button reloads the whole page, so only the first section's header shows it.
    EXPECT_FALSE(first->refreshButton()->isHidden());
    EXPECT_TRUE(second->refreshButton()->isHidden());

    // The rows on screen host their category's page, which shows the loaded rows of cards.
    settleUntil([&] { return !outer.visibleIndexPaths().isEmpty(); });
    // Taken from the grid and not from the page's own cell method, so this is the cell on screen
    // with its category page already attached.
    auto* row = qobject_cast<CRVNestedContentOuterCollectionViewCell*>(outer.cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    ActivityPremiumViewController* categoryPage = row->activityPremiumViewController();
    ASSERT_TRUE(categoryPage);
    EXPECT_EQ(categoryPage->parentViewController(), page);
    // The hosted page shows the very source that the outer page loads, so the loaded activities
    // reach it without a second request.
    EXPECT_EQ(categoryPage->contentDataSource(), page->dataSources().first());
    EXPECT_EQ(categoryPage->refreshControl(), nullptr) << "no pull to refresh";
    settleUntil([&] { return !categoryPage->collectionView()->visibleIndexPaths().isEmpty(); });
    test::screenshot(window, "curriculum-page");

    // The multiplier is the number of configured categories, not of sub-categories: these four
    // have one each and still give 4 * (card + 25) + 25. The height is worked out from the current
    // configuration, as the test starts no reload between the change and the checks.
    configure({category("a", {"x"}), category("b", {"y"}), category("c", {"z"}), category("d", {"w"})});
    for (int section = 0; section < 4; ++section)
        EXPECT_DOUBLE_EQ(page->sizeForItemAtIndexPath(outer, {section, 0})->height(), 4 * (card + 25) + 25) << section;
}

// Covers both ways of having no categories, no configuration at all and a configuration with an
// empty list. No load starts in either case, so no load's end can finish the refresh; the page has
// to do it.
TEST_F(Curriculum, WithoutCategoriesThePageIsEmptyAndARefreshEndsAtOnce) {
    for (const bool withConfig : {false, true}) {
        if (withConfig) configure({});
        else ConfigManager::sharedInstance().setCloudConfigModel(std::nullopt);
        CRVNestedContentCollectionViewController* page = showPage();
        settleReload(page);
        // Puts the control in the state a pull leaves it in, so the later check proves that the
        // page stopped it.
        page->refreshControl()->beginRefreshing();
        page->refreshAllData();
        settleReload(page);
        EXPECT_FALSE(page->refreshControl()->isRefreshing());
        EXPECT_EQ(page->numberOfSectionsInCollectionView(*page->outerCollectionView()), 0);
        EXPECT_TRUE(service.requests().isEmpty());
    }
}

// The no-internet page takes over when every category's load lost its connection: the three
// sections give way to one with a blank header and a cell as large as the grid.
TEST_F(Curriculum, LoadsWithoutANetworkShowTheNoInternetPageUntilALoadSucceeds) {
    configureThree();
    for (const char* slug : {"motion", "art", "music"}) replies[slug] = FakeReply::dropConnection();
    CRVNestedContentCollectionViewController* page = showPage();
    settleReload(page);
    CollectionView& outer = *page->outerCollectionView();
    EXPECT_EQ(page->numberOfEmptiedDataSource(), 3);
    EXPECT_EQ(page->numberOfSectionsInCollectionView(outer), 1);
    EXPECT_EQ(headerTitles(*page), QStringList({""}));
    EXPECT_EQ(page->sizeForItemAtIndexPath(outer, {0, 0}), QSizeF(outer.size()));
    auto* empty = qobject_cast<EmptyCollectionViewCell*>(page->cellForItemAtIndexPath(outer, {0, 0}));
    ASSERT_TRUE(empty);
    test::screenshot(window, "curriculum-no-internet");

    // Other failures leave the rows in place; so does a success.
    replies["music"] = FakeReply::serviceError(500, 0, "Broken");
    page->pressedRefresh();
    settleReload(page);
    EXPECT_EQ(page->numberOfSectionsInCollectionView(outer), 3);
    EXPECT_EQ(headerTitles(*page), QStringList({"MOTION", "ART", "MUSIC"}));
}

// Showing the page has already started a reload, so both calls arrive while it runs and neither
// may add a request.
TEST_F(Curriculum, TwoQuickRefreshesStartOneReload) {
    configureThree();
    CRVNestedContentCollectionViewController* page = showPage();
    page->refreshAllData();
    page->pressedRefresh();
    settleReload(page);
    for (const char* slug : {"motion", "art", "music"}) EXPECT_EQ(requestsBySlug.value(slug), 1) << slug;
}

// A category's next page reports its end too; the reload goes on until the loads it started end.
TEST_F(Curriculum, AReloadWaitsForTheLoadsItStartedWhateverElseReports) {
    configureThree();
    CRVNestedContentCollectionViewController* page = showPage();
    ASSERT_TRUE(page->isReloading());
    // Three reports, as many as there are categories, all from the first source. A page that
    // merely counted reports would reach three here and end its reload too early.
    for (int i = 0; i < 3; ++i) page->dataSources().at(0)->reloadFeedWithError(std::nullopt);
    // Lets work queued by those reports run first, so the next check would see a reload that they
    // had ended.
    queue.runUntilIdle();
    EXPECT_TRUE(page->isReloading());
    settleReload(page);
    for (ActivityPremiumDataSource* source : page->dataSources()) EXPECT_TRUE(source->hasFinishedLoading());
}

// Here the page stands alone with a source handed to it from outside. It must take on the
// category's filter and connect its grid to that source, but leave the loading to whoever owns the
// source.
TEST_F(Curriculum, TheCategoryPageTakesTheCategoryAsItsFilterAndLoadsNothingItself) {
    configureThree();
    ActivityPremiumDataSource source(nullptr, FilterModel::initPremiumActivitiesFilterWithCategory("art"), category("art", {"Drawing"}));
    auto* categoryPage = new ActivityPremiumViewController;
    // Done before the view loads, so the page already has its source and filter when it builds its
    // grid.
    categoryPage->setupForCategory(source.category(), &source);
    window.setRootViewController(categoryPage);
    window.resize(900, 600);
    window.makeKeyAndVisible();
    categoryPage->loadViewIfNeeded();
    // There is no state to wait for, since nothing should load; this gives an unwanted request the
    // chance to show up before the check.
    settleUntil([] { return true; });
    EXPECT_TRUE(service.requests().isEmpty());
    ASSERT_TRUE(categoryPage->filterModel);
    EXPECT_EQ(categoryPage->filterModel->category, "art");
    ASSERT_TRUE(categoryPage->selectedFilter());
    EXPECT_EQ(categoryPage->selectedFilter()->category, "art");
    EXPECT_EQ(categoryPage->contentDataSource(), &source);
    EXPECT_EQ(source.collectionView(), categoryPage->collectionView());
    CollectionView& grid = *categoryPage->collectionView();
    EXPECT_EQ(categoryPage->referenceSizeForHeaderInSection(grid, 0)->height(), 30);
    EXPECT_EQ(categoryPage->minimumLineSpacingForSectionAtIndex(grid, 0), 5);
    EXPECT_FALSE(categoryPage->shouldLoadMoreItems());
    // The source is a local and is destroyed when the test body ends, before TearDown runs, so the
    // page that points to it has to leave the window here.
    window.setRootViewController(nullptr);
}

// Adds a single pager of cards, shown without the category page and row that normally surround it.
class CardPager : public Curriculum {
protected:
    // A pager of `count` activities, `width` wide, made from its scene as a row makes it.
    ActivityPremiumInnerViewController* showPager(int count, int itemIndex, int width) {
        // Ids count from 0, so the card at row 1 is activity "1"; the tap test depends on this.
        QList<ActivityModelPtr> list;
        for (int i = 0; i < count; ++i) list << ActivityModel::fromJson(activityJson(QString::number(i), {"Loops"}));
        auto* pager = SceneRegistry::shared().instantiateAs<ActivityPremiumInnerViewController>(
            "Activities", ActivityPremiumInnerViewController::sceneIdentifier);
        // The index is the pager's row on its page, and it decides the colour of the page buttons.
        pager->setupWith(NestedModel::create(NestedModelType::premiumActivities, nullptr), itemIndex);
        pager->setActivities(list);
        window.setRootViewController(pager);
        window.resize(width, 400);
        window.makeKeyAndVisible();
        // Tests go on to read the first and last visible paths, which an empty list does not have.
        settleUntil([&] { return !pager->collectionView()->visibleIndexPaths().isEmpty(); });
        return pager;
    }
};

// Starts at the left end, pages right and then back, checking which buttons are offered on the
// way.
TEST_F(CardPager, ThePageButtonsShowOnlyWhereThereIsMoreToSee) {
    CollectionView probe;
    probe.resize(1000, 400);
    const double card = ContentCellSize::contentCellSize(probe, ContentCellSize::defaultContentCellTargetWidth(), 2).width();
    // Room for cards 0 to 3: the insets, four cards, and less than a fifth.
    const int width = int(10 + 4 * card + 3 * 5 + card / 2);
    // With a card 200 wide the width is 10 + 800 + 15 + 100 = 925, far too little for twelve
    // cards. At the start there is more to see on the right only.
    ActivityPremiumInnerViewController* pager = showPager(12, 0, width);
    QList<IndexPath> visible = pager->collectionView()->visibleIndexPaths();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(visible.first(), (IndexPath{0, 0}));
    EXPECT_TRUE(pager->leftPageButton()->isHidden());
    EXPECT_FALSE(pager->rightPageButton()->isHidden());
    test::screenshot(window, "curriculum-pager");

    // Noted before paging, because the visible paths change with the scroll.
    const int lastVisible = pager->collectionView()->visibleIndexPaths().last().row;
    // Paging right moves the last visible card to the front, so a card cut off at the edge is then
    // seen whole. If row 4 was the last to show, row 4 comes first afterwards.
    pager->pressedRightPageButton();
    settleUntil([&] { return pager->collectionView()->visibleIndexPaths().first().row > 0; });
    EXPECT_EQ(pager->collectionView()->visibleIndexPaths().first().row, lastVisible);
    EXPECT_FALSE(pager->leftPageButton()->isHidden());

    // Paging back has to end where it started, with the same card last in view.
    pager->pressedLeftPageButton();
    settleUntil([&] { return pager->collectionView()->visibleIndexPaths().last().row == lastVisible; });
}

// Even rows are purple and odd ones pink, so rows 0 and 4 share a colour and so do 1 and 3. The
// final letter of the image name gives the side.
TEST_F(CardPager, RowsAlternatePurpleAndPinkButtons) {
    struct Case {
        int row;
        bool left;
        const char* image;
    };
    for (const Case& c : {Case{0, true, "componentHorizontalScrollPurpleL"}, Case{0, false, "componentHorizontalScrollPurpleR"},
                          Case{1, true, "componentHorizontalScrollPinkL"}, Case{3, false, "componentHorizontalScrollPinkR"},
                          Case{4, false, "componentHorizontalScrollPurpleR"}})
        EXPECT_EQ(ActivityPremiumInnerViewController::pageButtonImageName(c.row, c.left), c.image) << c.row;
    // A single card fits in 900, so there is nothing to page to and both buttons stay hidden.
    ActivityPremiumInnerViewController* pager = showPager(1, 1, 900);
    EXPECT_TRUE(pager->leftPageButton()->isHidden());
    EXPECT_TRUE(pager->rightPageButton()->isHidden());
}

// Follows a tap from the card through the service to the details screen, with the recording screen
// registered as the drawer's content.
TEST_F(CardPager, ATappedCardOpensItsDetailsInTheDrawer) {
    SceneRegistry& registry = SceneRegistry::shared();
    registry.registerScene("Main", "ActivityDetailsNavigation", [] { return new DrawerNavigationController(new RecordingDetails, -1); });
    ActivityPremiumInnerViewController* pager = showPager(3, 0, 900);
    // The learner has no challenge for this activity, so the details screen must be handed the
    // activity itself and not a challenge.
    service.script("GET", root("/challenges/myself/get/1/"), FakeReply::jsonText(R"({"detail": "Not found."})", 404));
    service.script("GET", root("/activities/1/"), FakeReply::json(activityJson("1", {"Loops"})));
    // Drops what was recorded while the pager was set up, so the last check looks only at requests
    // made by the tap.
    service.clearRequests();
    pager->didSelectItemAtIndexPath(*pager->collectionView(), {0, 1});
    // Checked before anything settles: the progress message has to appear with the tap, not with
    // the first reply.
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    settleUntil([&] { return !RecordingDetails::handed.isEmpty(); });
    EXPECT_EQ(RecordingDetails::handed, QStringList{"activity 1"});
    EXPECT_TRUE(analytics.events.empty()) << "the pager reports no view";
    // Opening the details may look for a challenge but must not have one assigned.
    for (const RecordedRequest& request : service.requests()) EXPECT_FALSE(request.path.contains("get_or_assign"));
}

}  // namespace
}  // namespace kuldar::test
