// The pop-out card of an assignment's classes, opened from the assignments list: its size for the
// classes, a class closing it before the list is told, and "View Activity" loading the activity
// (nothing for an assignment without one; a failure leaves the card up with the error).
#include "app/classes/assignments/ActivityAssignmentsDataSource.h"
#include "app/classes/assignments/ActivityAssignmentsViewController.h"
#include "app/classes/assignments/AssignToClassCell.h"
#include "app/classes/assignments/AssignmentClassesDelegate.h"
#include "app/classes/assignments/AssignmentClassesViewController.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

const QString assignmentsPath = "/api/v1/classes/assignments";

TEST(AssignmentClassesSize, FitsTheClassesWithinTheList) {
    const struct {
        QSizeF list;
        int classes;
        QSize card;
    } cases[] = {
        {{900, 800}, 3, {400, 315}},  // tall: 50 for each class and 165
        {{900, 300}, 3, {400, 180}},  // short: 0.6 of the list
        {{300, 800}, 3, {270, 315}},  // narrow: 0.9 of the list
        {{333, 333}, 0, {299, 165}},  // whole points
    };
    for (const auto& c : cases) EXPECT_EQ(AssignmentClassesViewController::popupSize(c.list, c.classes), c.card) << c.list.width() << "x" << c.list.height();
}

class RecordingClassesDelegate : public AssignmentClassesDelegate {
public:
    void classSelected(const std::shared_ptr<AssignmentClassModel>& assignmentClass, const std::shared_ptr<ActivityAssignmentModel>& assignment) override {
        chosen = assignmentClass;
        of = assignment;
    }
    void viewActivityForAssignment(const std::shared_ptr<ActivityAssignmentModel>&, AssignmentClassesViewController*) override { ++views; }
    std::shared_ptr<AssignmentClassModel> chosen;
    std::shared_ptr<ActivityAssignmentModel> of;
    int views = 0;
};

class AssignmentClasses : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        AssignmentScenes::registerScenes(SceneRegistry::shared());
        // Where the list's activity details would open.
        SceneRegistry::shared().registerScene(Storyboard::mainName, ContentCollectionViewController::activityDetailsScene,
                                              [] { return new ViewController; });
    }
    void TearDown() override {
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    ActivityAssignmentsViewController* open() {
        auto* list = SceneRegistry::shared().instantiateAs<ActivityAssignmentsViewController>(Storyboard::activitiesName, "Assignments");
        if (!list) return nullptr;
        list->setNetworkCheck([] { return true; });
        window.setRootViewController(list);
        window.resize(900, 600);
        window.makeKeyAndVisible();
        list->loadViewIfNeeded();
        list->contentDataSource()->setNetworkCheck([] { return true; });
        settleUntil([&] { return service.count("GET", assignmentsPath) > 0 && !list->contentDataSource()->showLoadingSection; });
        return list;
    }
    // The card of the assignment at `row`, popped out of the list.
    AssignmentClassesViewController* popOut(ActivityAssignmentsViewController* list, int row) {
        list->didSelectItemAtIndexPath({1, row});
        settleUntil([&] { return list->presentedViewController() != nullptr; });
        return qobject_cast<AssignmentClassesViewController*>(list->presentedViewController());
    }
    Window window;
};

TEST_F(AssignmentClasses, ATappedCardPopsOutItsClassesAndAClassClosesIt) {
    ActivityAssignmentsViewController* list = open();
    ASSERT_TRUE(list);
    AssignmentClassesViewController* card = popOut(list, 0);
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->assignment());
    EXPECT_EQ(card->assignment()->identifier(), "31");
    EXPECT_EQ(card->delegate(), list);
    ASSERT_TRUE(list->assignTransitioningDelegate());
    EXPECT_EQ(list->assignTransitioningDelegate()->targetSize, QSize(400, 265));
    EXPECT_EQ(list->assignTransitioningDelegate()->startingRect.size(), QSize(50, 50));
    settleUntil([&] { return card->collectionView()->cellForItemAtIndexPath({0, 1}) != nullptr; });
    auto* first = qobject_cast<AssignToClassCell*>(card->collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->assignButton()->currentTitle(), "Robotics 5B");
    EXPECT_EQ(first->size(), QSize(card->collectionView()->width() - 30, 40));
    auto* second = qobject_cast<AssignToClassCell*>(card->collectionView()->cellForItemAtIndexPath({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->assignButton()->currentTitle(), "None");
    test::screenshot(window, "assignment-classes");

    // A class closes the card before the list is told.
    RecordingClassesDelegate recorder;
    card->setDelegate(&recorder);
    first->classTapped();
    ASSERT_TRUE(recorder.chosen);
    EXPECT_EQ(recorder.chosen->className(), "Robotics 5B");
    EXPECT_EQ(recorder.of->identifier(), "31");
    settleUntil([&] { return list->presentedViewController() == nullptr; });
}

TEST_F(AssignmentClasses, ViewActivityLoadsItOrLeavesTheCardWithTheError) {
    ActivityAssignmentsViewController* list = open();
    ASSERT_TRUE(list);

    // Without an activity there is nothing to open.
    AssignmentClassesViewController* card = popOut(list, 1);
    ASSERT_TRUE(card);
    service.clearRequests();
    card->viewAssignment();
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_TRUE(service.requests().isEmpty());
    card->cancelTapped();
    settleUntil([&] { return list->presentedViewController() == nullptr; });

    // A failed load keeps the card up and shows the error.
    service.script("GET", "/api/v1/activities/pub-7/", FakeReply::serviceError(500, 7, "Broken"));
    card = popOut(list, 0);
    ASSERT_TRUE(card);
    card->viewAssignment();
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    settleUntil([&] { return ProgressHud::status() != "Loading..."; });
    EXPECT_EQ(list->presentedViewController(), card);

    // A loaded activity closes the card and opens the details.
    service.clearScripts();
    card->viewAssignment();
    settleUntil([&] { return list->presentedViewController() != card; });
    settleUntil([&] { return list->presentedViewController() != nullptr; });
    EXPECT_FALSE(qobject_cast<AssignmentClassesViewController*>(list->presentedViewController()));
}

}  // namespace
}  // namespace kuldar::test
