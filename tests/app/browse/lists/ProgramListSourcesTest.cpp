/*
 * Checks how the lists of the user's programs and of the samples select and sort records from the
 * store, and what they show when a refresh or a next page fails. Small subclasses override the
 * loading hooks and answer with ready or failed futures, so the code around the load runs without
 * a service. The tests write records to the fixture's store, start a fetch, refresh or page load,
 * call settle(), and compare the titles in order.
 */
#include "app/browse/lists/KuldarProgramDataSource.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/platform/Futures.h"
#include "tests/app/browse/lists/CardsFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Its message is compared with the text of the empty cell, so the tests see the load's own error
// come through.
const Error serviceDown(QStringLiteral("Service"), 500, QStringLiteral("The service is down."));

// The samples' loads answered here: each refresh fails, and what it was asked is kept.
class FailingSamples : public KuldarProgramDataSource {
public:
    using KuldarProgramDataSource::KuldarProgramDataSource;
    // A list and not a single flag, so a comparison checks the number of loads as well as what
    // each one asked for.
    QList<bool> forced;

protected:
    QFuture<void> loadKuldarPrograms(const FilterModel&, bool forceLoad, bool) override {
        forced.append(forceLoad);
        return Futures::failed<void>(serviceDown);
    }
};

// The same for the user's programs, whose load answers with a bool instead of void.
class FailingUserPrograms : public UserProgramDataSource {
public:
    using UserProgramDataSource::UserProgramDataSource;
    QList<bool> forced;

protected:
    QFuture<bool> loadUserPrograms(const FilterModel&, bool forceLoad, bool) override {
        forced.append(forceLoad);
        return Futures::failed<bool>(serviceDown);
    }
};

// The next pages answered here: each stores what `onLoad` adds, then succeeds or fails.
class PagedUserPrograms : public UserProgramDataSource {
public:
    using UserProgramDataSource::UserProgramDataSource;
    // Runs inside the load call, before the future is returned. A test can therefore look at the
    // list while its page is still loading, and write to the store as an arriving page would.
    std::function<void()> onLoad;
    std::optional<Error> failure;

protected:
    QFuture<bool> loadUserPrograms(const FilterModel&, bool, bool useNext) override {
        EXPECT_TRUE(useNext);
        // The check is needed because calling an empty std::function throws, and a test clears
        // `onLoad` to get a page that changes nothing.
        if (onLoad) onLoad();
        return failure ? Futures::failed<bool>(*failure) : Futures::ready(true);
    }
};

// Here a page does not go through the store: the list asks loadedKuldarPrograms() for its
// programs, and `loaded` is the answer. A test fills it before asking for the page.
class PagedSamples : public KuldarProgramDataSource {
public:
    using KuldarProgramDataSource::KuldarProgramDataSource;
    QList<ProgramModelPtr> loaded;
    std::optional<Error> failure;

protected:
    QFuture<void> loadKuldarPrograms(const FilterModel&, bool forceLoad, bool) override {
        // Asking for a next page must not force a reload.
        EXPECT_FALSE(forceLoad);
        return failure ? Futures::failed<void>(*failure) : Futures::ready();
    }
    QList<ProgramModelPtr> loadedKuldarPrograms() const override { return loaded; }
};

