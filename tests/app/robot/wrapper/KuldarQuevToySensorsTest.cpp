// Collisions, the locator, sensor streaming with the sensor store's runs, colour detection,
// robot-to-robot infrared, the magnetometer and the rover's protections, one table per operation
// over every model.
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/robot/wrapper/RobotSensorRuns.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/toys/KDRKuldarKestToy.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/robot/wrapper/WrapperRig.h"


namespace kuldar::test {
namespace {

// Device bytes of the expected commands. sentBy looks up each device and command pair on a fresh
// toy of the model, so a pair the model lacks fails in the expected row itself.
constexpr uint8_t kuldarDevice = 0x02;
constexpr uint8_t power = 0x13;
constexpr uint8_t drive = 0x16;
constexpr uint8_t sensor = 0x18;

// Models whose locator is expected to be both reset and configured. The Lirk is left out, so its
// rows fall to the callback.
const std::vector<Model> withLocator{Model::kest, Model::qvx, Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7};
const std::vector<Model> kestAndRover{Model::kest, Model::qvx};

// A mask byte, then a 32-bit duration.
std::vector<uint8_t> maskAndDuration(uint8_t mask, uint32_t duration)
{
    // The duration goes out high byte first, and each cast keeps the low eight bits of its shift.
    // A mask of 9 with a duration of 5 gives {9, 0, 0, 0, 5}.
    return {mask, uint8_t(duration >> 24), uint8_t(duration >> 16), uint8_t(duration >> 8), uint8_t(duration)};
}

// What a fresh toy of the model sends for the call on its sensor control.
Sent sensorSends(Model model, const std::function<void(KDRSensorControlProtocol&)>& call)
{
    // The control is dereferenced without a check, so the model must be one that has a sensor
    // control. Because the twin is fresh, takeSent returns just what this call sent.
    const auto twin = recordingToyOf(model);
    call(*twin.toy->as<KDRToyHasSensorControlProtocol>()->getSensorControl());
    return twin.takeSent();
}

// These are the models of allModels except the Lirk, which is expected to stay silent when
// streaming stops.
const std::vector<Model> withSensorControl{Model::kest, Model::qvx,    Model::zuno,  Model::tx5d,     Model::m4k4,
                                           Model::m4p7, Model::tx4,    Model::kuldar, Model::trovPlus, Model::ruxel};

// With the sensor store's runs installed, as the application installs them.
class KuldarQuevToySensorsTest : public WrapperTest {
protected:
    // The installed runs are shared beyond this fixture, so the destructor puts an empty set back.
    // It runs before the base destructor closes the store's connection.
    KuldarQuevToySensorsTest() { RobotSensorRuns::install(RobotSensorData::robotRuns()); }
    ~KuldarQuevToySensorsTest() override { RobotSensorRuns::install({}); }
};

TEST_F(KuldarQuevToySensorsTest, CollisionThresholdsFollowTheModelAndTheRoverUsesSensitivity)
{
    // Both axes get the same pair, so thresholds(90, 130) is {1, 90, 130, 90, 130, 1}.
    const auto thresholds = [](uint8_t x, uint8_t xSpeed) { return std::vector<uint8_t>{1, x, xSpeed, x, xSpeed, 1}; };
    // The Lirk has no row here, so expectTable wants its callback called once and nothing sent.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.enableCollisionDetection(callback); },
                sentByEach(firstGeneration, kuldarDevice, 18, thresholds(90, 130)) +
                    sentByEach({Model::zuno}, sensor, 17, thresholds(80, 0)) +
                    sentByEach({Model::kest}, sensor, 17, thresholds(70, 0)) +
                    sentByEach({Model::tx5d, Model::m4k4, Model::m4p7}, sensor, 17, thresholds(90, 130)) +
                    sentByEach({Model::qvx}, sensor, 71, {0, 1, 0, 1}));

