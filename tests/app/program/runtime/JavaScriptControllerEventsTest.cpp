// Robot events, completions and sensor packets reaching a running program, and what reaches the
// robot manager while none runs.
#include "tests/app/program/runtime/RuntimeRig.h"

#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorData.h"

#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/sensors/KDRSensorDataLocator.h"

namespace kuldar::test {
namespace {

KDRSensorReadings colorPacket(double index, double confidence, bool valid = true)
{
    return {{"colorDetection",
             KDRSensorDataColorDetection::initWithData(KDRSensorData::Values{255, 10, 20, index, confidence}, valid)}};
}

class EventsTest : public RuntimeTest {
protected:
    // A loaded program whose robot manager counts it as executing.
    JavaScriptController& executing()
    {
        JavaScriptController& controller = make();
        startLoaded(controller);
        controller.setProgramExecuting(true);
        return controller;
    }
};

TEST_F(EventsTest, EachEventBecomesOneCanvasCall)
{
    JavaScriptController& controller = executing();
    controller.collisionDetected();
    controller.gyroMaxReceived();
    controller.irMessageReceived(3);
    controller.magnetometerComplete(-2);
    controller.playAnimationComplete();
    controller.matrixTextComplete();
    controller.matrixAnimationsSaved();
    controller.nativeAudioComplete();
    controller.driveToDistanceComplete();
    controller.rollForTimeComplete();
    waitForConsole(QStringLiteral("onRollForTimeFinished"));
    EXPECT_EQ(canvasCalls(), (QStringList{"load", R"(onEvent "onCollision")", R"(onEvent "onGyroMax")",
                                          R"(onEvent "onIRMessage" 3)", "onMagnetometerCalibrated -2", "onAnimationFinished",
                                          "onMatrixTextFinished", "onMatrixAnimationsSaved", "onNativeAudioFinished",
                                          "onDriveToDistanceFinished", "onRollForTimeFinished"}));
}

TEST_F(EventsTest, OnlyAChangeOfChargingIsPassedOn)
{
    JavaScriptController& controller = executing();
    controller.batteryStateChanged(false);
    controller.batteryStateChanged(true);
    controller.batteryStateChanged(true);
    controller.batteryStateChanged(false);
    controller.gyroMaxReceived();
    waitForConsole(QStringLiteral(R"(onEvent "onGyroMax")"));
    EXPECT_EQ(canvasCalls(), (QStringList{"load", R"(onEvent "onCharging")", R"(onEvent "onNotCharging")",
                                          R"(onEvent "onGyroMax")"}));
}

TEST_F(EventsTest, TheFirstPacketAfterLoadingStartsTheProgramBehindItsOwnCalls)
{
    JavaScriptController& controller = executing();
    controller.setColorPalette({{0, 255, 0, 0}, {1, 0, 0, 255}});
    KDRSensorReadings packet = colorPacket(0, 0.9);
    packet["locator"] = KDRSensorDataLocator::initWithData(KDRSensorData::Values{12, 34});
    controller.sensorDataReceived(packet);
    // The start let the held colour go: it fires again.
    controller.sensorDataReceived(colorPacket(0, 0.95));
    controller.sensorDataReceived(colorPacket(0, 0.95));
    waitFor([&] { return canvasCalls().size() == 7; });
    EXPECT_EQ(canvasCalls(), (QStringList{"load", R"(onSensorData {"colorDetection":{"b":20,"g":10,"r":255},"locator":{"x":12,"y":34}})",
                                          R"(onEvent "onColor" {"b":0,"g":0,"r":255})", "start",
                                          R"(onSensorData {"colorDetection":{"b":20,"g":10,"r":255}})",
                                          R"(onEvent "onColor" {"b":0,"g":0,"r":255})",
                                          R"(onSensorData {"colorDetection":{"b":20,"g":10,"r":255}})"}));
    EXPECT_EQ(controller.currentColorIndex(), 0);
    // The start timer was taken: it starts nothing more.
    queue.advance(JavaScriptController::startDelay);
    controller.collisionDetected();
    waitForConsole(QStringLiteral(R"(onEvent "onCollision")"));
    EXPECT_EQ(canvasCalls().count(QStringLiteral("start")), 1);
}

TEST_F(EventsTest, PacketsReachTheProgramOnlyWhileItExecutes)
{
    JavaScriptController& controller = make();
    startLoaded(controller);
    // Not executing, its colour reading goes to the main queue (for the robot manager); the start
    // timer waits there already.
    const std::size_t waiting = queue.pendingCount();
    controller.sensorDataReceived(colorPacket(0, 0.9));
    spinUntil([&] { return queue.pendingCount() > waiting; });
    controller.setProgramExecuting(true);
    controller.sensorDataReceived({});
    waitForConsole(QStringLiteral("start"));
    EXPECT_EQ(canvasCalls(), (QStringList{"load", "onSensorData {}", "start"}));
}

// The packet queue may take packets after the program has ended (it falls behind on a busy
// computer): those that came while it executed are its run's samples all the same, though the
// ended program hears of them no more.
TEST_F(EventsTest, PacketsThatCameWhileTheProgramExecutedAreStoredWhenTakenAfterItEnded)
{
    RobotSensorData::setActiveProgramId(QStringLiteral("late-packets"));
    JavaScriptController& controller = executing();
    constexpr std::size_t packets = 200;
    for (std::size_t i = 0; i < packets; ++i) {
        KDRSensorReadings packet;
        packet["locator"] = KDRSensorDataLocator::initWithData(KDRSensorData::Values{float(i), 0});
        controller.sensorDataReceived(packet);
    }
    controller.setProgramExecuting(false);
    // Reading the run commits what waits.
    waitFor([&] { return RobotPositionData::dataClass().samplesForRun(0).size() == packets; });
    EXPECT_EQ(RobotPositionData::dataClass().samplesForRun(0).size(), packets);
    EXPECT_EQ(canvasCalls().count(QStringLiteral("start")), 0) << "the ended program was not started by them";
    RobotSensorData::setActiveProgramId(std::nullopt);
}

TEST_F(EventsTest, AfterAnExceptionTheProgramNoLongerExecutes)
{
    JavaScriptController& controller = make();
    startLoaded(controller, QStringLiteral("_Canvas.onEvent = function () { throw new Error('no'); };"));
    controller.setProgramExecuting(true);
    EXPECT_TRUE(controller.isProgramExecuting());
    controller.collisionDetected();
    waitForReport(QStringLiteral("error"));
    EXPECT_TRUE(controller.hasReceivedException());
    EXPECT_FALSE(controller.isProgramExecuting());
}

TEST_F(EventsTest, ACallQueuedBeforeTheStopDoesNothing)
{
    JavaScriptController& controller = make();
    startLoaded(controller, QStringLiteral("_Canvas.busy = function () { log('program:busy'); while (true) {} };"));
    // The program's queue is busy: the event waits behind the loop until the stop has ended it.
    controller.invokeCanvasFunction(QStringLiteral("busy"));
    waitForConsole(QStringLiteral("program:busy"));
    controller.collisionDetected();
    controller.stopProgram();
    controller.gyroMaxReceived();
    EXPECT_EQ(delegate.reports, (QStringList{"didStart", "didStop"}));
    EXPECT_FALSE(controller.hasReceivedException());
    controllers.clear();
    waitFor([] { return SerialQueue::runningCount() == 0; });
    EXPECT_EQ(canvasCalls(), QStringList{"load"});
    // The timer of the stopped run never starts it.
    queue.advance(JavaScriptController::startDelay);
    EXPECT_EQ(canvasCalls(), QStringList{"load"});
    EXPECT_TRUE(delegate.errors.empty());
}

TEST_F(EventsTest, AStuckProgramNeitherHoldsUpTheMainThreadNorOutlivesItsStop)
{
    JavaScriptController& controller = make();
    controller.startProgram(QStringLiteral("log('program:looping');\nwhile (true) {}"));
    waitForConsole(QStringLiteral("program:looping"));
    // The main thread goes on while the program loops; the stop is at once.
    queue.post([&] { controller.stopProgram(); });
    queue.runUntilIdle();
    EXPECT_EQ(delegate.reports, QStringList{"didStop"});
    controllers.clear();
    waitFor([] { return SerialQueue::runningCount() == 0; });
    EXPECT_EQ(SerialQueue::runningCount(), 0);
    EXPECT_TRUE(delegate.errors.empty());
}

}  // namespace
}  // namespace kuldar::test
