// A teacher assigns an activity from its details: the class list loaded first when missing, the
// class picker sized for the classes, the assignment and the assignments' reload, and a failed
// reload reported apart from the assignment that was made.
#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/classes/assignments/AssignActivityViewController.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"

#include <QJsonDocument>

namespace kuldar::test {
namespace {

const QString classesPath = "/api/v1/classes/";
// Ends in the id of the activity on the screen, so an assignment sent for another one would not be
// found by sentClasses().
const QString assignPath = "/api/v1/classes/assign_activity/act-7/";
const QString assignmentsPath = "/api/v1/classes/assignments";

// Ids run from 1 to count, and the null "next" marks this as the last page.
QJsonObject classesPage(int count) {
    QJsonArray classes;
    for (int index = 1; index <= count; ++index)
        classes.append(QJsonObject{{"id", index}, {"name", QStringLiteral("Class %1").arg(index)}, {"active", true}});
    return QJsonObject{{"count", count}, {"next", QJsonValue()}, {"results", classes}};
}

// Shows the detail screen to a signed-in teacher, with a server scripted to return three classes.
// The account manager is shared by the whole process, so what SetUp puts into it TearDown must
// take out again.
class ActivityAssignTest : public ActivityDetailFixture {
protected:
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        ActivityDetailViewController::registerScenes(SceneRegistry::shared());
        AssignmentScenes::registerScenes(SceneRegistry::shared());
        // Kept as a member because the account manager is handed a plain pointer, so the object
        // has to outlive its use there.
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        AccountManager::sharedInstance().setRequests(requests.get());
        teacher = std::make_shared<InstructorModel>();
        AccountManager::sharedInstance().setCurrentUser(teacher);
        // The usual reply; a test that needs another one scripts the same path again.
        service.script("GET", classesPath, FakeReply::json(classesPage(3)));
    }
    void TearDown() override {
        // The screen goes first and pending work is run while the user and the requests are still
        // in place. Only then are those two cleared, before the requests object is destroyed with
        // the fixture.
        window.setRootViewController(nullptr);
        settleAll();
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        AccountManager::sharedInstance().setRequests(nullptr);
        ActivityDetailFixture::TearDown();
    }
    ActivityDetailViewController* show(QSize size = {900, 800}) {
        auto* screen = SceneRegistry::shared().instantiateAs<ActivityDetailViewController>(Storyboard::mainName,
                                                                                           ActivityDetailViewController::sceneIdentifier);
        // The activity is set before the screen is put into the window, so it is there by the time
        // the screen is shown.
        screen->setActivity(activity());
        window.setRootViewController(new NavigationController(screen));
        window.resize(size);
        window.makeKeyAndVisible();
        settleAll();
        return screen;
    }
    // The picker the Assign button opened, its classes in.
    AssignActivityViewController* openPicker(ActivityDetailViewController* screen) {
        screen->assignButton()->click();
        // The picker may open only after the class list has been fetched, so its arrival is
        // awaited. If it does not come, the cast below gives null, which the callers assert on.
        settleUntil([&] { return qobject_cast<AssignActivityViewController*>(screen->presentedViewController()) != nullptr; });
        return qobject_cast<AssignActivityViewController*>(screen->presentedViewController());
    }
    // Returns the ids from the first assign request, in the order sent, or an empty list if there
    // was none. Ids must be JSON strings: toString() gives empty text for a number.
    QStringList sentClasses() {
        for (const RecordedRequest& request : service.requests())
            if (request.method == "POST" && request.path == assignPath) {
                QStringList sent;
                for (const QJsonValue& id : QJsonDocument::fromJson(request.body).object().value("classes").toArray()) sent << id.toString();
                return sent;
            }
        return {};
    }

