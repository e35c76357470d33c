/*
 * Builds the home page over scripted replies, so that tests can open it, read its rows and see
 * where its cards jump. SetUp prepares the scenes and replies before any page exists, because
 * opening one starts its first load. openPage then creates the page, ties its network checks to
 * the online flag and waits for the first reload. The helpers that list sources and row kinds read
 * through that page, so they need openPage to have run. Tests shape a run through
 * gettingStartedCount and online.
 */
#pragma once

#include "app/browse/home/ContinueActivityDataSource.h"
#include "app/browse/home/ContinueProgramDataSource.h"
#include "app/browse/home/FeaturedActivityDataSource.h"
#include "app/browse/home/FeaturedProgramDataSource.h"
#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/home/HomeNestedContentCollectionViewController.h"
#include "app/browse/home/HomeScenes.h"
#include "app/platform/SceneRegistry.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {

// Records where the see-more cards jump.
class RecordingNavigation : public NavContainerDelegate {
public:
    void pressedQRButton(const QVariant&) override {}
    // Jumps are kept in order as main and sub ids, so a test can check both the target and the
    // number of jumps.
    void jumpToSection(int mainId, int subId) override { jumps << QPair<int, int>(mainId, subId); }
    QList<QPair<int, int>> jumps;
};

// The home page and its rows as the application registers them, over the fake content service:
// getting-started and featured activities, featured programs, and the signed-in learner's
// programs and started activities, with a row that can be made to fail.
class HomePageFixture : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        HomeScenes::registerScenes(SceneRegistry::shared());
        service.route("GET", "/api/v2/activities/", [this](const RecordedRequest& request) {
            // Two rows load from the same path, and only this query value tells them apart. The
            // count is read at each request, so a test sets gettingStartedCount before it opens
            // the page.
            const bool gettingStarted = request.query.queryItemValue("getting_started") == "1";
            return FakeReply::json(activitiesPage(gettingStarted ? "Start" : "Featured", gettingStarted ? gettingStartedCount : 12));
        });
        service.script("GET", "/api/v1/remixes/", FakeReply::json(samplesPage(4)));
        service.script("GET", "/api/v1/programs/", FakeReply::json(page({})));
        service.script("GET", "/api/v1/challenges/", FakeReply::json(page({})));
    }
    // The page goes first, while the scenes and the base fixture's service that it was built on
    // still exist.
    void TearDown() override {
        homePage.reset();
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }

    static QJsonObject page(const QJsonArray& results) {
        return {{"results", results}, {"next", QJsonValue()}, {"count", results.size()}};
    }
    // Numbers start at 1: the prefix "Start" gives id "start-1" with the name "Start activity 1".
    static QJsonObject activitiesPage(const QString& prefix, int count) {
        QJsonArray results;
        for (int i = 1; i <= count; ++i)
            results.append(QJsonObject{{"id", QStringLiteral("%1-%2").arg(prefix.toLower()).arg(i)},
                                       {"name", QStringLiteral("%1 activity %2").arg(prefix).arg(i)}});
        return page(results);
    }
    static QJsonObject samplesPage(int count) {
        QJsonArray results;
        // Ids start at 501, so the four samples of SetUp are 501 to 504.
        for (int i = 1; i <= count; ++i)
            results.append(QJsonObject{{"id", QString::number(500 + i)}, {"title", QStringLiteral("Sample %1").arg(i)},
                                       {"program_type", "block"}, {"featured", true}, {"by_partner", true},
                                       {"modified_date", "2026-10-30T10:00:00.00000Z"}});
        return page(results);
    }
    ProgramModelPtr storedProgram(int i) {
        auto program = std::make_shared<ProgramModel>();
        program->setIdentifier(QStringLiteral("p-%1").arg(i));
        // The local id equals the identifier, so the program is found under "p-1" by either of
        // them.
        program->setValue(QStringLiteral("localId"), QStringLiteral("p-%1").arg(i));
        program->setTitle(QStringLiteral("Program %1").arg(i));
        return held(program);
    }

    // A loaded, shown home page, once its first refresh has redrawn it.
    HomeNestedContentCollectionViewController& openPage(QSize size = {1100, 1400}) {
        homePage = std::make_unique<HomeNestedContentCollectionViewController>();
        // The check reads the flag each time it is asked, so changing online after the page has
        // opened takes effect at the next check.
        homePage->setNetworkCheck([this] { return online; });
        homePage->setNavContainerDelegate(&navigation);
        // Set before the view loads, so the first refresh already uses the fixture's answer.
        for (ContentCollectionDataSource* source : sources()) source->setNetworkCheck([this] { return online; });
        homePage->resize(size);
        homePage->loadViewIfNeeded();
        homePage->show();
        // No window hosts this page, so the fixture reports the appearance by hand.
        homePage->beginAppearanceTransition(true, false);
        homePage->endAppearanceTransition();
        settleUntil([&] { return homePage->hasReloaded(); });
        settleUntil([] { return true; });
        return *homePage;
    }
    // These point into the open page and are valid only until homePage is reset or replaced.
    QList<ContentCollectionDataSource*> sources() const {
        return {&homePage->gettingStartedDataSource(), &homePage->featuredActivityDataSource(), &homePage->featuredProgramDataSource(),
                &homePage->continueProgramDataSource(), &homePage->continueActivityDataSource()};
    }
    QStringList rowKinds() const {
        QStringList kinds;
        for (const NestedModel& row : homePage->rows()) kinds << row.type.rawValue();
        return kinds;
    }

    bool online = true;
    int gettingStartedCount = 3;
    // Declared before homePage, so it outlives the page that keeps it as its delegate.
    RecordingNavigation navigation;
    std::unique_ptr<HomeNestedContentCollectionViewController> homePage;
};

}  // namespace kuldar::test
