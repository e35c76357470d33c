// A teacher's assignments list as the application registers it, over the fake content service:
// every load asks the service again, the empty row, a failed load saying so over the earlier cards, and
// a tapped card reported before its classes open (the loading and empty rows report nothing).
#include "app/classes/assignments/ActivityAssignmentsDataSource.h"
#include "app/classes/assignments/ActivityAssignmentsViewController.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>

namespace kuldar::test {
namespace {

const QString assignmentsPath = "/api/v1/classes/assignments";

// Runs the page as the registry builds it. open() returns it with its first load settled, so a
// test can read the data source at once; a test that wants another first answer must script it
// before calling open().
class AssignmentsList : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        // Maps the keys used in code to the words that are reported: a tapped card's event arrives
        // as "assignment_viewed" with the property "assignment_id".
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"assignmentViewed", "assignment_viewed"}}},
            {QStringLiteral("pageName"), QVariantMap{{"assignments", "assignments"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"assignmentId", "assignment_id"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
        AssignmentScenes::registerScenes(SceneRegistry::shared());
    }
    void TearDown() override {
        // The page leaves the window before the registry is emptied and the base fixture comes
        // down.
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    // The registered page shown in the window, its first load settled.
    ActivityAssignmentsViewController* open() {
        auto* list = SceneRegistry::shared().instantiateAs<ActivityAssignmentsViewController>(Storyboard::activitiesName, "Assignments");
        // Each test asserts on the returned pointer, so a page that can't be built ends the test
        // there.
        if (!list) return nullptr;
        // The page and its data source each have a network check of their own. Both are answered
        // with yes, so the result does not hang on the machine's connection.
        list->setNetworkCheck([] { return true; });
        window.setRootViewController(list);
        window.resize(900, 600);
        window.makeKeyAndVisible();
        list->loadViewIfNeeded();
        list->contentDataSource()->setNetworkCheck([] { return true; });
        settleLoad(list);
        return list;
    }
    void settleLoad(ActivityAssignmentsViewController* list) {
        // Both halves are needed: the loading flag may be down before the load has begun, and a
        // counted request says nothing yet about its answer having been taken in.
        settleUntil([&] { return service.count("GET", assignmentsPath) > 0 && !list->contentDataSource()->showLoadingSection; });
    }
    static QStringList namesOf(const ActivityAssignmentList& assignments) {
        QStringList found;
        // A nameless assignment becomes "?" rather than being skipped, so the names still line up
        // with the cards.
        for (const ActivityAssignmentPtr& assignment : assignments) found << assignment->activityName().value_or("?");
        return found;
    }
    Window window;
};

TEST_F(AssignmentsList, EveryLoadAsksTheServiceAndAFailureSaysSo) {
    ActivityAssignmentsViewController* list = open();
    ASSERT_TRUE(list);
    ActivityAssignmentsDataSource* source = list->assignmentsDataSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(namesOf(source->assignments), QStringList({"Maze Runner", "Light Show"}));
    // There is no further page to ask for after this load.
    EXPECT_FALSE(list->shouldLoadMoreItems());
    EXPECT_EQ(list->analyticsScreenTitle(), "assignments");
    EXPECT_EQ(source->emptyTitle, "You Have No Assignments!");
    test::screenshot(window, "assignments-list");

    // Pull to refresh, and a class's cancelled assignment, ask again although the manager holds
    // a list; the cancelled class reloads without the loading row.
    const int before = service.count("GET", assignmentsPath);
    list->refreshDataWithLoadingSection(false);
    list->assignmentCanceledForClass();
    // Looked at before anything is settled, while the reloads are still under way; afterwards the
    // flag would be down in any case.
    EXPECT_FALSE(source->showLoadingSection);
    settleUntil([&] { return service.count("GET", assignmentsPath) == before + 2; });

    // A refresh that fails, by an error answer or a connection closed without one, shows the
    // error row in place of the cards held from before; the next load brings them back.
    const std::pair<const char*, FakeReply> failures[] = {{"an error answer", FakeReply::serviceError(500, 7, "Broken")},
                                                          {"a dropped answer", FakeReply::dropConnection()}};
    for (const auto& [what, reply] : failures) {
        SCOPED_TRACE(what);
        service.script("GET", assignmentsPath, reply);
        // Counted just before the refresh, so the comparison below sees this round's requests and
        // not those of the round before.
        const int asked = service.count("GET", assignmentsPath);
        std::optional<QFuture<void>> failed = source->refreshData(list->selectedFilterOrDefault(), false);
        // The future is optional: an empty one means no load was started, and there would be
        // nothing to wait for.
        ASSERT_TRUE(failed);
        settleUntil([&] { return failed->isFinished(); });
        // Asks for more requests than before rather than exactly one more, which leaves room for a
        // request being repeated.
        EXPECT_GT(service.count("GET", assignmentsPath), asked);
        EXPECT_TRUE(source->showEmptySection) << "the failure is said, not hidden behind the earlier cards";
        EXPECT_EQ(source->emptyCellTitle, "Error");
        EXPECT_FALSE(source->emptyCellMessage.isEmpty());
        // Section 1, row 0 is the first card when the list is filled; while the error row stands
        // there, the same path must give no assignment.
        EXPECT_FALSE(source->assignmentAtIndexPath({1, 0}));
        test::screenshot(window, "assignments-list-failed");

        // With the script gone the service gives its usual answer again, so each failure starts
        // from a filled list and ends with one.
        service.clearScripts();
        failed = source->refreshData(list->selectedFilterOrDefault(), false);
        settleUntil([&] { return failed->isFinished(); });
        EXPECT_FALSE(source->showEmptySection);
        EXPECT_EQ(namesOf(source->assignments), QStringList({"Maze Runner", "Light Show"}));
        EXPECT_TRUE(source->assignmentAtIndexPath({1, 0}));
    }

    // Over no cards the failure shows the error row.
    ActivityManager::installShared(nullptr);
    // The assignment destroys the old manager, so the shared pointer is cleared before it and set
    // again after. The new manager holds no list, which leaves the failing load with no earlier
    // cards to fall back on.
    activities = std::make_unique<ActivityManager>(ActivityManager::Setup{layer.get(), config.get()});
    ActivityManager::installShared(activities.get());
    service.script("GET", assignmentsPath, FakeReply::serviceError(500, 7, "Broken"));
    // This load asks for the loading row, unlike the refreshes above, and must still end on the
    // error row.
    std::optional<QFuture<void>> failed = source->refreshData(list->selectedFilterOrDefault(), true);
    settleUntil([&] { return failed->isFinished(); });
    EXPECT_TRUE(source->assignments.isEmpty());
    EXPECT_TRUE(source->showEmptySection);
    EXPECT_EQ(source->emptyCellTitle, "Error");
}

TEST_F(AssignmentsList, NoAssignmentsShowTheEmptyRow) {
    // Scripted before open(), since opening the page already makes the first load.
    service.script("GET", assignmentsPath, FakeReply::json(QJsonArray{}));
    ActivityAssignmentsViewController* list = open();
    ASSERT_TRUE(list);
    ActivityAssignmentsDataSource* source = list->assignmentsDataSource();
    EXPECT_TRUE(source->assignments.isEmpty());
    EXPECT_TRUE(source->showEmptySection);
    // The empty row shares its fields with the error row; here its title is the page's own empty
    // title instead of "Error".
    EXPECT_EQ(source->emptyCellTitle, "You Have No Assignments!");
    EXPECT_TRUE(source->emptyCellMessage.startsWith("To assign an activity, go to any activity and tap the \"Assign\" button."));
    test::screenshot(window, "assignments-empty");
    // The same path that picks the first card in a filled list lands on the empty row here.
    list->didSelectItemAtIndexPath({1, 0});
    EXPECT_TRUE(analytics.events.empty()) << "the empty row reports nothing";
}

TEST_F(AssignmentsList, ATappedCardIsReported) {
    ActivityAssignmentsViewController* list = open();
    ASSERT_TRUE(list);
    analytics.events.clear();
    // The service's two assignments sit in rows 0 and 1 with the identifiers "31" and "as-2"; row
    // 2 is one past the last card and must report nothing.
    const struct {
        IndexPath tapped;
        std::optional<QString> reported;
    } cases[] = {{{1, 0}, "31"}, {{1, 1}, "as-2"}, {{1, 2}, std::nullopt}};
    for (const auto& c : cases) {
        // Cleared for each tap, so events[0] below belongs to this one.
        analytics.events.clear();
        // Nothing is settled before the events are read, so the report has to be made within the
        // tap itself and not once the classes are up.
        list->didSelectItemAtIndexPath(c.tapped);
        if (!c.reported) {
            EXPECT_TRUE(analytics.events.empty());
            continue;
        }
        // Asserted rather than expected because the lines below index into the events.
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, "assignment_viewed");
        EXPECT_EQ(analytics.events[0].properties.value("assignment_id"), *c.reported);
    }
}

}  // namespace
}  // namespace kuldar::test