    Window window;
    std::unique_ptr<ServerAccountRequests> requests;
    std::shared_ptr<InstructorModel> teacher;
};

// Three classes need 3 * 60 + 180 = 360, which fits under 0.6 * 800 = 480, but on a screen 400
// high the limit is 240. The width is 400 or 0.9 of the screen, whichever is less: 300 gives 270.
// Fractions are cut off, not rounded, so 333 gives 299 from 299.7 and 199 from 199.8.
TEST(AssignPickerSize, FitsTheClassesWithinTheScreen) {
    const struct {
        QSizeF screen;
        int classes;
        QSize card;
    } cases[] = {
        {{900, 800}, 3, {400, 360}},  // tall: 60 for each class and 180
        {{900, 400}, 3, {400, 240}},  // short: 0.6 of the screen
        {{300, 800}, 0, {270, 180}},  // narrow, no classes
        {{333, 333}, 5, {299, 199}},  // whole points
    };
    for (const auto& c : cases) EXPECT_EQ(AssignActivityViewController::popupSize(c.screen, c.classes), c.card);
}

TEST_F(ActivityAssignTest, TheClassListIsLoadedFirstThenThePickerOpensWithIt) {
    ActivityDetailViewController* screen = show();
    // Forgets what showing the screen requested, so the count below covers only the press of the
    // button.
    service.clearRequests();
    screen->assignButton()->click();
    // Read with no event processing in between, so the message must be set during the click
    // itself.
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    settleUntil([&] { return screen->presentedViewController() != nullptr; });
    auto* picker = qobject_cast<AssignActivityViewController*>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(service.count("GET", classesPath), 1);
    EXPECT_EQ(picker->classList().size(), 3);
    EXPECT_EQ(picker->delegate(), screen);
    ASSERT_TRUE(screen->assignTransitioningDelegate());
    // The size popupSize gives for three classes on the 900 by 800 screen.
    EXPECT_EQ(screen->assignTransitioningDelegate()->targetSize, QSize(400, 360));
    EXPECT_EQ(screen->assignTransitioningDelegate()->startingRect.size(), QSize(50, 50));
    picker->cancelTapped();
    // The first picker must be gone before the next press, or openPicker() would find it still
    // presented and return it.
    settleUntil([&] { return screen->presentedViewController() == nullptr; });

    // Loaded once, the list opens the picker at once.
    service.clearRequests();
    ASSERT_TRUE(openPicker(screen));
    EXPECT_EQ(service.count("GET", classesPath), 0);
}

TEST_F(ActivityAssignTest, AFailedClassListOpensNothing) {
    // Replaces the reply scripted in SetUp, and does so before the screen exists.
    service.script("GET", classesPath, FakeReply::serviceError(500, 7, "Broken"));
    ActivityDetailViewController* screen = show();
    screen->assignButton()->click();
    settleUntil([&] { return ProgressHud::status() != "Loading..."; });
    // The message can change before a picker would appear, so everything pending is run before
    // checking that none did.
    settleAll();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // A failure leaves the teacher without a list.
    EXPECT_FALSE(teacher->classList());
}

// The assignment is made with the classes in the order chosen; nothing is sent for none.
TEST_F(ActivityAssignTest, AssigningClosesThePickerAndReloadsTheAssignments) {
    ActivityDetailViewController* screen = show();
    AssignActivityViewController* picker = openPicker(screen);
    ASSERT_TRUE(picker);
    service.clearRequests();
    // Calls the screen as the picker's delegate directly, which lets the test choose the exact ids
    // and their order, including none at all.
    screen->classesSelected({}, picker);
    settleAll();
    EXPECT_TRUE(service.requests().isEmpty());

    service.script("POST", assignPath, FakeReply::json(QJsonObject{{"id", "as-9"}}, 201));
    // Deliberately out of numeric order, so sorting the ids on the way to the server would fail
    // the comparison below.
    screen->classesSelected({"3", "1"}, picker);
    EXPECT_EQ(ProgressHud::status(), "Assigning...");
    settleUntil([&] { return screen->presentedViewController() == nullptr; });
    EXPECT_EQ(sentClasses(), (QStringList{"3", "1"}));
    EXPECT_EQ(service.count("GET", assignmentsPath), 1);
    EXPECT_EQ(ProgressHud::status(), "Activity Assigned");
    ASSERT_TRUE(ActivityManager::sharedInstance().assignments());
    // The two entries come from the reload, not from the two classes chosen: the test of a failing
    // reload gets two as well without assigning anything first.
    EXPECT_EQ(ActivityManager::sharedInstance().assignments()->size(), 2);
}

TEST_F(ActivityAssignTest, AFailedAssignmentKeepsThePickerWithItsChoice) {
    ActivityDetailViewController* screen = show();
    AssignActivityViewController* picker = openPicker(screen);
    ASSERT_TRUE(picker);
    // Index 1 is the second class, whose id is 2, hence the "2" expected below.
    picker->classSelected(picker->classList().at(1));
    service.script("POST", assignPath, FakeReply::serviceError(400, 105, "The class has no students."));
    // Goes through the picker's own button, because its selection is what has to survive the
    // failure.
    picker->applyTapped();
    // Success and failure both change the message, so the wait ends either way and the checks
    // below tell which it was.
    settleUntil([&] { return ProgressHud::status() != "Assigning..."; });
    EXPECT_TRUE(ProgressHud::isVisible()) << "the error shows";
    EXPECT_NE(ProgressHud::status(), "Activity Assigned");
    EXPECT_EQ(screen->presentedViewController(), picker);
    EXPECT_EQ(picker->selectedClasses(), QStringList{"2"});
    // Requests are not cleared in this test, so zero also means that showing the screen asked for
    // no assignments.
    EXPECT_EQ(service.count("GET", assignmentsPath), 0);
}

// The assignment was made: a reload that fails must not read as a failed assignment (the
// teacher would assign again), and the assignments held stay.
TEST_F(ActivityAssignTest, AReloadFailingAfterTheAssignmentStillReportsIt) {
    ActivityDetailViewController* screen = show();
    // Fills the list beforehand, so the failing reload has something to lose; with nothing held,
    // an unchanged list would prove little.
    const QFuture<ActivityAssignmentList> loaded = ActivityManager::sharedInstance().loadAssignments(true);
    settleUntil([&] { return loaded.isFinished(); });
    // An unset list becomes an empty one here, so the size check reports it instead of an empty
    // optional being read.
    const ActivityAssignmentList before = ActivityManager::sharedInstance().assignments().value_or(ActivityAssignmentList());
    ASSERT_EQ(before.size(), 2);
    AssignActivityViewController* picker = openPicker(screen);
    ASSERT_TRUE(picker);
    service.script("POST", assignPath, FakeReply::json(QJsonObject{{"id", "as-9"}}, 201));
    // Scripted after the first load has finished, so only the reload that follows the assignment
    // fails.
    service.script("GET", assignmentsPath, FakeReply::serviceError(500, 7, "Broken"));
    screen->classesSelected({"1"}, picker);
    settleUntil([&] { return screen->presentedViewController() == nullptr; });
    // The progress message speaks for the assignment alone, even though the reload has failed by
    // then.
    EXPECT_EQ(ProgressHud::status(), "Activity Assigned");
    EXPECT_EQ(ActivityManager::sharedInstance().assignments(), before);
    // The reload's failure is told on its own.
    ToastView* toast = Toast::activeToast(&window);
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->message().isEmpty());
}

}  // namespace
}  // namespace kuldar::test
