// The workbook's list over the fake content service and a real store: its order under each
// status, the live query that follows the store (one subscription at a time), refreshes that
// show an error only over an empty list, and the next page.
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookDataSource.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"

namespace kuldar::test {
namespace {

// Supplies challenges with known ranks and dates, filters with one chosen status, and data sources
// that believe they are online. The tests read the result from the source's own list of
// challenges.
class WorkbookList : public ActivityListsFixture {
protected:
    // A stored challenge ranked for `order` as the manager ranks the user's challenges.
    std::shared_ptr<ChallengeModel> ranked(const QString& name, qint64 progression, bool approved, int minutesAgo, qint64 order) {
        // Dates are fixed and not taken from the clock, so the order is the same in every run. The
        // change is counted back from 10:00: 5 minutes ago is 09:55 and 30 minutes ago is 09:30.
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(name);
        challenge->setLocalId(QStringLiteral("local-") + name);
        challenge->setName(name);
        challenge->setProgression(progression);
        if (approved) challenge->setApprovedDate(QDateTime(QDate(2024, 5, 2), QTime(9, 0), Qt::UTC));
        challenge->setModifiedDate(QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC).addSecs(-60 * minutesAgo));
        // The rank comes after the progression and the approval are set, so that it is worked out
        // from the finished state.
        challenge->rankStatusOrder(order);
        return held(challenge);
    }
    static FilterModel chosen(const QString& key) {
        FilterModel filter;
        // One sort entry, with the status number as text for both of its values.
        filter.sortByArray = {SortByModel(key, key)};
        return filter;
    }
    static QStringList names(const QList<std::shared_ptr<ChallengeModel>>& listed) {
        QStringList found;
        for (const auto& challenge : listed) found << challenge->name().value_or("?");
        return found;
    }
    std::unique_ptr<MyWorkbookDataSource> source() {
        auto made = std::make_unique<MyWorkbookDataSource>(nullptr, FilterModel::initMyChallengesFilter());
        // Always online, so the machine's own network has no say in whether a refresh runs.
        made->setNetworkCheck([] { return true; });
        return made;
    }
};

TEST_F(WorkbookList, EachStatusListsItsOwnFirstThenTheNewestChange) {
    // Rank goes before date. Under 2 and 3 "started", at 10, stands behind the two at 40 although
    // its change is the newest of the three; under 1 it leads them.
    const struct {
        qint64 order;
        QStringList listed;
    } cases[] = {
        {1, {"started", "newer", "older", "review", "approved"}},
        {2, {"review", "newer", "older", "started", "approved"}},
        {3, {"approved", "review", "newer", "older", "started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // The older of the equal pair is stored before the newer, so the expected order cannot
        // come from the order of insertion. The list is kept to delete the challenges at the end
        // of the row.
        const QList<std::shared_ptr<ChallengeModel>> made{
            ranked("approved", 100, true, 0, c.order), ranked("review", 100, false, 0, c.order), ranked("started", 10, false, 0, c.order),
            // Two of equal rank: the newer change first.
            ranked("older", 40, false, 30, c.order), ranked("newer", 40, false, 5, c.order)};
        auto list = source();
        const FilterModel filter = chosen(QString::number(c.order));
        list->performSortedFetchWithFilterModel(&filter);
        EXPECT_EQ(names(list->challenges), c.listed);
        // Each row stores the same five ids again under another rank, so the store is emptied
        // before the next one.
        store().write([&] {
            for (const auto& challenge : made) store().deleteObject(challenge);
        });
    }
}

// Each fetch ends the one before: a later change is listed in the newest fetch's order only.
TEST_F(WorkbookList, TheLiveQueryFollowsTheStoreUnderTheNewestFetch) {
    ranked("approved", 100, true, 0, 3);
    ranked("started", 10, false, 0, 3);
    auto list = source();
    const FilterModel complete = chosen("3");
    const FilterModel inProgress = chosen("1");
    list->performSortedFetchWithFilterModel(&complete);
    // The second fetch asks for the opposite order. If the first were still feeding the list, the
    // next change would bring back approved, review, started.
    list->performSortedFetchWithFilterModel(&inProgress);
    EXPECT_TRUE(list->isObservingStore());

    ranked("review", 100, false, 0, 3);
    // No fetch is made after the new challenge is stored; the list can grow to three only through
    // the live query.
    settleUntil([&] { return list->challenges.size() == 3; });
    EXPECT_EQ(names(list->challenges), (QStringList{"started", "review", "approved"}));

    // A deletion travels the same way, and the remaining two keep their order.
    store().write([&] { store().deleteObject(challengeWithId("started")); });
    settleUntil([&] { return list->challenges.size() == 2; });
    EXPECT_EQ(names(list->challenges), (QStringList{"review", "approved"}));
}

TEST_F(WorkbookList, ARefreshListsTheServicesChallengesAndAFailureShowsOnlyOverAnEmptyList) {
    auto list = source();
    // The future is optional, and a refresh that does not start would give none, so it is checked
    // before use. While it runs the loading section is up and even row 0 of the cards in section 1
    // yields no challenge.
    std::optional<QFuture<void>> load = list->refreshData(chosen("1"), true);
    ASSERT_TRUE(load);
    EXPECT_TRUE(list->showLoadingSection);
    EXPECT_FALSE(list->challengeAtIndexPath({1, 0})) << "nothing is handed out while the refresh runs";
    settleUntil([&] { return load->isFinished(); });
    EXPECT_EQ(names(list->challenges), (QStringList{"Challenge c-2", "Challenge c-1"}));
    EXPECT_FALSE(list->showLoadingSection || list->showEmptySection);

    // The next refresh fails while two challenges from the first are still in the store, so they
    // stay listed and the error has no empty list to appear over.
    service.script("GET", "/api/v1/challenges/", FakeReply::serviceError(500, 0, "Away."));
    load = list->refreshData(chosen("1"), true);
    settleUntil([&] { return load->isFinished(); });
    EXPECT_EQ(list->challenges.size(), 2);
    EXPECT_FALSE(list->showEmptySection) << "the stored cards stay";

    // With the stored challenges gone, a new source meets the same scripted failure with nothing
    // to list, and the service's text becomes the message of the empty cell.
    store().write([&] {
        for (const char* identifier : {"c-1", "c-2"}) store().deleteObject(challengeWithId(identifier));
    });
    auto empty = source();
    load = empty->refreshData(chosen("1"), true);
    settleUntil([&] { return load->isFinished(); });
    EXPECT_TRUE(empty->showEmptySection);
    EXPECT_EQ(empty->emptyCellMessage, "Away.");
}

TEST_F(WorkbookList, TheNextPageArrivesThroughTheStoreAndAFailureEndsItsCells) {
    // The complete list: the fake answers its second page.
    auto list = source();
    const auto nextPage = [&] {
        // The flag is raised before the load because its fall is what marks the end of the page,
        // on success as well as on failure.
        list->showLoadingMoreCells = true;
        list->loadNextPageWithOrder(chosen("3"));
        settleUntil([&] { return !list->showLoadingMoreCells; });
    };
    std::optional<QFuture<void>> load = list->refreshData(chosen("3"), true);
    settleUntil([&] { return load->isFinished(); });
    // Without a further page the call below would have nothing to fetch, and the rest of the test
    // would prove nothing.
    ASSERT_TRUE(activities->hasMoreChallenges());
    // The loading cells may end before the new challenge is listed, which is why a second wait for
    // three challenges follows.
    nextPage();
    // The page's challenge comes through the live query.
    settleUntil([&] { return list->challenges.size() == 3; });
    EXPECT_EQ(names(list->challenges), (QStringList{"Challenge c-1", "Challenge c-3", "Challenge c-2"}));

    load = list->refreshData(chosen("3"), true);
    settleUntil([&] { return load->isFinished(); });
    // Taken after the new refresh has settled and before the failure is scripted, so the
    // comparison covers the failed page alone.
    const QStringList before = names(list->challenges);
    service.script("GET", "/api/v1/challenges/", FakeReply::serviceError(500, 0, "Away."));
    nextPage();
    EXPECT_EQ(names(list->challenges), before) << "the cards stay";
}

}  // namespace
}  // namespace kuldar::test
