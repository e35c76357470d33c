/*
 * Checks how the program list holds back the tutorial until a robot is connected. Asked to open it
 * without a robot, the list posts the connection-help notification, keeps the program and waits
 * for the choose-robot screen to be dismissed. It then performs the canvas segue only if the robot
 * check passes by that time. TutorialList records each segue with the program it carried, and the
 * fixture clears the shared scene registry after the test.
 */
#include "app/browse/lists/ProgramContentCollectionViewController.h"
#include "app/content/ContentManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/robot/RobotNotifications.h"
#include "app/foundation/core/ShellNotifications.h"
#include "tests/app/browse/lists/CardsFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

// The program list screen with the tutorial told by its identifier and the segues it asks for kept.
class TutorialList : public ProgramContentCollectionViewController {
public:
    QStringList segues;
    QList<ProgramModelPtr> opened;
    // The program to open travels as the segue's sender, so both lists grow together and the same
    // index in each belongs to one segue.
    void prepareForSegue(Segue& segue, const QVariant& sender) override {
        segues.append(segue.identifier());
        opened.append(sender.value<ProgramModelPtr>());
    }

protected:
    bool isTutorialProgram(const ProgramModel& program) const override {
        return program.identifier() == ContentManager::tutorialProgramIdentifier;
    }
};

class ProgramListScreen : public CardsFixture {
protected:
    void TearDown() override {
        SceneRegistry::shared().clear();
        CardsFixture::TearDown();
    }
};

// Runs through three dismissals: one without a robot, one with a robot, and one after the tutorial
// has opened.
TEST_F(ProgramListScreen, TheTutorialWaitsForARobotThenOpensOnTheCanvas) {
    SceneRegistry& registry = SceneRegistry::shared();
    registry.registerScene("Test", "Programs", [] { return new TutorialList; });
    registry.registerScene("Test", "Canvas", [] { return new AppViewController; });
    // The segue's own action does nothing, so no canvas is presented, yet prepareForSegue() still
    // runs and records it.
    registry.addSegue("Test", "Programs", SegueTemplate::custom(ProgramContentCollectionViewController::canvasSegue, "Canvas", [](Segue&) {}, "Test"));
    QPointer<TutorialList> list = registry.instantiateAs<TutorialList>("Test", "Programs");
    ASSERT_TRUE(list);
    bool connected = false;
    // The check captures the flag by reference, so setting `connected` later changes the answer
    // without a new check being installed.
    list->setRobotCheck([&connected] { return connected; });
    int helpShown = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(ToggleConnectionHelpNotification, &context, [&helpShown](const Notification&) { ++helpShown; });

    auto tutorial = std::make_shared<ProgramModel>();
    tutorial->setIdentifier(ContentManager::tutorialProgramIdentifier);
    auto other = std::make_shared<ProgramModel>();
    other->setIdentifier(QStringLiteral("maze"));
    // False means the program was not held back. That is the answer for another program here, and
    // for the tutorial itself once a robot is connected.
    EXPECT_FALSE(list->showTutorialConnectRobot(other));
    EXPECT_TRUE(list->showTutorialConnectRobot(tutorial));
    EXPECT_EQ(helpShown, 1);

    // Closed without a robot: nothing opens, the tutorial still waits (for the next request).
    NotificationCenter::defaultCenter().post(Notification_ChooseRobotDismissed);
    EXPECT_TRUE(list->segues.isEmpty());
    EXPECT_EQ(list->tutorial(), tutorial);

    EXPECT_TRUE(list->showTutorialConnectRobot(tutorial));
    connected = true;
    NotificationCenter::defaultCenter().post(Notification_ChooseRobotDismissed);
    EXPECT_EQ(list->segues, QStringList{ProgramContentCollectionViewController::canvasSegue});
    EXPECT_EQ(list->opened, QList<ProgramModelPtr>{tutorial});
    EXPECT_EQ(list->tutorial(), nullptr);

    // The screen no longer listens once the choose-robot screen has closed.
    NotificationCenter::defaultCenter().post(Notification_ChooseRobotDismissed);
    EXPECT_EQ(list->segues.size(), 1);
    EXPECT_FALSE(list->showTutorialConnectRobot(tutorial));  // a robot is connected now
    // The QPointer only watches the list and doesn't own it, so the test deletes it after its last
    // use.
    delete list;
}

}  // namespace
