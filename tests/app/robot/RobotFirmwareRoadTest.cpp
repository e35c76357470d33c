// Firmware updates as the application runs them: the robot manager hands a simulated robot to
// the toy layer's real update job, the real engine transfers the shipped firmware to the robot's
// simulated bootloader, and the robot comes back and is validated again; or a fault switch makes
// the update fail.
#include "tests/app/robot/RobotRoadRig.h"

#include "app/robot/ChosenRobotConnector.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "firmware/toy/KDRFirmwareCoreBridge.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"

#include <algorithm>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

// The road rig whose toys hold their update jobs, which put robots away and connect them again
// through the rig's toy box; the progress and the end of each update are recorded.
class FirmwareRoad : public RobotRoadRig {
protected:
    FirmwareRoad() {
        KDRFirmwareUpdater::installFactory();
        KDRFirmwareUpdater::useToyBox(rig.box);
        robot().setFirmwareUpdateProgressCallback([this](double value) { progress.push_back(value); },
                                                  [this](const std::optional<Error>& error) { ends.push_back(error); });
    }
    ~FirmwareRoad() override {
        manager.reset();
        KDRFirmwareCoreBridge::sharedBridge().finalFirmwareUpdaterCore();
        KDRFirmwareUpdater::useToyBox({});
        KDRFirmwareUpdaterFactory::install({});
    }

    // A ready robot of the model.
    std::shared_ptr<SimRobot> readyRobot(std::int32_t toyType, int robotType) {
        auto simulated = addRobot(toyType);
        choose(*simulated, robotType);
        pass(5s);
        EXPECT_EQ(state(), RobotState::ready);
        log.clear();
        return simulated;
    }

    // Passes time until the machine is in the state, at most the limit.
    bool passUntil(const QString& wanted, std::chrono::seconds limit) {
        for (auto left = std::chrono::milliseconds(limit); left > 0ms && state() != wanted; left -= 1s) pass(1s);
        return state() == wanted;
    }

    int eventsNamed(const QString& name) const {
        return static_cast<int>(std::count_if(client.events.begin(), client.events.end(),
                                              [&](const auto& event) { return event.name == name; }));
    }

    std::vector<double> progress;
    std::vector<std::optional<Error>> ends;
};

}  // namespace

// Asked for from ready: the connecting popup, the robot's pages written in its bootloader, the
// progress rising to the end, then the robot back, validated, checked and ready again.
TEST_F(FirmwareRoad, AnUpdateAskedForFromReadyBringsTheRobotBackValidated) {
    NotificationCounter heard({RobotManagerFirmwareUpdateFailedNotification});
    const auto tx4 = readyRobot(KDRToyTypeTX4, RobotTypeTX4);
    EXPECT_FALSE(robot().forceFirmwareUpdate(true));
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    EXPECT_EQ(lines(log), "popup connecting TX-4 @updatingFirmware");

    ASSERT_TRUE(passUntil(RobotState::ready, 240s)) << qPrintable(state());
    EXPECT_EQ(tx4->v1Bootloader().completedReflashes(), 1U);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // A report for each step begun, and the whole once the job is done.
    EXPECT_EQ(progress.back(), 1.0);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends.front());
    EXPECT_EQ(heard.counts[RobotManagerFirmwareUpdateFailedNotification], 0);
    EXPECT_EQ(robot().robotName(), QString::fromStdString(tx4->name()));
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");
    // The returning robot is validated again and told connected once more.
    EXPECT_TRUE(log.join('\n').contains("popup success TX-4 @ready"));
    EXPECT_FALSE(robot().isUpdatingFirmware());

    // A second update runs just as well.
    EXPECT_FALSE(robot().forceFirmwareUpdate(false));
    ASSERT_TRUE(passUntil(RobotState::ready, 240s));
    EXPECT_EQ(tx4->v1Bootloader().completedReflashes(), 2U);
    EXPECT_EQ(ends.size(), 2U);
}

