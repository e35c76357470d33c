// The home rows' data sources over the fake content service, the real store and the real
// managers: one section of cards, the single loading card, the caps and the see-more card, the
// end of every load (success, failure, a cancelled request) told to the page, and a nested page
// of two rows over them.
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/browse/home/ContinueActivityDataSource.h"
#include "app/browse/home/ContinueProgramDataSource.h"
#include "app/browse/home/FeaturedActivityDataSource.h"
#include "app/browse/home/FeaturedProgramDataSource.h"
#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/home/NestedContentCollectionViewController.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/ui/screens/ContentCellSize.h"
#include "tests/support/Screenshot.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/platform/SceneRegistry.h"
#include "tests/app/browse/home/TestRowController.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// A single, complete page of results: "next" is null, so the listing names no further page, and
// "count" is the number of results given.
QJsonObject page(const QJsonArray& results) { return {{"results", results}, {"next", QJsonValue()}, {"count", results.size()}}; }

// Identifiers run from "act-1", so activitiesPage(12) ends with "act-12".
QJsonObject activitiesPage(int count) {
    QJsonArray results;
    for (int i = 1; i <= count; ++i) results.append(QJsonObject{{"id", QStringLiteral("act-%1").arg(i)}, {"name", QStringLiteral("Activity %1").arg(i)}});
    return page(results);
}

// Identifiers are numbers written as text, starting at 501: samplesPage(12) gives "501" to "512".
QJsonObject samplesPage(int count) {
    QJsonArray results;
    for (int i = 1; i <= count; ++i)
        results.append(QJsonObject{{"id", QString::number(500 + i)}, {"title", QStringLiteral("Sample %1").arg(i)}, {"program_type", "block"},
                                   {"featured", true}, {"by_partner", true}, {"modified_date", "2026-10-30T10:00:00.00000Z"}});
    return page(results);
}

// What a row shows: "loading", "see more", "activity", "challenge", "program" or "blank" for each card.
QStringList cards(ContentCollectionDataSource& source, CollectionView& strip) {
    QStringList shown;
    // The source is asked for each cell directly, not the strip for the ones it has laid out.
    // Cards out of view are therefore counted too, and a change in the source shows without a
    // reload.
    const int count = source.numberOfItemsInSection(strip, 0);
    for (int row = 0; row < count; ++row) {
        CollectionViewCell* cell = source.cellForItemAtIndexPath(strip, {0, row});
        // A see-more card is a ContentCollectionViewCell without content, which is all that tells
        // it from a program card. A null cell fails every cast and is listed as "blank".
        if (qobject_cast<LoadingCollectionViewCell*>(cell)) shown << "loading";
        else if (qobject_cast<ActivityFeedCollectionViewCell*>(cell)) shown << "activity";
        else if (qobject_cast<MyWorkbookCollectionViewCell*>(cell)) shown << "challenge";
        else if (auto* card = qobject_cast<ContentCollectionViewCell*>(cell)) shown << (card->content() ? "program" : "see more");
        else shown << "blank";
    }
    return shown;
}

// The last entry comes on top of the repeated ones: nine times "activity" with "see more" makes
// ten cards.
QStringList repeated(const char* card, int times, std::optional<const char*> last = std::nullopt) {
    QStringList shown;
    for (int i = 0; i < times; ++i) shown << card;
    if (last) shown << *last;
    return shown;
}

