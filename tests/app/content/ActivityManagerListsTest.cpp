// The four public activity lists over the fake content service: their queries, paging, failures,
// and what the sign-out's clearing does to loads that wait or run.
#include "app/content/ActivityOperation.h"
#include "app/platform/json/JsonMapper.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

using LoadList = QFuture<void> (ActivityManager::*)(FilterModel*, bool);
using Container = const ActivityContainerPtr& (ActivityManager::*)() const;

class ActivityManagerListsTest : public ActivityManagerFixture {};

FilterModel sortedFilter(const QString& sort, const std::optional<QString>& category = std::nullopt) {
    FilterModel filter;
    filter.sortByArray = {SortByModel(sort)};
    filter.keyword = "maze";
    filter.category = category;
    return filter;
}

// Each list's fixed parameters come after the filter's, in the service's second vocabulary; the
// premium list always sorts alphabetically and the community list newest first unless sorted.
TEST_F(ActivityManagerListsTest, EachListSendsItsFixedParametersAfterTheFilters) {
    struct Case {
        const char* name;
        LoadList load;
        std::optional<FilterModel> filter;
        QString query;
    };
    const std::vector<Case> cases = {
        {"featured", &ActivityManager::loadKuldarActivitiesWithFilter, sortedFilter("popular"), "featured=1&order_by=popular&search=maze&types=public"},
        {"featured without filter", &ActivityManager::loadKuldarActivitiesWithFilter, std::nullopt, "featured=1&types=public"},
        {"premium", &ActivityManager::loadPremiumActivitiesWithFilter, sortedFilter("popular", "space"),
         "created_by_partner=true&order_by=alphabetize&search=maze&tags=space"},
        {"premium, empty category", &ActivityManager::loadPremiumActivitiesWithFilter, sortedFilter("popular", ""),
         "created_by_partner=true&order_by=alphabetize&search=maze"},
        {"community, sorted", &ActivityManager::loadCommunityActivitiesWithFilter, sortedFilter("popular"),
         "community_content=1&order_by=popular&search=maze&types=public"},
        {"community, unsorted", &ActivityManager::loadCommunityActivitiesWithFilter, FilterModel(),
         "community_content=1&order_by=modified_desc&types=public"},
        {"getting started", &ActivityManager::loadGettingStartedActivitiesWithFilter, sortedFilter("popular"),
         "getting_started=1&order_by=popular&search=maze&types=public"},
    };
    for (Case c : cases) {
        service.clearRequests();
        FilterModel* filter = c.filter ? &*c.filter : nullptr;
        (void)failureOf((activities.get()->*c.load)(filter, true));
        EXPECT_EQ(sent(), QStringList{"GET /api/v2/activities/?" + c.query}) << c.name;
        if (filter) {
            EXPECT_EQ(filter->version(), 2) << c.name;
        }
    }
}

// The flags the service reads as numbers go as numbers, the others as texts (looked at while the
// operations wait their turn).
TEST_F(ActivityManagerListsTest, NumbersGoAsNumbersAndTextsAsTexts) {
    QFuture<void> featured = activities->loadKuldarActivitiesWithFilter(nullptr, true);
    QFuture<void> community = activities->loadCommunityActivitiesWithFilter(nullptr, true);
    QFuture<void> premium = activities->loadPremiumActivitiesWithFilter(nullptr, true);
    QVariantMap sentParams;
    for (const OperationPtr& operation : activities->activityOperationQueue().operations())
        sentParams.insert(std::dynamic_pointer_cast<ActivityOperation>(operation)->params());
    for (const char* number : {"featured", "community_content"}) EXPECT_EQ(sentParams.value(number).typeId(), QMetaType::Int) << number;
    for (const char* text : {"types", "created_by_partner", "order_by"}) EXPECT_EQ(sentParams.value(text).typeId(), QMetaType::QString) << text;
    loaded(featured);
    loaded(community);
    loaded(premium);
}