// Every classic ball robot found is connected at once, and the first ready used to be taken:
// chosen by name (in any case), the old one is the robot connected, updated and taken back on
// its return, not the up-to-date one beside it.
TEST_F(FirmwareRoad, AClassicBallRobotChosenByNameIsTheOneConnectedAndUpdated) {
    addRobot(KDRToyTypeKuldar);
    const auto old = rig.core.world->addRobotWithOldFirmware(KDRToyTypeKuldar);
    rig.core.queue.runUntilIdle();
    ChosenRobotConnector connector(robot(), RobotTypeKuldar, QString::fromStdString(old->name()).toLower());
    ASSERT_TRUE(passUntil(RobotState::updatingFirmware, 10s)) << qPrintable(state()) << lines(log);
    EXPECT_EQ(robot().robotName(), QString::fromStdString(old->name()));

    ASSERT_TRUE(passUntil(RobotState::ready, 600s)) << qPrintable(state());
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends.front());
    EXPECT_EQ(robot().robotName(), QString::fromStdString(old->name()));
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");
}

// The link lost at every try of a page: the job fails, the user is told over the popup, the
// completion hears the unknown error once, the robot is let go of and robots are looked for again.
TEST_F(FirmwareRoad, ALinkDroppedMidTransferFailsTheUpdate) {
    NotificationCounter heard({RobotManagerFirmwareUpdateFailedNotification});
    const auto tx4 = readyRobot(KDRToyTypeTX4, RobotTypeTX4);
    tx4->faults().dropLinkAtPage = {9, -1};
    robot().forceFirmwareUpdate(true);
    ASSERT_TRUE(passUntil(RobotState::disconnected, 240s)) << qPrintable(state());
    ASSERT_EQ(ends.size(), 1U);
    ASSERT_TRUE(ends.front());
    EXPECT_EQ(ends.front()->code(), RobotManager::FirmwareUpdateUnknownError);
    EXPECT_EQ(heard.counts[RobotManagerFirmwareUpdateFailedNotification], 1);
    EXPECT_TRUE(log.join('\n').contains("popup firmware failure @updatingFirmware")) << lines(log);
    EXPECT_FALSE(robot().robot());
    pass(30s);
    EXPECT_EQ(ends.size(), 1U);
}

// A robot that stays in its bootloader after the transfer never comes back as a robot the
// manager can validate: the update ends as a failure, not as a success.
TEST_F(FirmwareRoad, ARobotStuckInItsBootloaderFailsTheUpdate) {
    const auto rover = readyRobot(KDRToyTypeQVX, RobotTypeQVX);
    rover->faults().stayInBootloader = true;
    robot().forceFirmwareUpdate(false);
    pass(300s);
    EXPECT_EQ(state(), RobotState::disconnected) << lines(log);
    EXPECT_TRUE(log.join('\n').contains("popup firmware failure @updatingFirmware")) << lines(log);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_TRUE(ends.front());
}

// A rover that reports pending updates at validation is updated without being asked, comes
// back without them and becomes ready.
TEST_F(FirmwareRoad, ARoverWithPendingUpdatesIsUpdatedAtValidation) {
    const auto rover = addRobot(KDRToyTypeQVX);
    rover->setPendingUpdates(rover->model().processors);
    choose(*rover, RobotTypeQVX);
    pass(3s);
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    ASSERT_TRUE(passUntil(RobotState::ready, 300s)) << qPrintable(state()) << lines(log);
    EXPECT_TRUE(rover->pendingUpdates().empty());
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends.front());
    EXPECT_FALSE(progress.empty());
}

// The rover's fault switches raise their warnings through the robot's notices and answers.
TEST_F(FirmwareRoad, TheRoversProtectionsRaiseTheirWarnings) {
    const auto rover = readyRobot(KDRToyTypeQVX, RobotTypeQVX);
    rover->protections().tripEfuse();
    rover->protections().setMotorThermalStatus(1, 2);
    rover->protections().raiseMotorFault();
    rover->protections().stallMotor(0);
    pass(1s);
    EXPECT_EQ(lines(log), "popup efuse @ready\npopup thermal critical @ready\npopup motor fault @ready\n"
                          "popup motor stall @ready");
    log.clear();
    rover->protections().setMotorThermalStatus(0, 0);
    pass(1s);
    EXPECT_TRUE(log.isEmpty()) << lines(log);

    // A rover that connects with its eFuse tripped and its motors faulted is told so at once.
    robot().disconnectFromRobot();
    pass(3s);
    log.clear();
    choose(*rover, RobotTypeQVX);
    pass(5s);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_TRUE(log.join('\n').contains("popup efuse @ready")) << lines(log);
    EXPECT_TRUE(log.join('\n').contains("popup motor fault @ready")) << lines(log);
}
