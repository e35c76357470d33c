// The commands screens send through the robot manager, aiming by hand and by compass, colour
// detection and volume. What the manager sends is compared with what the wrapper sends for the
// same call on a twin toy of the same class.
#include "tests/app/robot/ConnectionRig.h"

#include "app/robot/RobotAutoAimDelegate.h"
#include "app/content/robots/RobotType.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"
#include "sdk/toys/KDRTX5DToy.h"

#include <QColor>

#include <chrono>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using Call = std::function<void(KuldarQuevToy&)>;

class Commands : public ConnectionRig {
protected:
    // Takes the manager out of ready (a program starts) and back; the runtime reports its stop at
    // once. The program hooks' own commands are left out of what the test sees.
    template <class ToyClass>
    void leaveReady(const RecordedRobot<ToyClass>& robotOf) {
        ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgram));
        robotOf.sent();
    }
    void backToReady() {
        ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::doStopProgram));
        ASSERT_EQ(state(), RobotState::ready);
    }
};

class FakeAutoAim : public RobotAutoAimDelegate {
public:
    std::int64_t deviceHeading() override { return heading; }
    void autoAimRobotSuccess() override { ++successes; }
    void autoAimRobotFailure() override { ++failures; }

    std::int64_t heading = 0;
    int successes = 0;
    int failures = 0;
};

}  // namespace

// Each command sends what its wrapper operation sends, in ready only.
TEST_F(Commands, LightsAndAnimationsActOnlyInReady) {
    struct Row {
        const char* what;
        std::function<void(RobotManager&)> command;
        Call sameAs;
    };
    const Row rows[] = {
        {"lights on", [](RobotManager& m) { m.turnOnRobotLights(); }, [](KuldarQuevToy& w) { w.turnOnLights(); }},
        {"lights off", [](RobotManager& m) { m.turnOffRobotLights(); }, [](KuldarQuevToy& w) { w.turnOffLights(); }},
        {"main light, half red", [](RobotManager& m) { m.setRobotMainLED(QColor::fromRgbF(0.5, 0, 1), false); },
         [](KuldarQuevToy& w) { w.setMainLed(127, 0, 255, false); }},
        {"head lights 15", [](RobotManager& m) { m.setRobotHeadLED(15); },
         [](KuldarQuevToy& w) { w.setHeadLedsBrightness(255); }},
        {"head lights 7", [](RobotManager& m) { m.setRobotHeadLED(7); },
         [](KuldarQuevToy& w) { w.setHeadLedsBrightness(119); }},
        {"animation", [](RobotManager& m) { m.playAnimationWithAsset(12); }, [](KuldarQuevToy& w) { w.playAnimation(12); }},
        {"stop animation", [](RobotManager& m) { m.stopAnimation(); },
         [](KuldarQuevToy& w) {
             w.stopAnimation();
             w.setShoulderMode(1);
             w.turnOnLights();
         }},
    };
    auto tx5d = readyRobot<KDRTX5DToy>("JW-1", KDRToyTypeTX5D, RobotTypeTX5D);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Sent expected = wrapperSends<KDRTX5DToy>(KDRToyTypeTX5D, row.sameAs);
        ASSERT_FALSE(expected.empty());
        row.command(robot());
        EXPECT_EQ(tx5d.sent(), expected);
        leaveReady(tx5d);
        row.command(robot());
        EXPECT_TRUE(tx5d.sent().empty());
        backToReady();
        tx5d.sent();
    }
}

// The joystick rolls at the heading brought into 0 to 359 and keeps it; letting go stops at the
// kept heading, turned round when reversing.
TEST_F(Commands, DrivingKeepsTheHeading) {
    auto zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    const auto sameAs = [this](const Call& call) { return wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, call); };

    robot().setRobotHeading(350, 50);
    EXPECT_EQ(zuno.sent(), sameAs([](KuldarQuevToy& w) { w.rollStart(350, 50, false); }));
    robot().setRobotHeading(0, 0, true);
    EXPECT_EQ(zuno.sent(), sameAs([](KuldarQuevToy& w) { w.rollStop(170); }));
    EXPECT_EQ(robot().robotHeading(), 350);
    robot().setRobotHeading(725, 50);
    EXPECT_EQ(zuno.sent(), sameAs([](KuldarQuevToy& w) { w.rollStart(5, 50, false); }));
    robot().setRobotHeading(-90, 30, true);
    EXPECT_EQ(zuno.sent(), sameAs([](KuldarQuevToy& w) { w.rollStart(270, 30, true); }));
    EXPECT_EQ(robot().robotHeading(), 270);

    // While an alert is up, no joystick command reaches the robot.
    robot().setJoystickEnabled(false);
    robot().setRobotHeading(10, 50);
    robot().setRobotRcDriveSpeedAndRotation(10, 10);
    EXPECT_TRUE(zuno.sent().empty());
    EXPECT_EQ(robot().robotHeading(), 270);
}