// Paging follows the last page's address alone; after the last page nothing more is sent; a forced
// load starts again from the first page, in place of what was loaded.
TEST_F(ActivityManagerListsTest, PagesAppendUntilTheLastAndAForcedLoadStartsAgain) {
    struct Case {
        const char* name;
        LoadList load;
        Container container;
        QString firstQuery;
        QString nextQuery;
        QStringList firstPage;
        QStringList bothPages;
    };
    const Case cases[] = {
        {"featured", &ActivityManager::loadKuldarActivitiesWithFilter, &ActivityManager::kuldarActivitiesContainer, "featured=1&types=public",
         "featured=1&page=2&types=public", {"Maze Runner", "Light Show"}, {"Maze Runner", "Light Show", "Dance Floor"}},
        {"premium", &ActivityManager::loadPremiumActivitiesWithFilter, &ActivityManager::premiumActivitiesContainer,
         "created_by_partner=true&order_by=alphabetize", "created_by_partner=true&order_by=alphabetize&page=2", {"Art Bot", "Bridge Builder"}, {"Art Bot", "Bridge Builder", "Coral Reef"}},
        {"community", &ActivityManager::loadCommunityActivitiesWithFilter, &ActivityManager::communityActivitiesContainer,
         "community_content=1&order_by=modified_desc&types=public", "community_content=1&order_by=modified_desc&page=2&types=public",
         {"Rover Race"}, {"Rover Race", "Pen Plotter"}},
        {"getting started", &ActivityManager::loadGettingStartedActivitiesWithFilter, &ActivityManager::gettingStartedActivitiesContainer,
         "getting_started=1&types=public", "getting_started=1&page=2&types=public", {"First Drive"}, {"First Drive", "First Lights"}},
    };
    for (const Case& c : cases) {
        service.clearRequests();
        auto load = [&](bool force) { loaded((activities.get()->*c.load)(nullptr, force)); };
        auto list = [&] { return names((activities.get()->*c.container)()->results()); };
        load(false);  // nothing loaded yet: the first page
        EXPECT_EQ(list(), c.firstPage) << c.name;
        load(false);
        EXPECT_EQ(list(), c.bothPages) << c.name;
        EXPECT_TRUE((activities.get()->*c.container)()->next().value_or("").isEmpty()) << c.name;
        load(false);
        EXPECT_EQ(sent(), (QStringList{"GET /api/v2/activities/?" + c.firstQuery, "GET /api/v2/activities/?" + c.nextQuery})) << c.name;
        load(true);
        EXPECT_EQ(list(), c.firstPage) << c.name;
    }
}

TEST_F(ActivityManagerListsTest, HasMoreWhileANextPageCanBeAsked) {
    EXPECT_FALSE(activities->hasMoreKuldarActivities()) << "nothing loaded";
    loaded(activities->loadKuldarActivitiesWithFilter(nullptr, true));
    loaded(activities->loadPremiumActivitiesWithFilter(nullptr, true));
    loaded(activities->loadCommunityActivitiesWithFilter(nullptr, true));
    EXPECT_TRUE(activities->hasMoreKuldarActivities());
    EXPECT_TRUE(activities->hasMorePremiumActivities());
    EXPECT_TRUE(activities->hasMoreCommunityActivities());
    reachability.reachable = false;
    EXPECT_FALSE(activities->hasMoreKuldarActivities()) << "offline";
    EXPECT_FALSE(activities->hasMorePremiumActivities()) << "offline";
    EXPECT_FALSE(activities->hasMoreCommunityActivities()) << "offline";
    reachability.reachable = true;
    loaded(activities->loadCommunityActivitiesWithFilter(nullptr, false));
    EXPECT_FALSE(activities->hasMoreCommunityActivities()) << "an empty next is the last page";
}

// Two screens of one list keep their pages apart: the home row's first page does not replace the
// maker's list's two pages, and each next page extends only its own list. Two categories likewise.
TEST_F(ActivityManagerListsTest, ListsUnderTheirOwnKeysKeepTheirOwnPages) {
    loaded(activities->loadKuldarActivitiesWithFilter(nullptr, true, "makers"));
    loaded(activities->loadKuldarActivitiesWithFilter(nullptr, false, "makers"));
    loaded(activities->loadKuldarActivitiesWithFilter(nullptr, true, "home"));
    EXPECT_EQ(names(activities->kuldarActivities("makers")), (QStringList{"Maze Runner", "Light Show", "Dance Floor"}));
    EXPECT_EQ(names(activities->kuldarActivities("home")), (QStringList{"Maze Runner", "Light Show"}));
    EXPECT_TRUE(activities->kuldarActivities().isEmpty()) << "the list's own pages were never loaded";
    EXPECT_FALSE(activities->hasMoreKuldarActivities("makers"));
    EXPECT_TRUE(activities->hasMoreKuldarActivities("home"));

    // Each category's pages name the category; only the first page of "space" has a next one.
    service.route("GET", "/api/v2/activities/", [&](const RecordedRequest& request) {
        const QString tag = request.query.queryItemValue("tags");
        const bool second = request.query.hasQueryItem("page");
        const QString next = tag == "space" && !second ? at("api/v2/activities/?page=2&tags=space") : QString();
        return FakeReply::json(QJsonObject{{"next", next}, {"results", QJsonArray{QJsonObject{{"name", tag + (second ? " 2" : " 1")}}}}});
    });
    FilterModel space = sortedFilter("popular", "space");
    FilterModel robots = sortedFilter("popular", "robots");
    loaded(activities->loadPremiumActivitiesWithFilter(&space, true, "space"));
    loaded(activities->loadPremiumActivitiesWithFilter(&robots, true, "robots"));
    loaded(activities->loadPremiumActivitiesWithFilter(&robots, false, "robots"));
    loaded(activities->loadPremiumActivitiesWithFilter(&space, false, "space"));
    EXPECT_EQ(names(activities->premiumActivities("space")), (QStringList{"space 1", "space 2"}));
    EXPECT_EQ(names(activities->premiumActivities("robots")), QStringList{"robots 1"});
    EXPECT_TRUE(activities->gettingStartedActivities("space").isEmpty()) << "keys are per list";
}