class ProgramListSources : public CardsFixture {
protected:
    // Only the identifier is set, which is what the robot filter cases choose by.
    RecordPtr robot(qint64 identifier) {
        auto made = std::make_shared<RobotModelRecord>();
        made->setValue(QStringLiteral("identifier"), identifier);
        return made;
    }
    // title, kind, rank, robot identifiers, pending deletion
    void addUserProgram(const QString& title, const QString& kind, qint64 rank, const QList<qint64>& robots, bool deleted = false) {
        // The lowercased title serves as both identifiers, so titles within a test have to differ.
        // The modified date follows the rank: rank 5 gives 6 January 2026. Newest first and
        // highest rank first are therefore the same order for these records.
        auto program = ProgramModel::initWithTitle(title, 0, false);
        program->setAssetInfo(nullptr);
        program->setIdentifier(title.toLower());
        program->setValue(QStringLiteral("localId"), title.toLower());
        program->setProgramType(kind);
        program->setValue(QStringLiteral("rank"), rank);
        // Status 2 marks the pending deletion that the lists leave out, and 0 an ordinary record.
        program->setDatabaseStatus(deleted ? 2 : 0);
        program->setModifiedDate(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addDays(rank));
        QList<RecordPtr> listed;
        for (qint64 identifier : robots) listed.append(robot(identifier));
        program->setList(QStringLiteral("robots"), listed);
        store->write([&] { store->addOrUpdate(program); });
    }
    // Returns the same object that was stored, so a test can also hand it to a source as part of a
    // loaded page.
    std::shared_ptr<SampleProgramModel> storedSample(const QString& identifier, const QString& title) {
        auto sample = std::make_shared<SampleProgramModel>();
        sample->setIdentifier(identifier);
        sample->setValue(QStringLiteral("localId"), identifier);
        sample->setTitle(title);
        store->write([&] { store->addOrUpdate(sample); });
        return sample;
    }
    // A program without a title gives an empty string, so the result has one entry for each
    // program and the positions still match.
    static QStringList titles(const QList<ProgramModelPtr>& programs) {
        QStringList found;
        for (const ProgramModelPtr& program : programs) found.append(program->title().value_or(QString()));
        return found;
    }
    // An empty string leaves its field untouched, so filter("") is a default filter with no sort,
    // kind or keyword. The robot is passed on as it is, and without one `robotSelected` stays
    // empty.
    static FilterModel filter(const char* sort, const char* kind = "", const char* keyword = "", std::optional<qint64> robot = {}) {
        FilterModel made;
        if (*sort) made.sortByArray = {SortByModel(QString::fromUtf8(sort))};
        if (*kind) made.programType = QString::fromUtf8(kind);
        if (*keyword) made.keyword = QString::fromUtf8(keyword);
        made.robotSelected = robot;
        return made;
    }
};

TEST_F(ProgramListSources, UserProgramsAreSortedAndSelectedFromTheStore) {
    addUserProgram("Kate's Dance", "text", 2, {3});
    addUserProgram("Line 100%", "block", 5, {3, 7});
    addUserProgram("Élan Maze", "text", 1, {7});
    // With rank 9 this would lead the newest-first lists and would also match the "text" and robot
    // 3 cases, so its absence shows that the deletion is honoured in each of them.
    addUserProgram("Gone", "text", 9, {3}, true);
    const struct {
        FilterModel filter;
        QStringList found;
    } cases[] = {
        {filter("modified_date_recent"), {"Line 100%", "Kate's Dance", "Élan Maze"}},
        {filter("modified_date_oldest"), {"Élan Maze", "Kate's Dance", "Line 100%"}},
        {filter("featured"), {"Line 100%", "Kate's Dance", "Élan Maze"}},
        {filter("title"), {"Kate's Dance", "Line 100%", "Élan Maze"}},  // the store's order
        {filter(""), {"Line 100%", "Kate's Dance", "Élan Maze"}},       // no sort chosen: the newest first
        {filter("", "text"), {"Kate's Dance", "Élan Maze"}},
        {filter("", "text", "", 7), {"Élan Maze"}},
        {filter("", "text", "", 3), {"Kate's Dance"}},
        {filter("", "", "KATE'S"), {"Kate's Dance"}},
        {filter("", "", "%"), {"Line 100%"}},
        {filter("", "", "_"), {}},
        {filter("", "", "éLAN"), {"Élan Maze"}},
    };
    // A new source for each case, so no selection carries over from the one before.
    for (const auto& check : cases) {
        UserProgramDataSource source;
        source.performSortedFetchWithFilterModel(&check.filter);
        EXPECT_EQ(titles(source.programs), check.found);
    }
    UserProgramDataSource fixed;
    fixed.initWithPredicate({QStringLiteral("programType == %@"), {QStringLiteral("text")}});
    // The fixed selection replaces the filter's; a pending deletion stays out of the list.
    EXPECT_EQ(titles(fixed.programs), (QStringList{"Kate's Dance", "Élan Maze"}));
}

