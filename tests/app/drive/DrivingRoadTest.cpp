// The driving screen over the real robot manager, toy box, link core and simulated robots, on
// virtual time: what the keys and the joystick do to a simulated robot.
#include "tests/app/robot/RobotRoadRig.h"

#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/DrivingViewController.h"
#include "app/drive/RobotManagerDriveRobot.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/platform/Animator.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"
#include "app/content/robots/RobotType.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/drive/DriveTestDoubles.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

// Counts the newer robots' rolls (drive device 0x16, command 0x07) of speed 0: the stops.
int stops(const SimRobot& robot) {
    // The robot keeps its commands from the beginning, so the result is a running total. To count
    // the stops of one step, take the difference of two calls.
    const auto& all = robot.receivedCommands();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const SimCommand& one) {
        // The emptiness check has to come before data[0], since a command may carry no data. The
        // first byte is the speed.
        return one.deviceId == 0x16 && one.commandId == 0x07 && !one.data.empty() && one.data[0] == 0;
    }));
}

// Sets up the screen over the rig's real robot manager. Time moves when a test calls pass(), so
// waits of seconds cost none and the results do not depend on the machine's speed.
class DrivingRoad : public RobotRoadRig {
protected:
    // These are process-wide settings and have to stand before the first window is built, since
    // the screen's texts, sheet form and compass depend on them.
    DrivingRoad() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Animator::setMode(Animator::Mode::Immediate);
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        HeadingSource::install(&compass);
    }
    // The order matters. The window goes first with its widgets, then the objects waiting for
    // deleteLater(), all while the compass is still installed. The global pointer is cleared last
    // but before the member compass is destroyed, which happens after this body.
    ~DrivingRoad() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HeadingSource::install(nullptr);
    }

    // A ready robot of the model, and the driving screen open over a window.
    std::shared_ptr<SimRobot> readyRobot(std::int32_t toyType, int robotType) {
        auto simulated = addRobot(toyType);
        choose(*simulated, robotType);
        pass(3s);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns one.
        EXPECT_EQ(state(), RobotState::ready);
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        root = new ViewController;
        window->setRootViewController(root);
        window->show();
        // The real adapter over the manager takes the place of the recording robot, so what the
        // screen asks travels down to the simulated one.
        screen = new DrivingViewController({std::make_shared<RobotManagerDriveRobot>(robot()), accounts, analytics, compass});
        screen->presentInWindowBy(*root);
        pass(200ms);
        return simulated;
    }
    // Leaves time for the closing to run before the deferred deletions are delivered, after which
    // screen is null.
    void close() {
        screen->dismissTapped();
        pass(200ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeHeadingSource compass;
    std::unique_ptr<Window> window;
    // root and screen are QPointers: they turn null when their object is deleted, so a closed
    // screen is never reached through an old address.
    QPointer<ViewController> root;
    QPointer<DrivingViewController> screen;
};

TEST_F(DrivingRoad, HoldingWDrivesTheRobotAndClosingStopsItOnce) {
    const auto zuno = readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    const SimPose start = zuno->motion().pose();
    screen->pressesBegan({KeyPress::character("w")});
    pass(1s);
    EXPECT_TRUE(zuno->motion().isMoving());
    const SimPose moved = zuno->motion().pose();
    EXPECT_GT(std::hypot(moved.x - start.x, moved.y - start.y), 0.05) << "it went somewhere";
    // Counted just before closing, with W still held down. The one further stop therefore comes
    // from leaving the screen, not from a key release.
    const int stopsBefore = stops(*zuno);
    close();
    EXPECT_EQ(stops(*zuno) - stopsBefore, 1);
    EXPECT_FALSE(zuno->motion().isMoving());
}

TEST_F(DrivingRoad, AJoystickDragRollsTheRobot) {
    const auto zuno = readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    // The screen opens with the keyboard chosen and the joystick hidden, so the switch comes
    // first.
    screen->keyboardToggle()->setChecked(false);
    JoystickControl& joystick = *screen->joystickControl();
    const QPointF centre = joystick.computeCenter();
    sendMouse(joystick, QEvent::MouseButtonPress, centre);
    // One full radius to the right of the centre is full deflection with heading 90; the check
    // below allows one degree either way.
    sendMouse(joystick, QEvent::MouseMove, centre + QPointF(joystick.computeRadius(), 0));
    pass(500ms);
    EXPECT_TRUE(zuno->motion().isMoving());
    EXPECT_NEAR(zuno->motion().pose().heading, 90, 1) << "to the right";
    // Released at the rim, not back at the centre, so the robot must stop because the gesture
    // ended and not because the puck passed through zero.
    sendMouse(joystick, QEvent::MouseButtonRelease, centre + QPointF(joystick.computeRadius(), 0));
    pass(500ms);
    EXPECT_FALSE(zuno->motion().isMoving());
    EXPECT_FALSE(screen->isActivelyDriving());
}

// Checks that aiming ends on both sides of the adapter: the ring leaves the screen, and the
// manager no longer holds the robot as calibrating.
TEST_F(DrivingRoad, ADisconnectionWhileAimingEndsAiming) {
    readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    screen->startCalibration();
    pass(200ms);
    EXPECT_TRUE(robot().robotCalibrating());
    robot().disconnectFromRobot();
    pass(2s);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_EQ(screen->calibrationOverlayView(), nullptr);
    EXPECT_FALSE(robot().robotCalibrating());
    // An empty value and false both pass. Just a stored true would make the next robot begin by
    // aiming.
    EXPECT_NE(robot().pendingCalibration(), std::optional<bool>(true)) << "the next robot does not start aiming";
    EXPECT_TRUE(screen->helpViewController()) << "the connection screens are back";
}

}  // namespace