// A nested page of the rows it is given, as the home page stands on the frame.
class RowsPage : public NestedContentCollectionViewController {
public:
    // The three registrations are made before the first reload, because the methods below dequeue
    // by these reuse identifiers and cast the result to the registered type.
    RowsPage() {
        CollectionView* list = outerCollectionView();
        list->registerClass<NestedContentOuterCollectionViewCell>(NestedContentOuterCollectionViewCell::reuseIdentifier);
        list->registerClass(EmptyCollectionViewCell::reuseIdentifier, [] { return ReusableCell::instantiateFromNib<EmptyCollectionViewCell>(); });
        list->registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, NestedContentHeaderReusableView::reuseIdentifier,
                                                [] { return new NestedContentHeaderReusableView; });
    }
    // Assigning rows does not redraw anything; the test calls reloadData() on the outer list
    // afterwards.
    QList<NestedModel> rows;

    // Never zero: without rows, one section remains to hold the no-internet cell.
    int numberOfSectionsInCollectionView(CollectionView&) override { return std::max(int(rows.size()), 1); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& list, const IndexPath& path) override {
        // Has to come before rows.at(), since the one section of an empty page has no row behind
        // it.
        if (rows.isEmpty()) return noInternetConnectionCell(path);
        auto* cell = static_cast<NestedContentOuterCollectionViewCell*>(
            list.dequeueReusableCell(NestedContentOuterCollectionViewCell::reuseIdentifier, path));
        // Each row is a section with a single item, so the section number is both the index into
        // rows and the index handed to the cell.
        cell->setupWithModel(rows.at(path.section), navContainerDelegate(), path.section);
        return cell;
    }
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& list, const QString& kind, const IndexPath& path) override {
        auto* header = static_cast<NestedContentHeaderReusableView*>(
            list.dequeueReusableSupplementaryView(kind, NestedContentHeaderReusableView::reuseIdentifier, path));
        // The header of an empty page is asked for as well. Section 0 is then not below the size
        // of 0, and the title stays empty.
        header->titleLabel()->setText(path.section < rows.size() ? rows.at(path.section).type.title() : QString());
        return header;
    }
    // A row takes the full width of the list and is as high as one card plus the inset above and
    // below it.
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& list, const IndexPath&) override {
        const double card = ContentCellSize::contentCellSize(list, ContentCellSize::defaultContentCellTargetWidth(), 2).height();
        return QSizeF(list.width(), card + 2 * NestedContentOuterCollectionViewCell::sectionInset);
    }
};

// The sources are tested against a bare strip, without a page or a row controller. A test wires
// its source, scripts the service and calls refresh(), which checks the loading card and waits for
// the load's end. It then compares the cards.
class HomeRowSources : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        // Card types shared by several tests are registered here. The challenge card is registered
        // in the one test that shows it.
        strip.registerClass<ContentCollectionViewCell>(ContentCollectionViewCell::reuseIdentifier);
        strip.registerClass<ActivityFeedCollectionViewCell>(ActivityFeedCollectionViewCell::reuseIdentifier);
    }
    // Wires the source to the strip and counts the ends of its loads.
    template <typename Source>
    void wire(Source& source) {
        // Wired before any refresh, so that no end of a load goes uncounted. The callback holds
        // the fixture, which outlives the sources declared in the tests.
        source.setupWithCollectionView(&strip);
        source.setNetworkCheck([] { return true; });
        source.setFinishedReloading([this] { ++ends; });
    }
    template <typename Source>
    void refresh(Source& source, const FilterModel& filter) {
        // The wait is for one more end than before, so refresh() can be called several times in a
        // test without resetting the counter.
        const int before = ends;
        source.refreshData(filter, true);
        // Checked before anything settles: the loading card must replace the cards within the call
        // itself, also when an earlier load has left some.
        EXPECT_EQ(cards(source, strip), QStringList{"loading"});
        settleUntil([&] { return ends > before; });
    }

    CollectionView strip;
    // Runs on through a whole test. A test that expects an exact number per case has to set it
    // back itself.
    int ends = 0;
};

TEST_F(HomeRowSources, FeaturedActivitiesAreCappedAtNineBeforeTheSeeMoreCard) {
    struct Case {
        int loaded;
        QStringList shown;
    };
    // Twelve loaded activities are cut to nine. Three stay three, and none leaves the see-more
    // card alone, so this row shows that card however few have arrived.
    const Case cases[] = {{12, repeated("activity", 9, "see more")}, {0, {"see more"}}, {3, repeated("activity", 3, "see more")}};
    for (const Case& c : cases) {
        FeaturedActivityDataSource source;
        wire(source);
        service.script("GET", "/api/v2/activities/", FakeReply::json(activitiesPage(c.loaded)));
        // Set back for each case, so that the check for exactly one end below speaks of this load
        // alone.
        ends = 0;
        refresh(source, FilterModel::initFeaturedKuldarActivitiesFilter());
        EXPECT_EQ(source.numberOfSectionsInCollectionView(strip), 1);
        EXPECT_EQ(cards(source, strip), c.shown) << c.loaded << " loaded";
        EXPECT_TRUE(source.hasFinishedLoading());
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(activities->kuldarActivities().isEmpty()) << "the row's pages are its own";
    }
}