TEST_F(ProgramListSources, UserProgramsFollowTheStoreAndDropAPendingDeletionAtOnce) {
    addUserProgram("Maze", "text", 1, {});
    addUserProgram("Dance", "text", 2, {});
    auto source = std::make_unique<UserProgramDataSource>();
    // A null filter is allowed and selects without conditions. The fetch also makes the source
    // observe the store, which the rest of this test depends on.
    source->performSortedFetchWithFilterModel(nullptr);
    EXPECT_TRUE(source->isObservingStore());
    // The stored record is looked up again so that the change is made to the store's own object.
    // at(0) needs a match, which the "Maze" program added above provides.
    auto maze = std::dynamic_pointer_cast<ProgramModel>(
        store->objects(QStringLiteral("ProgramModel"), QStringLiteral("identifier == %@"), {QStringLiteral("maze")}).at(0));
    ASSERT_TRUE(maze);
    // Nothing is fetched again after this write: the list has to learn of the change by observing
    // the store.
    store->write([&] { maze->setDatabaseStatus(2); });
    settle();
    EXPECT_EQ(titles(source->programs), QStringList{"Dance"});
    source.reset();  // a destroyed list hears nothing more
    // No value is compared after this. The test passes if the write and its notification run
    // through with the source already gone.
    addUserProgram("Late", "text", 3, {});
    settle();
}

// Ranks run upwards: 1, 2, 3, 4 give Cat, Bee, Ant, Dog. With "featured" the flag comes before the
// rank, so Bee (2) and Dog (4) precede Cat (1) and Ant (3). Neither order is the one in which the
// records are stored, so an unsorted list would fail.
TEST_F(ProgramListSources, SampleProgramsSortFeaturedFirstAndIgnoreTheRobot) {
    const struct {
        const char* title;
        qint64 rank;
        bool featured;
    } samples[] = {{"Ant", 3, false}, {"Bee", 2, true}, {"Cat", 1, false}, {"Dog", 4, true}};
    store->write([&] {
        for (const auto& row : samples) {
            auto sample = std::make_shared<SampleProgramModel>();
            sample->setIdentifier(QString::fromUtf8(row.title).toLower());
            sample->setValue(QStringLiteral("localId"), QString::fromUtf8(row.title).toLower());
            sample->setTitle(QString::fromUtf8(row.title));
            sample->setValue(QStringLiteral("rank"), row.rank);
            sample->setFeatured(row.featured);
            store->addOrUpdate(sample);
        }
    });
    // The constructor already fetches, so a temporary source is enough. It lives until the end of
    // the full expression, and titles() has copied the strings by then.
    EXPECT_EQ(titles(KuldarProgramDataSource(nullptr, filter("featured")).programs), (QStringList{"Bee", "Dog", "Cat", "Ant"}));
    EXPECT_EQ(titles(KuldarProgramDataSource(nullptr, filter("other")).programs), (QStringList{"Cat", "Bee", "Ant", "Dog"}));
    // No sample is tied to robot 99, so a robot condition, if applied, would leave the list empty.
    EXPECT_EQ(titles(KuldarProgramDataSource(nullptr, filter("", "", "", 99)).programs), (QStringList{"Cat", "Bee", "Ant", "Dog"}));
    EXPECT_EQ(titles(KuldarProgramDataSource(nullptr, filter("", "", "a")).programs), (QStringList{"Cat", "Ant"}));
}

TEST_F(ProgramListSources, AFailedRefreshShowsItsErrorOnlyOverAnEmptyList) {
    FailingSamples empty(nullptr, filter(""));
    // With the network reported as up, the error can only come from the failed load and not from
    // the connection check.
    empty.setNetworkCheck([] { return true; });
    empty.refreshData(filter(""), true);
    settle();
    EXPECT_TRUE(empty.showEmptySection);
    EXPECT_EQ(empty.emptyCellMessage, serviceDown.message());
    // One load, and a forced one. For the user's programs the same argument of true gives an
    // unforced load, as the next but one test shows.
    EXPECT_EQ(empty.forced, QList<bool>{true});

    auto sample = std::make_shared<SampleProgramModel>();
    sample->setIdentifier(QStringLiteral("ant"));
    sample->setTitle(QStringLiteral("Ant"));
    store->write([&] { store->addOrUpdate(sample); });
    // Built after the sample was stored, so the list already has a row when the refresh fails.
    // That row is what keeps the empty section away.
    FailingSamples listed(nullptr, filter(""));
    listed.setNetworkCheck([] { return true; });
    listed.refreshData(filter(""), false);
    settle();
    EXPECT_FALSE(listed.showEmptySection);
    EXPECT_EQ(titles(listed.programs), QStringList{"Ant"});
}