    // The row is the toy's type's (from its name), whatever its class.
    const auto zunoTyped = kdr::test::makeRecordingToy<KDRKuldarKestToy>("ZU-0002", KDRToyTypeZuno);
    // The toy is of the Kest's class but of the Zuno's type. Without this check, a type that
    // followed the class would leave the next expectation testing nothing new.
    ASSERT_EQ(zunoTyped->type(), KDRToyTypeZuno);
    KuldarQuevToy(zunoTyped, owner, accounts).enableCollisionDetection();
    // The thresholds are the Zuno's 80, not the Kest's 70, while sentBy looks up the target on a
    // Kest because the toy has that class.
    EXPECT_EQ(zunoTyped->takeSent(), Sent{sentBy(Model::kest, sensor, 17, thresholds(80, 0))});
}

TEST_F(KuldarQuevToySensorsTest, TheLocatorIsResetAndConfigured)
{
    // The first generation sends seven zero bytes and the models with a locator send no data.
    // Configuring, below, has no first generation row, so those four models must report it
    // unsupported.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.resetLocator(callback); },
                sentByEach(firstGeneration, kuldarDevice, 19, {0, 0, 0, 0, 0, 0, 0}) + sentByEach(withLocator, sensor, 19));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.configureLocator(callback); },
                sentByEach(withLocator, sensor, 23, {0}));
}

TEST_F(KuldarQuevToySensorsTest, StartingSensorsBeginsARunAndStreamsTheChartedGroupsTheRobotHas)
{
    // A value other than zero, so that the reset to 0 by startSensors can be seen.
    RobotSensorData::setFirstTimeStamp(1234);
    auto& kest = wrapperOf(Model::kest);
    kest.startSensors();
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 0) << "a new time origin";
    // The expected bytes come from the SDK's own sensor control on a twin, so this fixes the names
    // of the groups and leaves their encoding to the control.
    EXPECT_EQ(sent(), sensorSends(Model::kest, [](auto& control) {
                  control.enableSensors({"accelerometer", "gyroscope", "attitude", "locator", "velocity", "ambientLight"},
                                        nullptr);
              }));

    RobotSensorData::setFirstTimeStamp(1234);
    // The Lirk sends nothing, yet its time origin must still be reset. Cleaning the store may
    // therefore not depend on having sensors to stream.
    wrapperOf(Model::lirk).startSensors();
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 0) << "every model cleans the store";
    EXPECT_EQ(sent(), Sent{});
}

TEST_F(KuldarQuevToySensorsTest, StoppingSensorsEndsStreamingAndTheRun)
{
    // stopSensors takes no callback, so the final true makes a model without a row one that sends
    // nothing instead of one that reports.
    expectTable([](auto& wrapper, const auto&) { wrapper.stopSensors(); },
                each(withSensorControl, [](Model model) { return sensorSends(model, [](auto& control) { control.disableAll(); }); }),
                true);

    // With a program active, one saved packet makes the run count as stored. The last run stays -1
    // until stopSensors ends the run, and then becomes 0.
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    const KDRSensorReadings packet{{"locator", KDRSensorDataLocator::initWithData(KDRSensorData::Values{1, 2})}};
    RobotSensorData::saveSensorData(RobotSensorDataContainer(packet, 1000));
    EXPECT_EQ(RobotSensorData::lastRun(), -1) << "a run keeps its number while it lasts";
    // A Lirk is used because it streams nothing, which shows that the run ends even when no
    // command goes out.
    wrapperOf(Model::lirk).stopSensors();
    EXPECT_EQ(RobotSensorData::lastRun(), 0) << "the next run is numbered after the stored one";
    // The program id is static state and would otherwise carry over into later tests.
    RobotSensorData::setActiveProgramId(std::nullopt);
}

