// While no program executes, the colour sensor's readings go to the robot manager, for a robot
// that streams them.
#include "app/account/AccountManager.h"
#include "app/platform/UserDefaults.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyOwner.h"
#include "tests/app/program/runtime/RuntimeRig.h"
#include "tests/sdk/support/RecordingToy.h"

#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/toys/KDRKuldarQVXToy.h"

namespace kuldar::test {
namespace {

class Owner : public KuldarQuevToyOwner {
public:
    void driveToDistanceComplete() override {}
    void rollForTimeComplete() override {}
    bool isConnectedRobotKest() const override { return false; }
    QJsonArray kestAimAnimation() const override { return {}; }
};

// The toy layer's core, whose main queue the runs share.
struct CoreHolder {
    kdr::test::SdkCoreRig core;
};

class IdleColorTest : private CoreHolder, public RuntimeTest {
protected:
    IdleColorTest() : RuntimeTest(&core.queue) {}

    std::shared_ptr<KuldarQuevToy> robot(std::shared_ptr<KDRToy> toy)
    {
        return std::make_shared<KuldarQuevToy>(std::move(toy), owner, accounts);
    }

    static KDRSensorReadings colorPacket(double red, double green, double blue, bool valid = true)
    {
        return {{"colorDetection",
                 KDRSensorDataColorDetection::initWithData(KDRSensorData::Values{red, green, blue, 3, 0.9}, valid)}};
    }

    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    AccountManager accounts{defaults};
    Owner owner;
};

TEST_F(IdleColorTest, AValidReadingReachesTheRobotManagerAndItsLedWhenDetectionIsOn)
{
    JavaScriptController& controller = make(runtimeFixture("recording-canvas.js"),
                                            robot(kdr::test::makeRecordingToy<KDRKuldarQVXToy>("NX-0001", KDRToyTypeQVX)));
    // The packet queue is serial: once the last packet's reading is reported, so would the
    // others' be.
    controller.sensorDataReceived(colorPacket(255, 128, 0));
    controller.sensorDataReceived(colorPacket(9, 9, 9, false));
    controller.sensorDataReceived(colorPacket(1, 2, 3));
    waitForReport(QStringLiteral("color 1 2 3"));
    EXPECT_EQ(delegate.reports, (QStringList{"color 255 128 0", "color 1 2 3"}));

    delegate.reports.clear();
    delegate.colorDetection = true;
    controller.sensorDataReceived(colorPacket(255, 128, 0));
    waitForReport(QStringLiteral("led #ff8000 program"));
    EXPECT_EQ(delegate.reports, (QStringList{"color 255 128 0", "led #ff8000 program"}));

    // While a program executes, the reading is the program's.
    delegate.reports.clear();
    controller.setProgramExecuting(true);
    controller.sensorDataReceived(colorPacket(1, 2, 3));
    waitForConsole(QStringLiteral(R"(onSensorData {"colorDetection":{"b":3,"g":2,"r":1}})"));
    queue.runUntilIdle();
    EXPECT_EQ(delegate.reports, QStringList{});
}

TEST_F(IdleColorTest, ARobotWithoutColourNoticesPassesNothing)
{
    JavaScriptController& controller =
        make(runtimeFixture("recording-canvas.js"), robot(kdr::test::makeRecordingToy<KDRToy>("NX-0002", KDRToyTypeQVX)));
    // The reading reaches the main queue, where the robot is asked.
    queue.runUntilIdle();
    const std::size_t waiting = queue.pendingCount();
    controller.sensorDataReceived(colorPacket(255, 128, 0));
    spinUntil([&] { return queue.pendingCount() > waiting; });
    queue.runUntilIdle();
    EXPECT_EQ(delegate.reports, QStringList{});
}

}  // namespace
}  // namespace kuldar::test
