// The firmware hand-over's rules with a firmware manager the test answers: who may ask for an
// update, what each report of the update job does, and how every way out of the update ends it.
// Real jobs over simulated robots are in RobotFirmwareRoadTest.
#include "tests/app/robot/ConnectionRig.h"

#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "sdk/toys/KDRTX4Toy.h"

#include <QCoreApplication>

#include <functional>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class FirmwareHandOver : public ConnectionRig {
protected:
    FirmwareHandOver() {
        robot().setFirmwareUpdateProgressCallback([this](double value) { progress.push_back(value); },
                                                  [this](const std::optional<Error>& error) {
                                                      ends.push_back(error);
                                                      log.append("completion");
                                                  });
        NotificationCenter::defaultCenter().addObserver(RobotManagerFirmwareUpdateFailedNotification, &observer,
                                                        [this](const Notification&) { log.append("update failed"); });
    }

    // A ready TX-4 asked to update; the images are prepared and the check asked again.
    void updateFromReady(bool withPopup = false) {
        connectReady(tx4.wrapper, RobotTypeTX4);
        ASSERT_FALSE(robot().forceFirmwareUpdate(withPopup));
        ASSERT_EQ(state(), RobotState::updatingFirmware);
        QCoreApplication::processEvents();
        ASSERT_EQ(firmware->setups, 1);
        ASSERT_EQ(firmware->checks, 2);
    }

    RecordedRobot<KDRTX4Toy> tx4 = robotOf<KDRTX4Toy>("TX-1", KDRToyTypeTX4);
    std::vector<double> progress;
    std::vector<std::optional<Error>> ends;
    QObject observer;
};

}  // namespace

TEST_F(FirmwareHandOver, OnlyAConnectingValidatingOrReadyRobotCanBeUpdated) {
    EXPECT_EQ(robot().forceFirmwareUpdate(true)->code(), RobotManager::RobotNotConnected);
    connectReady(tx4.wrapper, RobotTypeTX4);
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgram));
    const auto refused = robot().forceFirmwareUpdate(true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), RobotManager::RobotAlreadyUpdating);
    EXPECT_EQ(refused->message(), "Your robot is already updating.");
    EXPECT_EQ(state(), RobotState::programStarting);
    EXPECT_TRUE(log.isEmpty()) << lines(log);
}

// Asked for with the popup, from ready: the connecting popup with the model's name. A second
// request during the update starts nothing.
TEST_F(FirmwareHandOver, AskedForWithThePopupShowsConnectingAndASecondRequestChangesNothing) {
    updateFromReady(true);
    EXPECT_EQ(lines(log), "popup connecting TX-4 @updatingFirmware");
    EXPECT_TRUE(robot().forceFirmwareUpdate(true));
    QCoreApplication::processEvents();
    EXPECT_EQ(firmware->setups, 1);
    EXPECT_EQ(firmware->checks, 2);
    EXPECT_EQ(log.size(), 1);
}

// The check finds the firmware too low before any transfer: the update ends as a failure, the
// user is told both, and the robot is let go of.
TEST_F(FirmwareHandOver, FirmwareTooLowEndsTheUpdateAsAFailureBeforeAnyTransfer) {
    updateFromReady();
    firmware->answer(FirmwareManager::FirmwareTooLow);
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), RobotState::disconnected);
    ASSERT_EQ(ends.size(), 1U);
    ASSERT_TRUE(ends[0]);
    EXPECT_EQ(ends[0]->code(), RobotManager::FirmwareUpdateUnknownError);
    EXPECT_EQ(lines(log), "popup firmware failure @updatingFirmware\ncompletion\nupdate failed\n"
                          "popup firmware too low @querying\npopup failure TX-1 TX-4 @disconnected\n"
                          "popup toast %@ Disconnected 3 3 @disconnected\npopup hide find my robot @disconnected\n"
                          "stopDiscovery @disconnected");
    EXPECT_FALSE(tx4.toy->firmwareUpdater() && tx4.toy->firmwareUpdater()->running());
}

// A check before the transfer that is cut off without an answer fails the update at once,
// rather than holding the robot in it until the check's time limit.
TEST_F(FirmwareHandOver, ACheckCutOffFailsTheUpdateAtOnce) {
    updateFromReady();
    firmware->cancel();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), RobotState::disconnected);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_TRUE(ends[0]);
}