TEST_F(HomeRowSources, AFailedOrCancelledLoadStillEndsTheRowsLoad) {
    FeaturedActivityDataSource source;
    wire(source);
    service.script("GET", "/api/v2/activities/", FakeReply::json(activitiesPage(12)));
    refresh(source, FilterModel::initFeaturedKuldarActivitiesFilter());

    // A failure keeps what the manager holds, capped; the flag stays set through the next load.
    service.script("GET", "/api/v2/activities/", FakeReply::serviceError(500, 0, "Broken"));
    // The second load, this time failing. It raises the count of ends from 1 to 2, and the nine
    // cards of the first load come back after the loading card.
    refresh(source, FilterModel::initFeaturedKuldarActivitiesFilter());
    EXPECT_TRUE(source.hasFinishedLoading());
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(cards(source, strip), repeated("activity", 9, "see more"));

    // A cancelled request ends the loading card too, without an error, and the page hears of the end.
    source.refreshData(FilterModel::initFeaturedKuldarActivitiesFilter(), true);
    // The cancellation is handed to the source while the request is still under way. The third end
    // must be counted within this call, so nothing settles before the checks. The request's own
    // reply then brings the fourth.
    source.reloadFeedWithError(Error(QStringLiteral("Service"), ContentCollectionDataSource::cancelledErrorCode));
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(source.hasFinishedLoading());
    EXPECT_EQ(cards(source, strip), repeated("activity", 9, "see more"));
    settleUntil([&] { return ends == 4; });
}