TEST_F(KuldarQuevToySensorsTest, ColourDetectionIsTheRoversAndTheLirks)
{
    // The operation has no callback to report with, so the models without a row are only checked
    // for silence.
    expectTable([](auto& wrapper, const auto&) { wrapper.enableColorDetection(true); },
                sentByEach({Model::qvx, Model::lirk}, sensor, 56, {1}), true);
    expectTable([](auto& wrapper, const auto&) { wrapper.enableColorDetection(false); },
                sentByEach({Model::qvx, Model::lirk}, sensor, 56, {0}), true);
}

TEST_F(KuldarQuevToySensorsTest, InfraredMessagesGoOutAtOneIntensityOnEveryEmitter)
{
    // The channel is cut to a byte, 300 - 256 = 44, and the intensity of 20 is repeated for four
    // emitters. The two models use different commands for the same data.
    expectTable(
        [](auto& wrapper, const auto& callback) { wrapper.sendRobotToRobotInfraredMessage(300, 20, callback); },
        sentByEach({Model::kest}, sensor, 42, {44, 20, 20, 20, 20}) + sentByEach({Model::qvx}, sensor, 63, {44, 20, 20, 20, 20}));
}

TEST_F(KuldarQuevToySensorsTest, ListeningChannelsBecomeAnEightBitMask)
{
    // Channels are taken modulo 32 and the mask is then cut to eight bits. So 35 and -29 both land
    // on bit 3 and give 8, while 9 sets a bit above the byte and gives 0. Bits are joined with OR,
    // so {7, 7} is 128 and not a sum that overflows.
    const std::vector<std::pair<std::vector<int64_t>, uint8_t>> masks{
        {{0, 3}, 9}, {{9}, 0}, {{0, 1, 2, 3, 4, 5, 6, 7}, 255}, {{35}, 8}, {{-29}, 8}, {{}, 0}, {{7, 7}, 128}};
    for (const auto& [channels, mask] : masks) {
        SCOPED_TRACE(::testing::PrintToString(channels));
        expectTable(
            [&channels](auto& wrapper, const auto& callback) {
                // The duration is wider than 32 bits on purpose: only its low half, 5, is expected
                // in the Kest's command. The rover's row is {1} whatever the channels and
                // duration.
                wrapper.listenForRobotToRobotInfraredMessage(channels, 0x100000005, callback);
            },
            sentByEach({Model::kest}, sensor, 43, maskAndDuration(mask, 5)) +
                sentByEach({Model::qvx}, sensor, 62, {1}));
    }
}

TEST_F(KuldarQuevToySensorsTest, BroadcastingFollowingAndEvadingStartWithFarThenNearAndStop)
{
    using Start = void (KuldarQuevToy::*)(int64_t, int64_t, const KuldarQuevToy::UnsupportedCallback&);
    using Stop = void (KuldarQuevToy::*)(const KuldarQuevToy::UnsupportedCallback&);
    // Each entry pairs a start with its command and a stop with its command, so one loop covers
    // six operations.
    const std::vector<std::tuple<Start, uint8_t, Stop, uint8_t>> behaviours{
        {&KuldarQuevToy::startRobotToRobotInfraredBroadcasting, 39, &KuldarQuevToy::stopRobotToRobotInfraredBroadcasting, 41},
        {&KuldarQuevToy::startRobotToRobotInfraredFollowing, 40, &KuldarQuevToy::stopRobotToRobotInfraredFollowing, 50},
        {&KuldarQuevToy::startRobotToRobotInfraredEvading, 51, &KuldarQuevToy::stopRobotToRobotInfraredEvading, 52},
    };
    for (const auto& [start, startCommand, stop, stopCommand] : behaviours) {
        SCOPED_TRACE(int(startCommand));
        // The first argument, far, is sent first and cut to a byte, so 300 and 2 become {44, 2}.
        // The stop commands carry no data.
        expectTable([start](auto& wrapper, const auto& callback) { (wrapper.*start)(300, 2, callback); },
                    sentByEach(kestAndRover, sensor, startCommand, {44, 2}));
        expectTable([stop](auto& wrapper, const auto& callback) { (wrapper.*stop)(callback); },
                    sentByEach(kestAndRover, sensor, stopCommand));
    }
    expectTable([](auto& wrapper, const auto& callback) { wrapper.magnetometerCalibrateToNorth(callback); },
                sentByEach(kestAndRover, sensor, 37));
}