// A robot whose toy holds no update job cannot be updated: the update fails on a later turn
// instead of leaving the robot in it for good.
TEST_F(FirmwareHandOver, WithoutAnUpdateJobTheUpdateFails) {
    updateFromReady();
    firmware->answer(FirmwareManager::UpdateNeeded);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), RobotState::disconnected);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_TRUE(ends[0]);
}

// Failure, cancellation and any Bluetooth report fail the update with the unknown error: the
// popup, the completion, the scan kept for later and the notification, in that order. Reports
// of the update after its end change nothing.
TEST_F(FirmwareHandOver, EveryFailingReportEndsTheUpdateOnce) {
    const std::pair<const char*, std::function<void(RobotManager&)>> reports[] = {
        {"failed", [](RobotManager& m) { m.firmwareUpdaterFailed(7); }},
        {"cancelled", [](RobotManager& m) { m.firmwareUpdaterCancelled(); }},
        {"bluetooth on", [](RobotManager& m) { m.firmwareUpdaterBluetoothStateChanged(true); }},
        {"bluetooth off", [](RobotManager& m) { m.firmwareUpdaterBluetoothStateChanged(false); }},
    };
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        renew();
        tx4 = robotOf<KDRTX4Toy>("TX-1", KDRToyTypeTX4);
        ends.clear();
        robot().setFirmwareUpdateProgressCallback({}, [this](const std::optional<Error>& error) {
            ends.push_back(error);
            log.append("completion");
        });
        updateFromReady();
        robot().scanForRobotsOfType(RobotTypeTX4);
        log.clear();
        report(robot());
        EXPECT_EQ(state(), RobotState::disconnected);
        ASSERT_EQ(ends.size(), 1U);
        EXPECT_EQ(ends[0]->code(), RobotManager::FirmwareUpdateUnknownError);
        EXPECT_EQ(ends[0]->message(), "Firmware update encountered an unknown error.");
        // The scan asked for while updating fires nothing, and discovery is not stopped after.
        EXPECT_EQ(lines(log), "popup firmware failure @updatingFirmware\ncompletion\nupdate failed\n"
                              "popup failure TX-1 TX-4 @disconnected\npopup toast %@ Disconnected 3 3 @disconnected\n"
                              "popup hide find my robot @disconnected");
        EXPECT_EQ(robot().robotConnectionType(), RobotTypeTX4);

        log.clear();
        robot().firmwareUpdaterFailed(0);
        robot().firmwareUpdaterCancelled();
        robot().firmwareUpdaterProgressMade(0.5F);
        firmware->answer(FirmwareManager::FirmwareTooLow);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends.size(), 1U);
        EXPECT_TRUE(log.isEmpty()) << lines(log);
    }
}

// Progress goes to the block as a double, only while updating; success shows the whole and
// waits for the robot.
TEST_F(FirmwareHandOver, ProgressGoesToTheBlockAndSuccessWaitsForTheRobot) {
    updateFromReady();
    robot().firmwareUpdaterProgressMade(0.25F);
    robot().firmwareUpdaterSucceeded();
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    EXPECT_EQ(progress, (std::vector<double>{0.25, 1.0}));
    robot().setFirmwareUpdateProgressCallback({}, {});
    robot().firmwareUpdaterProgressMade(0.5F);
    EXPECT_EQ(progress.size(), 2U);
}

// The robot coming back ends the update as a success, and is validated from the start.
TEST_F(FirmwareHandOver, TheRobotsReturnEndsTheUpdateAsASuccess) {
    updateFromReady();
    log.clear();
    const auto back = robotOf<KDRTX4Toy>("TX-1", KDRToyTypeTX4);
    EXPECT_TRUE(robot().shouldConnectToRobotWithName("TX-1", RobotTypeTX4));
    robot().didConnectToRobot(back.wrapper, RobotTypeTX4);
    EXPECT_EQ(state(), RobotState::validating);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends[0]);
    EXPECT_EQ(lines(log), "completion");
    EXPECT_EQ(robot().robot(), back.wrapper);
}

// Any way out but the robot's return is a failure, even one that carries no error of its own.
TEST_F(FirmwareHandOver, LeavingTheUpdateAnyOtherWayIsAFailure) {
    updateFromReady();
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onNoUpdate));
    EXPECT_EQ(state(), RobotState::querying);
    ASSERT_EQ(ends.size(), 1U);
    ASSERT_TRUE(ends[0]);
    EXPECT_EQ(ends[0]->code(), RobotManager::FirmwareUpdateUnknownError);
    EXPECT_TRUE(log.contains("update failed"));
}