TEST_F(ProgramListSources, AFailedRefreshOfTheUsersProgramsKeepsTheStoredOnesSilently) {
    addUserProgram("Élan Maze", "text", 1, {});
    // Both ways of refreshing have to end alike. With the loading section asked for, the failure
    // must also take that section away again.
    for (bool withLoadingSection : {true, false}) {
        FailingUserPrograms source;
        source.setNetworkCheck([] { return true; });
        source.refreshData(filter(""), withLoadingSection);
        settle();
        EXPECT_EQ(source.forced, QList<bool>{!withLoadingSection});  // forced exactly without the loading section
        EXPECT_FALSE(source.showLoadingSection);
        EXPECT_FALSE(source.showEmptySection);
        EXPECT_EQ(titles(source.programs), QStringList{"Élan Maze"});
    }
}

// A next page of the user's programs reaches the list through the store; one that changed nothing
// still ends its load-more cells; a failed one is shown below the programs, which stay.
TEST_F(ProgramListSources, TheUsersNextPageComesThroughTheStore) {
    addUserProgram("Élan Maze", "text", 1, {});
    PagedUserPrograms source;
    source.setNetworkCheck([] { return true; });
    // This first fetch starts the observation of the store, through which the new page will
    // arrive.
    source.performSortedFetchWithFilterModel(nullptr);
    source.onLoad = [this, &source] {
        EXPECT_TRUE(source.showLoadingMoreCells) << "the cells show while the page loads";
        // Rank 2 gives a later date than rank 1, so the new program goes to the top of the list
        // and not below the old one.
        addUserProgram("Dance", "text", 2, {});
    };
    source.loadNextPageWithOrder(filter(""));
    settle();
    EXPECT_FALSE(source.showLoadingMoreCells);
    EXPECT_EQ(titles(source.programs), (QStringList{"Dance", "Élan Maze"}));

    // Without a write the store has no change to report, so the load-more cells must end on the
    // load's own result.
    source.onLoad = nullptr;
    source.loadNextPageWithOrder(filter(""));
    settle();
    EXPECT_FALSE(source.showLoadingMoreCells) << "a page that changed nothing";

    // The failure stays set for later loads. The error belongs to the load-more part, so the empty
    // section must not replace the two programs already listed.
    source.failure = serviceDown;
    source.loadNextPageWithOrder(filter(""));
    settle();
    EXPECT_FALSE(source.showLoadingMoreCells);
    EXPECT_FALSE(source.showEmptySection);
    EXPECT_TRUE(source.showsLoadMoreError());
    EXPECT_EQ(titles(source.programs), (QStringList{"Dance", "Élan Maze"}));
}

// The maker's next page lists the stored tutorial first, then every loaded page, the tutorial once.
TEST_F(ProgramListSources, TheSamplesNextPageListsTheTutorialFirst) {
    const auto tutorial = storedSample(ContentManager::tutorialProgramIdentifier, "Tutorial");
    const auto ant = storedSample("ant", "Ant");
    const auto bee = storedSample("bee", "Bee");
    PagedSamples source(nullptr, filter(""));
    source.setNetworkCheck([] { return true; });
    // The tutorial sits in the middle of the page on purpose: {Ant, Tutorial, Bee} must become
    // Tutorial, Ant, Bee, with the copy inside the page dropped.
    source.loaded = {ant, tutorial, bee};
    source.loadNextPageWithOrder(filter(""));
    settle();
    EXPECT_EQ(titles(source.programs), (QStringList{"Tutorial", "Ant", "Bee"}));
    EXPECT_FALSE(source.showLoadingMoreCells);

    // `loaded` is left as it was, so the same three titles are expected, now with the load-more
    // error.
    source.failure = serviceDown;
    source.loadNextPageWithOrder(filter(""));
    settle();
    EXPECT_EQ(titles(source.programs), (QStringList{"Tutorial", "Ant", "Bee"}));
    EXPECT_FALSE(source.showEmptySection);
    EXPECT_TRUE(source.showsLoadMoreError());
}

}  // namespace