TEST_F(KuldarQuevToySensorsTest, TheRoversMotorProtectionsAreSwitchedOnAndAsked)
{
    // Sends are compared in order, so the switch must go out before the question. The motor fault
    // below follows the same pattern, while the stall protection is only switched on.
    expectTable([](auto& wrapper, const auto&) { wrapper.enableMotorThermalProtection(); },
                each({Model::qvx}, [](Model model) { return Sent{sentBy(model, sensor, 76, {1}), sentBy(model, sensor, 75)}; }),
                true);
    expectTable([](auto& wrapper, const auto&) { wrapper.enableMotorFault(); },
                each({Model::qvx, Model::lirk},
                     [](Model model) { return Sent{sentBy(model, drive, 39, {1}), sentBy(model, drive, 41)}; }),
                true);
    expectTable([](auto& wrapper, const auto&) { wrapper.enableMotorStall(); }, sentByEach({Model::qvx}, drive, 37, {1}),
                true);
}

TEST_F(KuldarQuevToySensorsTest, TheEfuseStatusIsAskedOneTurnLaterAndOnlyWhileTheWrapperLives)
{
    auto& rover = wrapperOf(Model::qvx);
    // The call only queues its work. Nothing may be sent until the queue runs, hence the two
    // checks on either side of runUntilIdle.
    rover.enableEfuse();
    EXPECT_EQ(sent(), Sent{}) << "not within the call";
    core.queue.runUntilIdle();
    EXPECT_EQ(sent(), Sent{sentBy(Model::qvx, power, 40, {0})});

    wrapperOf(Model::qvx).enableEfuse();
    // This copy shares ownership of the toy. Without it the toy would go when wrapperOf replaces
    // the recorded one, and takeSent could not read what it was sent.
    const RecordedToy goneRover = recorded();
    wrapperOf(Model::kest);  // the rover's wrapper goes before the turn
    core.queue.runUntilIdle();
    EXPECT_EQ(goneRover.takeSent(), Sent{});
    wrapperOf(Model::kest).enableEfuse();
    core.queue.runUntilIdle();
    EXPECT_EQ(sent(), Sent{}) << "other models are asked nothing";
}

TEST_F(KuldarQuevToySensorsTest, ResettingTheEfuseIsReportedWhenTheRoverWasAsked)
{
    RecordingAnalyticsClient client;
    InstalledClient installed(&client);
    FakeReachability online;
    // The dictionary supplies the names the event is built from. The name arrives in lower case,
    // so "Efuse Enabled" is expected as "efuse enabled".
    Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(QVariantMap{
        {QStringLiteral("eventName"), QVariantMap{{"efuseEnabled", "Efuse Enabled"}}},
        {QStringLiteral("propertyKey"), QVariantMap{{"robot", "robot"}, {"online", "online"}}},
        {QStringLiteral("propertyValue"), QVariantMap{{"none", "none"}}}})));
    AnalyticsManager::sharedInstance().setReachability(&online);

    // The Kest goes first and sends nothing. The single event counted after both calls shows that
    // its reset was not reported.
    wrapperOf(Model::kest).resetEfuse();
    EXPECT_EQ(sent(), Sent{});
    wrapperOf(Model::qvx).resetEfuse();
    EXPECT_EQ(sent(), Sent{sentBy(Model::qvx, power, 42, {0})});
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events.front().name, QStringLiteral("efuse enabled"));

    // The manager is shared and holds a pointer to a local of this test, so it must let go of it
    // before the test returns.
    AnalyticsManager::sharedInstance().setReachability(nullptr);
    Analytics::setShared(nullptr);
}

}  // namespace
}  // namespace kuldar::test