TEST_F(HomeRowSources, GettingStartedShowsEveryActivityAndNeverPages) {
    GettingStartedActivitiesDataSource source;
    wire(source);
    // Fourteen is above the nine that the featured rows stop at, so a cap applied here by mistake
    // would show.
    service.script("GET", "/api/v2/activities/", FakeReply::json(activitiesPage(14)));
    // False only until the first load has ended; the failure test above shows it staying set
    // afterwards.
    EXPECT_FALSE(source.hasFinishedLoading());
    refresh(source, FilterModel::initGettingStartedActivitiesFilter());
    EXPECT_EQ(cards(source, strip), repeated("activity", 14));
    ASSERT_FALSE(service.requests().isEmpty());
    // The filter has to reach the service as a query item, or the row would list activities of
    // every kind.
    EXPECT_EQ(service.requests().last().query.queryItemValue("getting_started"), "1");

    // Emptied so that a request found below can only come from the call for a next page.
    service.clearRequests();
    source.loadNextPageWithOrder(FilterModel::initGettingStartedActivitiesFilter());
    settleUntil([] { return true; });
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(HomeRowSources, FeaturedProgramsAreCappedAtNineAndLeaveTheTutorialOut) {
    FeaturedProgramDataSource source;
    wire(source);
    EXPECT_FALSE(source.shouldApplyDefaultProgram());
    service.script("GET", "/api/v1/remixes/", FakeReply::json(samplesPage(12)));
    // The filter for this row wraps another one. The source is given the inner selectedFilter,
    // which must be set for the dereference to hold.
    refresh(source, *FilterModel::initFeaturedKuldarFilter().selectedFilter);
    EXPECT_EQ(cards(source, strip), repeated("program", 9, "see more"));
    EXPECT_EQ(ends, 1);

    // A next page lists every loaded sample again; the row still shows nine.
    service.clearRequests();
    source.loadNextPageWithOrder(*FilterModel::initFeaturedKuldarFilter().selectedFilter);
    // A next page is followed by its own loading flag, as refresh() and its wait on the ends are
    // not used here.
    settleUntil([&] { return !source.showLoadingMoreCells; });
    // The list itself grows past nine and only the display is capped, so both are checked.
    EXPECT_GT(source.programs.size(), 9);
    EXPECT_EQ(cards(source, strip), repeated("program", 9, "see more"));
}

TEST_F(HomeRowSources, RecentProgramsShowSeeMoreOnceMoreThanFiveArrived) {
    // The service lists no programs, so each card in this test comes from the store.
    service.script("GET", "/api/v1/programs/", FakeReply::json(page({})));
    const auto storeProgram = [this](int i) {
        auto program = std::make_shared<ProgramModel>();
        program->setIdentifier(QStringLiteral("p-%1").arg(i));
        // The local identifier is given the same value as the identifier, so each stored program
        // differs from the others in both.
        program->setValue(QStringLiteral("localId"), QStringLiteral("p-%1").arg(i));
        program->setTitle(QStringLiteral("Program %1").arg(i));
        return held(program);
    };
    ContinueProgramDataSource source;
    wire(source);
    source.setupWithFilterModel(FilterModel::initMyProgramsFilter());
    refresh(source, FilterModel::initMyProgramsFilter());
    // Unlike the featured rows, an empty recent row has no see-more card either.
    EXPECT_TRUE(cards(source, strip).isEmpty());

    // Each change of the store is delivered again and capped again.
    QList<ProgramModelPtr> stored;
    for (int i = 1; i <= 5; ++i) stored << storeProgram(i);
    settleUntil([&] { return source.programs.size() == 5; });
    // Exactly five is still within the cap; it takes a sixth program to bring the see-more card.
    EXPECT_EQ(cards(source, strip), repeated("program", 5));
    stored << storeProgram(6);
    // The row goes on showing five programs when the sixth arrives, so the wait looks at the
    // see-more flag and not at the number of programs.
    settleUntil([&] { return source.showMoreCell(); });
    EXPECT_EQ(cards(source, strip), repeated("program", 5, "see more"));
    // The three deletions share one write. takeLast() removes programs 6, 5 and 4, which leaves 1
    // to 3.
    store().write([&] {
        for (int i = 0; i < 3; ++i) store().deleteObject(stored.takeLast());
    });
    settleUntil([&] { return source.programs.size() == 3; });
    // Once shown, the see-more card stays, although three programs are now fewer than the cap.
    EXPECT_EQ(cards(source, strip), repeated("program", 3, "see more"));
}

TEST_F(HomeRowSources, RecentActivitiesAreCappedAtFiveAndShowLoadingWhileSyncing) {
    // An empty listing again, so that the challenges shown are the ones the test makes known
    // itself.
    service.script("GET", "/api/v1/challenges/", FakeReply::json(page({})));
    strip.registerClass<MyWorkbookCollectionViewCell>(MyWorkbookCollectionViewCell::reuseIdentifier);
    ContinueActivityDataSource source;
    EXPECT_EQ(source.contentSection(), 0) << "whole reloads at every change";
    wire(source);
    source.setupWithFilterModel(FilterModel::initContinueChallengesFilter());
    refresh(source, FilterModel::initContinueChallengesFilter());
    EXPECT_TRUE(cards(source, strip).isEmpty());

    QList<std::shared_ptr<ChallengeModel>> stored;
    for (int i = 1; i <= 5; ++i) stored << knownChallenge(QStringLiteral("ch-%1").arg(i), 1);
    settleUntil([&] { return source.challenges.size() == 5; });
    // As with the recent programs, five challenges fill the row without a see-more card and the
    // sixth adds it.
    EXPECT_EQ(cards(source, strip), repeated("challenge", 5));
    stored << knownChallenge(QStringLiteral("ch-6"), 1);
    settleUntil([&] { return source.showMoreCell(); });
    EXPECT_EQ(cards(source, strip), repeated("challenge", 5, "see more"));

    // While a sync keeps the list current the row shows its loading card, whatever is listed.
    source.isSyncingData = true;
    EXPECT_EQ(cards(source, strip), QStringList{"loading"});
    // Set back before the deletions, or the final comparison would find the loading card in place
    // of the three challenges.
    source.isSyncingData = false;

    store().write([&] {
        for (int i = 0; i < 3; ++i) store().deleteObject(stored.takeLast());
    });
    settleUntil([&] { return source.challenges.size() == 3; });
    EXPECT_EQ(cards(source, strip), repeated("challenge", 3, "see more"));
}

TEST_F(HomeRowSources, NestedPageOfTwoRowsShowsEachRowsCardsUnderItsTitle) {
    QStringList log;
    // The rows' cells make their controllers from scenes, so a scene for each of the two row types
    // is registered before the page draws any row.
    for (const char* scene : {"FeaturedActivities", "FeaturedPrograms"})
        SceneRegistry::shared().registerScene(QStringLiteral("CollectionViews"), QString::fromLatin1(scene),
                                              [&log] { return new TestRowController(&log); });
    service.script("GET", "/api/v2/activities/", FakeReply::json(activitiesPage(12)));
    service.script("GET", "/api/v1/remixes/", FakeReply::json(samplesPage(4)));
    // The sources are declared before the page, which holds plain pointers to them. Locals are
    // destroyed in reverse order, so the page goes first.
    FeaturedActivityDataSource featured;
    FeaturedProgramDataSource samples;
    RowsPage page;
    page.resize(1100, 900);
    page.show();
    // First drawn without rows, which must give the single no-internet cell.
    page.outerCollectionView()->reloadData();
    settleUntil([] { return true; });
    EXPECT_EQ(qobject_cast<EmptyCollectionViewCell*>(page.outerCollectionView()->cellForItemAtIndexPath({0, 0}))->titleLabel()->text(),
              "No Internet Connection");

    page.rows = {NestedModel::create(NestedModelType::featuredKuldarActivities, &featured),
                 NestedModel::create(NestedModelType::featuredKuldarPrograms, &samples)};
    page.outerCollectionView()->reloadData();
    settleUntil([] { return true; });
    // The rows' controllers wire the sources to their strips; the page then refreshes them.
    for (NestedDataSource* source : std::initializer_list<NestedDataSource*>{&featured, &samples}) source->setFinishedReloading([this] { ++ends; });
    // Set before the refreshes, so that both loads go to the fake service whatever the machine's
    // connection is.
    featured.setNetworkCheck([] { return true; });
    samples.setNetworkCheck([] { return true; });
    featured.refreshData(FilterModel::initFeaturedKuldarActivitiesFilter(), true);
    samples.refreshData(*FilterModel::initFeaturedKuldarFilter().selectedFilter, true);
    // The two loads may end in either order, so both flags are awaited before the rows are read.
    settleUntil([&] { return featured.hasFinishedLoading() && samples.hasFinishedLoading(); });
    settleUntil([] { return true; });

    // The counts include the see-more card: twelve activities are capped at nine and make 10, four
    // samples make 5.
    const struct {
        int section;
        const char* title;
        int cards;
    } rows[] = {{0, "Featured Kuldar Activities", 10}, {1, "Featured Kuldar Programs", 5}};
    for (const auto& row : rows) {
        auto* cell = qobject_cast<NestedContentOuterCollectionViewCell*>(page.outerCollectionView()->cellForItemAtIndexPath({row.section, 0}));
        ASSERT_NE(cell, nullptr) << row.title;
        ASSERT_NE(cell->collectionView(), nullptr) << row.title;
        // Asks the strip inside the row's cell, not the source, so this also covers the wiring
        // between the two.
        EXPECT_EQ(cell->collectionView()->numberOfItemsInSection(0), row.cards) << row.title;
        auto* header = qobject_cast<NestedContentHeaderReusableView*>(
            page.outerCollectionView()->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, {row.section, 0}));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->titleLabel()->text(), row.title);
    }
    test::screenshot(page, "nested-page-two-rows");
    // The registry is shared by the whole process and its factories refer to the local log, so
    // they must not stay registered after this test.
    SceneRegistry::shared().clear();
}

}  // namespace
}  // namespace kuldar::test