// An aim asked for before ready waits for it; the later request replaces the earlier.
TEST_F(Commands, AimingWaitsForReady) {
    auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    const Sent reset = wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) { w.resetHeading(); });
    const Sent aim = wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) { w.aimStart(); });
    robot().startRobotCalibration();
    EXPECT_EQ(robot().pendingCalibration(), true);
    connectReady(zuno.wrapper, RobotTypeZuno);
    EXPECT_FALSE(robot().pendingCalibration());
    EXPECT_TRUE(robot().robotCalibrating());
    // The heading reset, then the aim lights, last of the readiness.
    const Sent sent = zuno.sent();
    const auto resetAt = std::search(sent.begin(), sent.end(), reset.begin(), reset.end());
    ASSERT_NE(resetAt, sent.end());
    ASSERT_FALSE(aim.empty());
    EXPECT_EQ(sent.back(), aim.back());
    // Started twice in ready, the heading is reset once.
    robot().startRobotCalibration();
    EXPECT_TRUE(zuno.sent().empty());
    robot().updateRobotCalibrationHeading(-30);
    EXPECT_EQ(zuno.sent(), wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) { w.setHeading(330); }));
    EXPECT_EQ(robot().robotHeading(), 330);

    // A start then an end before ready: nothing starts.
    renew();
    auto again = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    robot().startRobotCalibration();
    robot().endRobotCalibration();
    EXPECT_EQ(robot().pendingCalibration(), false);
    connectReady(again.wrapper, RobotTypeZuno);
    EXPECT_FALSE(robot().robotCalibrating());
    EXPECT_FALSE(robot().pendingCalibration());
}

// The rover turns to north, takes the computer's heading, and a second later makes it zero; the
// delegate hears the outcome once.
TEST_F(Commands, AutoAimWithTheComputersCompass) {
    FakeAutoAim delegate;
    delegate.heading = 300;
    robot().setAutoAimDelegate(&delegate);
    robot().autoAimRobot();
    EXPECT_FALSE(robot().isAutoAiming());

    auto qvx = readyRobot<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX, RobotTypeQVX);
    const auto sameAs = [this](const Call& call) { return wrapperSends<KDRKuldarQVXToy>(KDRToyTypeQVX, call); };
    robot().autoAimRobot();
    EXPECT_TRUE(robot().isAutoAiming());
    EXPECT_EQ(qvx.sent(), sameAs([](KuldarQuevToy& w) { w.magnetometerCalibrateToNorth(); }));
    robot().magnetometerNorthYawNoticed(100);
    EXPECT_EQ(qvx.sent(), sameAs([](KuldarQuevToy& w) { w.setHeading(40); }));
    queue.advance(999ms);
    EXPECT_TRUE(qvx.sent().empty());
    queue.advance(1ms);
    EXPECT_EQ(qvx.sent(), sameAs([](KuldarQuevToy& w) {
        w.resetHeading();
        w.turnOnLights();
    }));
    robot().headingReset();
    robot().headingReset();
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_FALSE(robot().isAutoAiming());

    // A heading that fails during the aim ends it as a failure, once.
    robot().autoAimRobot();
    robot().headingAnswered(std::nullopt);
    EXPECT_TRUE(robot().isAutoAiming());
    robot().headingAnswered(KDRError{KDRError::sdkDomain, 6, {}});
    robot().headingAnswered(KDRError{KDRError::sdkDomain, 6, {}});
    EXPECT_EQ(delegate.failures, 1);
    EXPECT_FALSE(robot().isAutoAiming());
    robot().setAutoAimDelegate(nullptr);
}

// Colour detection switched off gives the robot its lights back a turn later.
TEST_F(Commands, ColourDetectionOffTurnsTheLightsOnLater) {
    const Sent off = wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) {
        w.stopSensors();
        w.enableColorDetection(false);
    });
    const Sent lights = wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) { w.turnOnLights(); });
    auto zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    robot().enableColorDetection(true);
    EXPECT_TRUE(robot().colorDetectionEnabled());
    zuno.sent();
    robot().enableColorDetection(false);
    EXPECT_EQ(zuno.sent(), off);
    queue.runUntilIdle();
    EXPECT_EQ(zuno.sent(), lights);
}

// The robot's confirmation of a volume makes it the user's setting.
TEST_F(Commands, TheConfirmedVolumeIsStored) {
    connectReady(robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno).wrapper, RobotTypeZuno);
    robot().setRobotAudioVolumeSettings(120);
    EXPECT_EQ(robot().pendingRobotVolume(), 120);
    robot().audioVolumeAnswered();
    EXPECT_EQ(accounts.settings()->robotVolume(), 120u);
    EXPECT_EQ(robot().pendingRobotVolume(), -1);
    accounts.settings()->setRobotVolume(5);
    robot().audioVolumeAnswered();
    EXPECT_EQ(accounts.settings()->robotVolume(), 5u);
}

TEST_F(Commands, QueriesOfScreens) {
    for (int type = 0; type <= 11; ++type)
        EXPECT_EQ(RobotManager::isNebrithRobot(type), type == 3 || type == 5 || type == 6 || type == 7) << type;
    connectReady(robotOf<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX).wrapper, RobotTypeQVX);
    EXPECT_TRUE(robot().isConnectedRobotQvx());
    EXPECT_FALSE(robot().isConnectedRobotKest());
    discovery.enabled = false;
    discovery.authorized = false;
    EXPECT_FALSE(robot().isBluetoothEnabled());
    EXPECT_FALSE(robot().isBluetoothAuthorized());
    EXPECT_TRUE(robot().supportsBLE());
}
