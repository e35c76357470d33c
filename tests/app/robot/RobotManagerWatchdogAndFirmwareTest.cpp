// The two connection watchdogs on virtual time, and the firmware check of firmwareUpdateCheck.
#include "tests/app/robot/RobotManagerRig.h"

#include <QCoreApplication>

#include <chrono>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using Watchdogs = RobotManagerRig;
using FirmwareCheck = RobotManagerRig;

}  // namespace

TEST_F(Watchdogs, AValidationThatHangsIsGivenUpAfterTenSeconds) {
    driveTo(RobotState::validating);
    robot().setRobot(robotNamed(QStringLiteral("TX-1234")));
    EXPECT_TRUE(robot().isCriticalFeedbackTimerRunning());
    queue.advance(10s - 1ms);
    EXPECT_TRUE(log.isEmpty());
    queue.advance(1ms);
    EXPECT_EQ(log, CallLog{"connectionTimedOutWithName TX-1234 @validating"});
    EXPECT_FALSE(robot().isCriticalFeedbackTimerRunning());
    // One shot.
    queue.advance(30s);
    EXPECT_EQ(log.size(), 1);
}

TEST_F(Watchdogs, LeavingValidatingStopsTheCriticalWatchdog) {
    driveTo(RobotState::validating);
    queue.advance(5s);
    robot().fireStateMachineEvent(RobotEvent::onValidated);
    EXPECT_FALSE(robot().isCriticalFeedbackTimerRunning());
    queue.advance(29s);  // within the firmware check's own limit
    EXPECT_FALSE(log.join(";").contains("connectionTimedOut"));

    // Started afresh while running, it expires once, counted from the restart.
    renew();
    driveTo(RobotState::validating);
    queue.advance(5s);
    robot().startCriticalFeedbackTimer();
    queue.advance(9s);
    EXPECT_TRUE(log.isEmpty());
    queue.advance(1s);
    queue.advance(30s);
    EXPECT_EQ(log, CallLog{"connectionTimedOutWithName  @validating"});
}

TEST_F(Watchdogs, QueryingThatStallsBecomesReadyAfterTenSeconds) {
    driveTo(RobotState::querying);
    EXPECT_TRUE(robot().isOptionalFeedbackTimerRunning());
    queue.advance(10s - 1ms);
    EXPECT_EQ(state(), RobotState::querying);
    queue.advance(1ms);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(log, (CallLog{"runReadinessSteps @ready", "applyPendingCalibration @ready"}));

    // Left in time, nothing more happens; expired where onQueried cannot fire, nothing either.
    renew();
    driveTo(RobotState::querying);
    robot().fireStateMachineEvent(RobotEvent::onQueried);
    robot().fireStateMachineEvent(RobotEvent::onStartProgram);
    EXPECT_FALSE(robot().isOptionalFeedbackTimerRunning());
    robot().startOptionalFeedbackTimer();
    queue.advance(30s);
    EXPECT_EQ(state(), RobotState::programStarting);
}

namespace {

struct Answer {
    int result;
    QString state;
};

}  // namespace

// The check's answer is reported, then moves the machine: -1 too low (querying shows the alert
// and disconnects), 0 update, 1 none; any other answer leaves it in the check.
TEST_F(FirmwareCheck, EachAnswerIsReportedAndMovesTheMachine) {
    const Answer answers[] = {{-1, RobotState::disconnected},
                              {0, RobotState::updatingFirmware},
                              {1, RobotState::querying},
                              {2, RobotState::firmwareUpdateCheck},
                              {-2, RobotState::firmwareUpdateCheck}};
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.result);
        renew();
        client.events.clear();
        driveTo(RobotState::validating);
        robot().fireStateMachineEvent(RobotEvent::onValidated);
        ASSERT_EQ(firmware->checks, 1);
        EXPECT_TRUE(client.events.empty());
        firmware->answer(answer.result);
        QCoreApplication::processEvents();
        EXPECT_EQ(state(), answer.state);
        ASSERT_EQ(client.events.size(), 1u);
        EXPECT_EQ(client.events[0].name, "firmware update checked");
        EXPECT_EQ(client.events[0].properties.value("needsupdate"), "no");
        EXPECT_EQ(client.events[0].properties.value("currentversionnordic"), "1.2.3");
    }
}

// An answer that comes once the robot has left the check belongs to a check no longer under way.
TEST_F(FirmwareCheck, AnAnswerAfterTheCheckWasLeftIsDropped) {
    driveTo(RobotState::firmwareUpdateCheck);
    robot().fireStateMachineEvent(RobotEvent::onUpdateFound);
    firmware->answer(FirmwareManager::NoUpdate);
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    EXPECT_TRUE(client.events.empty());

    renew();
    driveTo(RobotState::firmwareUpdateCheck);
    robot().fireStateMachineEvent(RobotEvent::onDisconnected);
    firmware->answer(FirmwareManager::UpdateNeeded);
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_TRUE(client.events.empty());
}

// A check that fails, or has not answered after 30 s, lets the robot go through discovery as a
// failed connection and ends in disconnected; its late answer moves nothing.
TEST_F(FirmwareCheck, ACheckThatFailsOrNeverAnswersLetsTheRobotGo) {
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fails" : "never answers");
        renew();
        driveTo(RobotState::firmwareUpdateCheck);
        robot().setRobot(robotNamed(QStringLiteral("TX-1234")));
        log.clear();
        if (fails) {
            firmware->fail();
            QCoreApplication::processEvents();
        } else {
            queue.advance(30s - 1ms);
            EXPECT_EQ(state(), RobotState::firmwareUpdateCheck);
            EXPECT_TRUE(log.isEmpty());
            queue.advance(1ms);
        }
        EXPECT_EQ(state(), RobotState::disconnected);
        EXPECT_EQ(log.first(), "connectionTimedOutWithName TX-1234 @firmwareUpdateCheck");
        EXPECT_EQ(log.filter("connectToRobotWithName").size(), 0) << qPrintable(log.join("\n"));
        if (!fails) firmware->answer(FirmwareManager::UpdateNeeded);
        queue.advance(60s);
        QCoreApplication::processEvents();
        EXPECT_EQ(state(), RobotState::disconnected);
        EXPECT_TRUE(client.events.empty());
    }
}

// An answer that asks for nothing leaves the time limit running.
TEST_F(FirmwareCheck, AnAnswerThatAsksForNothingStillEndsInTime) {
    driveTo(RobotState::firmwareUpdateCheck);
    firmware->answer(2);
    QCoreApplication::processEvents();
    queue.advance(30s);
    EXPECT_EQ(state(), RobotState::disconnected);
}
