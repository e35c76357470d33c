// The filter catalogues over the real client and the fake content service: the three routes,
// a failing one, a malformed body, and overlapping calls while the first are on their way.
#include "app/content/filters/FilterManager.h"
#include "app/content/remote/ServerFilterOptionsRequests.h"
#include "tests/app/content/service/ServiceFixture.h"

namespace kuldar::test {
namespace {

// Ties a FilterManager to the fixture's server and config. The requests object is owned here and
// the manager is handed only a bare pointer to it, so the order of set-up and tear-down matters.
class FilterOptionsRoad : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        requests = std::make_unique<ServerFilterOptionsRequests>(*server, *config);
        manager.setRequests(requests.get());
    }
    void TearDown() override {
        // The manager lives on as a member after the requests object is gone, so its pointer is
        // cleared first. The requests object in turn goes before the base tears down the server
        // and config it was built on.
        manager.setRequests(nullptr);
        requests.reset();
        ServiceFixture::TearDown();
    }

    std::unique_ptr<ServerFilterOptionsRequests> requests;
    FilterManager manager;
};

TEST_F(FilterOptionsRoad, TheThreeRoutesLoadTheCatalogues) {
    QFuture<void> load = manager.initializeFilterOptionsFromServer();
    // This call comes before settle(), while the first load is still under way. It gets a finished
    // future at once, and the list of exactly three paths below shows that it added no request.
    EXPECT_TRUE(manager.initializeFilterOptionsFromServer().isFinished()) << "an overlapping call sends nothing";
    settle(load);
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loaded);
    QStringList paths = sent();
    // The three requests may arrive in any order, so the paths are sorted before the whole list is
    // compared.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"GET /api/v1/activities/theme_tags/", "GET /api/v1/quev-standards/jurisdictions/",
                                  "OPTIONS /api/v2/activities/"}));
    QStringList names;
    for (const auto& jurisdiction : manager.jurisdictions()) names.append(*jurisdiction->displayName());
    EXPECT_EQ(names, (QStringList{"CSTA", "ISTE", "NGSS"}));
    QStringList slugs;
    for (const auto& tag : manager.tags()) slugs.append(*tag->value());
    // The expected order ignores case: by plain character codes "Music" would come before "art".
    EXPECT_EQ(slugs, (QStringList{"art", "Music", "ocean", "space"}));
    ASSERT_EQ(manager.languages().size(), 3);
    EXPECT_EQ(manager.languages()[0]->displayName(), "Deutsch");
    EXPECT_EQ(manager.gradeLevels()->displayNames(), (QStringList{"Kindergarten", "First", "Second"}));
}

TEST_F(FilterOptionsRoad, AFailingRouteOrAMalformedBodyLeavesTheCataloguesToTheNextCall) {
    struct Case {
        const char* what;
        QByteArray method;
        QString path;
        FakeReply reply;
    };
    // The cases fail at different depths: an error status, JSON that breaks off and cannot be
    // parsed, and valid JSON of the wrong shape.
    const Case cases[] = {
        {"a refused jurisdictions list", "GET", "/api/v1/quev-standards/jurisdictions/", FakeReply::serviceError(500, 7, "Broken")},
        {"a malformed tags body", "GET", "/api/v1/activities/theme_tags/", FakeReply::jsonText("[{\"slug\": ")},
        {"options that are no object", "OPTIONS", "/api/v2/activities/", FakeReply::json(QJsonArray{1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing both keeps the previous case's bad reply out of this one and lets the request
        // count start from zero.
        service.clearScripts();
        service.clearRequests();
        service.script(c.method, c.path, c.reply);
        manager.setFilterOptionsInitializationState(FilterManager::NotLoaded);
        QFuture<void> load = manager.initializeFilterOptionsFromServer();
        settle(load);
        EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::NotLoaded);
        // One bad route does not hold back the other two.
        EXPECT_EQ(service.requests().size(), 3);
    }
    service.clearScripts();
    // The state is not reset by hand here: the load has to start from what the last failure left
    // behind.
    QFuture<void> again = manager.initializeFilterOptionsFromServer();
    settle(again);
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loaded);
}

TEST_F(FilterOptionsRoad, OfflineNothingIsSent) {
    reachability.reachable = false;
    EXPECT_TRUE(manager.initializeFilterOptionsFromServer().isFinished());
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::NotLoaded);
    EXPECT_TRUE(service.requests().isEmpty());
}

}  // namespace
}  // namespace kuldar::test