// A page that fails leaves the list as it was, and the next load asks the same page again. A next
// address on another host is refused before anything is sent there.
TEST_F(ActivityManagerListsTest, AFailedPageLeavesTheListAsItWas) {
    FakeContentService other;
    ASSERT_GT(other.listen(), 0);
    const QString firstPage = "/api/v2/activities/";
    struct Case {
        const char* name;
        FakeReply page2;
        QString next;
        QString domain;
    };
    const std::vector<Case> cases = {
        {"a refusal", FakeReply::serviceError(500, 0, "Broken"), "", ServerManager::errorDomain},
        {"no page", FakeReply::json(QJsonArray{QJsonObject{{"id", "act-1"}}}), "", JsonMapper::errorDomain},
        {"results of no activities", FakeReply::json(QJsonObject{{"results", QJsonArray{1, 2}}}), "", JsonMapper::errorDomain},
        {"another host", FakeReply::json(QJsonObject()), other.apiRoot().replace("api/v1", "api/v2/activities/?page=2"), ServerManager::errorDomain},
    };
    for (const Case& c : cases) {
        const QString next = c.next.isEmpty() ? at("api/v2/activities/?page=2") : c.next;
        service.script("GET", firstPage, FakeReply::json(QJsonObject{{"next", next}, {"results", QJsonArray{QJsonObject{{"name", "One"}}}}}));
        loaded(activities->loadKuldarActivitiesWithFilter(nullptr, true));
        service.clearScripts();
        service.script("GET", firstPage, c.page2);
        const ActivityContainerPtr before = activities->kuldarActivitiesContainer();
        const std::optional<Error> error = failureOf(activities->loadKuldarActivitiesWithFilter(nullptr, false));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        EXPECT_EQ(activities->kuldarActivitiesContainer(), before) << c.name;
        EXPECT_EQ(activities->kuldarActivitiesContainer()->next(), next) << c.name;
        service.clearScripts();
    }
    EXPECT_TRUE(other.requests().isEmpty()) << "the token never reaches another host";
}

// Loads waiting their turn when the user signs out fail with -999, so that whoever waits on them
// stops waiting; one under way runs to its end (the public lists outlive the sign-out).
TEST_F(ActivityManagerListsTest, ClearingFailsTheWaitingLoadsAndLetsTheRunningOneEnd) {
    QFuture<void> running = activities->loadKuldarActivitiesWithFilter(nullptr, true);
    spinUntil([&] {
        queue.runUntilIdle();
        return service.requests().size() == 1;
    });
    QFuture<void> waiting = activities->loadPremiumActivitiesWithFilter(nullptr, true);
    QFuture<void> alsoWaiting = activities->loadCommunityActivitiesWithFilter(nullptr, true);
    activities->clearData();
    for (QFuture<void>* future : {&waiting, &alsoWaiting}) {
        const std::optional<Error> error = failureOf(*future);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), ServerManager::errorDomain);
        EXPECT_EQ(error->code(), -999);
    }
    loaded(running);
    EXPECT_EQ(names(activities->kuldarActivities()), (QStringList{"Maze Runner", "Light Show"}));
    EXPECT_FALSE(activities->premiumActivitiesContainer());
    EXPECT_EQ(service.requests().size(), 1) << "nothing sent for the dropped loads";
}

}  // namespace
}  // namespace kuldar::test
