/*
 * Holds two typed test patterns for version 1 toy classes, along with the tables and helpers they
 * share. The first runs each class on a recording toy and compares exact bytes, supported
 * commands, listeners and controls; the second drives a simulated robot through the same controls.
 * What differs between models comes from Version1Model, which has no general definition, so it
 * must be specialized before a suite is instantiated for a class. The table of operations serves
 * twice, as calls to make and as the list of commands the toy may support.
 */
#pragma once

// What every version 1 toy class must do, as a typed test pattern: each class's test file tells
// the pattern about its model (Version1Model) and instantiates it.
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataQuaternion.h"
#include "sdk/sensors/KDRSensorDataSpeed.h"
#include "sdk/toys/KDRKuldarToy.h"
#include "sdk/toys/KDRRuxelToy.h"
#include "sdk/toys/KDRTROVPlusToy.h"
#include "sdk/toys/KDRTX4Toy.h"
#include "tests/sdk/support/CallCounter.h"
#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test::v1toys {

// Filled in by each class's test file: toyType, name (as the robot advertises itself), and
// whether the model answers the SKU and factory configuration block CRC queries.
template <class Toy>
struct Version1Model;

// One operation of a toy class: calling it must send exactly this command, with target 255.
template <class Toy>
struct OperationRow {
    std::string name;
    uint8_t device;
    uint8_t command;
    std::vector<uint8_t> payload;
    // Only a lambda without captures converts to this, so a row cannot depend on outside state and
    // has to spell out its arguments.
    void (*invoke)(const Toy&);  // a plain function, as in ToyCommandRow
};

template <class Toy>
std::vector<OperationRow<Toy>> operationRows()
{
    // The arguments mostly have distinct bytes, so swapped bytes or fields would show. For
    // example, sleepWithInterval(0x0102) must send {1, 2, 0, 0, 0}, and configureLocatorWithFlag
    // sends -2 as 0xFF, 0xFE. Two payloads hold bytes the caller does not pass: the zero that ends
    // the Bluetooth name and the leading 1 of the collision setup.
    std::vector<OperationRow<Toy>> rows{
        {"ping", 0x00, 1, {}, [](const Toy& toy) { toy.ping(); }},
        {"getVersions", 0x00, 2, {}, [](const Toy& toy) { toy.getVersions(); }},
        {"setBluetoothNameWithName", 0x00, 16, {'A', 'b', 0},
         [](const Toy& toy) { toy.setBluetoothNameWithName("Ab"); }},
        {"getBluetoothInfo", 0x00, 17, {}, [](const Toy& toy) { toy.getBluetoothInfo(); }},
        {"getPowerState", 0x00, 32, {}, [](const Toy& toy) { toy.getPowerState(); }},
        {"enableBatteryStateChangedNotifyWithIsEnabled", 0x00, 33, {1},
         [](const Toy& toy) { toy.enableBatteryStateChangedNotifyWithIsEnabled(true); }},
        {"sleepWithInterval", 0x00, 34, {1, 2, 0, 0, 0}, [](const Toy& toy) { toy.sleepWithInterval(0x0102); }},
        {"setInactivityTimeoutWithTimeout", 0x00, 37, {3, 4},
         [](const Toy& toy) { toy.setInactivityTimeoutWithTimeout(0x0304); }},
        {"getChargerState", 0x00, 38, {}, [](const Toy& toy) { toy.getChargerState(); }},
        {"jumpToBootloader", 0x00, 48, {}, [](const Toy& toy) { toy.jumpToBootloader(); }},
        {"beginReflash", 0x01, 2, {}, [](const Toy& toy) { toy.beginReflash(); }},
        {"hereIsPageWithData", 0x01, 3, {9, 8, 7},
         [](const Toy& toy) { toy.hereIsPageWithData(std::vector<uint8_t>{9, 8, 7}); }},
        {"jumpToMain", 0x01, 4, {}, [](const Toy& toy) { toy.jumpToMain(); }},
        {"setHeadingWithHeading", 0x02, 1, {1, 2}, [](const Toy& toy) { toy.setHeadingWithHeading(0x0102); }},
        {"setStabilizationWithIsEnabled", 0x02, 2, {0},
         [](const Toy& toy) { toy.setStabilizationWithIsEnabled(false); }},
        {"setRotationRateWithRotationRate", 0x02, 3, {7},
         [](const Toy& toy) { toy.setRotationRateWithRotationRate(7); }},
        {"getChassisId", 0x02, 7, {}, [](const Toy& toy) { toy.getChassisId(); }},
        {"selfLevelWithOptions", 0x02, 9, {1, 2, 3, 4}, [](const Toy& toy) { toy.selfLevelWithOptions(1, 2, 3, 4); }},
        {"setDataStreamingWithDivisor", 0x02, 17, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         [](const Toy& toy) { toy.setDataStreamingWithDivisor(0x0102, 0x0304, 0x05060708, 9, 0x0A0B0C0D); }},
        {"configureCollisionDetectionWithXThreshold", 0x02, 18, {1, 1, 2, 3, 4, 5},
         [](const Toy& toy) { toy.configureCollisionDetectionWithXThreshold(1, 2, 3, 4, 5); }},
        {"configureLocatorWithFlag", 0x02, 19, {1, 0xFF, 0xFE, 0, 3, 4, 5},
         [](const Toy& toy) { toy.configureLocatorWithFlag(1, -2, 3, 0x0405); }},
        {"getTemperature", 0x02, 22, {}, [](const Toy& toy) { toy.getTemperature(); }},
        {"setMainLedWithRed", 0x02, 32, {1, 2, 3}, [](const Toy& toy) { toy.setMainLedWithRed(1, 2, 3); }},
        {"setBackLedBrightnessWithBrightness", 0x02, 33, {9},
         [](const Toy& toy) { toy.setBackLedBrightnessWithBrightness(9); }},
        {"rollWithVelocity", 0x02, 48, {1, 0xFF, 0xFE, 2, 1},
         [](const Toy& toy) { toy.rollWithVelocity(1, -2, 2, 1); }},
        {"boostWithTime", 0x02, 49, {5, 1, 2}, [](const Toy& toy) { toy.boostWithTime(5, 0x0102); }},
        {"setRawMotorsWithLeftMode", 0x02, 51, {1, 2, 3, 4},
         [](const Toy& toy) { toy.setRawMotorsWithLeftMode(1, 2, 3, 4); }},
        {"setMotionTimeoutWithTimeout", 0x02, 52, {1, 2},
         [](const Toy& toy) { toy.setMotionTimeoutWithTimeout(0x0102); }},
        {"setPersistentOptionsWithFlags", 0x02, 53, {1, 2, 3, 4},
         [](const Toy& toy) { toy.setPersistentOptionsWithFlags(0x01020304); }},
        {"getPersistentOptions", 0x02, 54, {}, [](const Toy& toy) { toy.getPersistentOptions(); }},
        {"setTemporaryOptionsWithFlags", 0x02, 55, {1, 2, 3, 4},
         [](const Toy& toy) { toy.setTemporaryOptionsWithFlags(0x01020304); }},
        {"getTemporaryOptions", 0x02, 56, {}, [](const Toy& toy) { toy.getTemporaryOptions(); }},
    };
    // In a template, if constexpr does not instantiate the branch it rejects, so a class without
    // the method still compiles. An ordinary if would need every class to have it. The SKU query
    // below works the same way.
    if constexpr (Version1Model<Toy>::hasFactoryConfigBlockCrc) {
        rows.push_back(
            {"getFactoryConfigBlockCrc", 0x00, 39, {}, [](const Toy& toy) { toy.getFactoryConfigBlockCrc(); }});
    }
    if constexpr (Version1Model<Toy>::hasSku) {
        rows.push_back({"getSku", 0x02, 58, {}, [](const Toy& toy) { toy.getSku(); }});
    }
    // 32 rows are common to all models, and each optional query adds one.
    return rows;
}

// A listener pair of a toy class: a listener added through the toy hears a failure reported for its
// command; once removed, it hears nothing more.
template <class Toy>
struct ListenerRow {
    std::string name;
    uint8_t device;
    uint8_t command;
    // Takes the recording toy rather than Toy itself, because the check has to report failures as
    // if the robot had sent them.
    void (*check)(RecordingToy<Toy>&);
};

// Reports the same failure twice, with the removal in between. A count of 0 means that the
// listener was never reached, and 2 means that removing it had no effect; only 1 shows that both
// halves of the pair work.
template <class Command, class Toy, class Add, class Remove>
void expectListenerPairReaches(RecordingToy<Toy>& toy, Add add, Remove remove)
{
    // The test looks only at how often the listener is called, not at this code.
    constexpr uint8_t kCommandFailed = 6;
    int heard = 0;
    // The counter points at a local variable, so the listener has to be removed before this
    // function returns, as it is below.
    const auto listener = Command::makeListener(CallCounter{&heard});
    add(toy, listener);
    toy.fail(Command::device, Command::command, kCommandFailed);
    remove(toy, listener);
    toy.fail(Command::device, Command::command, kCommandFailed);
    EXPECT_EQ(heard, 1);
}

// Builds the names by pasting: (Core, GetVersions, Response) gives the class KDRCoreGetVersions
// and the methods addGetVersionsResponseListener and removeGetVersionsResponseListener. It uses
// the name Toy from the place of use, so it works only inside a template with that parameter, and
// it is undefined again after the table.
#define KDR_V1_LISTENER_ROW(Device, Op, Kind)                                                            \
    ListenerRow<Toy>{#Op, KDR##Device##Op::device, KDR##Device##Op::command, [](RecordingToy<Toy>& toy) { \
                         expectListenerPairReaches<KDR##Device##Op>(                                     \
                             toy, [](auto& t, const auto& l) { t.add##Op##Kind##Listener(l); },          \
                             [](auto& t, const auto& l) { t.remove##Op##Kind##Listener(l); });           \
                     }}

// The messages the robot sends by itself, and one query for the response listeners.
template <class Toy>
std::vector<ListenerRow<Toy>> listenerRows()
{
    return {
        KDR_V1_LISTENER_ROW(Core, GetVersions, Response),
        KDR_V1_LISTENER_ROW(Async, BatteryStateChangedNotify, Async),
        KDR_V1_LISTENER_ROW(Async, SensorStreamingDataNotify, Async),
        KDR_V1_LISTENER_ROW(Async, WillSleepNotify, Async),
        KDR_V1_LISTENER_ROW(Async, CollisionDetectedNotify, Async),
        KDR_V1_LISTENER_ROW(Async, GyroMaxNotify, Async),
        KDR_V1_LISTENER_ROW(Async, DidSleepNotify, Async),
    };
}

#undef KDR_V1_LISTENER_ROW

// Keeps the readings of each streamed packet.
class ReadingsHeard : public KDRSensorReceived {
public:
    // Appends in order of arrival and never clears, so back() is the latest packet.
    void sensorDataReceived(const KDRSensorReadings& readings) override { packets.push_back(readings); }

    std::vector<KDRSensorReadings> packets;
};

// Gives null both when the packet has no such group and when the reading is of another type, so
// callers assert the pointer before using it. The result shares ownership and stays valid without
// the packet.
template <class Reading>
std::shared_ptr<const Reading> readingOf(const KDRSensorReadings& readings, const std::string& group)
{
    const auto found = readings.find(group);
    return found == readings.end() ? nullptr : std::dynamic_pointer_cast<const Reading>(found->second);
}

// A version 1 streaming packet: big-endian signed 16-bit values.
inline std::vector<uint8_t> shorts(const std::vector<int16_t>& values)
{
    // Each value gives its high byte, then its low byte. The cast to unsigned comes before the
    // shift, so the sign bit is moved as plain bits: -20 is 0xFFEC and becomes 0xFF, 0xEC.
    std::vector<uint8_t> bytes;
    for (const int16_t value : values) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

template <class Toy>
class Version1ToyTest : public RecordingToyTest {
protected:
    using Model = Version1Model<Toy>;

    // Each test makes its own toy, so no log or listener carries over. Test bodies have to write
    // this->makeToy(), because the base class depends on the type parameter and a bare name would
    // not be found.
    std::shared_ptr<RecordingToy<Toy>> makeToy() { return makeRecordingToy<Toy>(Model::name, Model::toyType); }
};

// Declares a pattern without types. The types come later, from the INSTANTIATE lines in the test
// file of each class.
TYPED_TEST_SUITE_P(Version1ToyTest);

// Other tests compare the log from its first entry, so a command sent during creation would upset
// them too.
TYPED_TEST_P(Version1ToyTest, CreatingTheToySendsNothing)
{
    const auto toy = this->makeToy();
    EXPECT_TRUE(toy->takeSent().empty());
}

TYPED_TEST_P(Version1ToyTest, EachOperationSendsItsCommandUnchangedToTheDefaultTarget)
{
    const auto toy = this->makeToy();
    // takeSent also empties the log, so each comparison sees only the command of its own row, and
    // an operation that sent two would fail.
    for (const auto& row : operationRows<TypeParam>()) {
        SCOPED_TRACE(row.name);
        row.invoke(*toy);
        EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{row.device, row.command, row.payload, 255}}));
    }
}

TYPED_TEST_P(Version1ToyTest, SupportsExactlyItsCommandsInThePlainFormOnly)
{
    using Model = Version1Model<TypeParam>;
    const auto toy = this->makeToy();
    // A set drops duplicates, so two rows with the same numbers would leave it smaller than
    // commandCount. With both optional queries it holds 34 operations and 6 messages, which makes
    // 40.
    std::set<std::pair<int, int>> expected;
    for (const auto& row : operationRows<TypeParam>()) {
        expected.insert({row.device, row.command});
    }
    // The messages use device 0xFF and have no operation row, so they are added by hand. They are
    // as many as the Async rows in listenerRows.
    for (const int message : {1, 3, 5, 7, 12, 20}) {
        expected.insert({0xFF, message});
    }
    EXPECT_EQ(expected.size(), Model::commandCount);
    // Tries all 65,536 pairs, so an undeclared command is found as surely as an absent one. The
    // counters are int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int device = 0; device < 256; ++device) {
        for (int command = 0; command < 256; ++command) {
            const auto d = static_cast<uint8_t>(device);
            const auto c = static_cast<uint8_t>(command);
            // Asserted rather than expected, so the first mismatch ends the test instead of
            // printing thousands of lines.
            ASSERT_EQ(toy->supportsCommand(d, c, KDRToyCommandForm::plain), expected.contains({device, command}))
                << device << "/" << command;
            ASSERT_FALSE(toy->supportsCommand(d, c, KDRToyCommandForm::withTarget)) << device << "/" << command;
        }
    }
    // What the statistics package asks for.
    EXPECT_TRUE(KDRToyConformsTo<KDRCoreGetVersions>(*toy));
    EXPECT_TRUE(KDRToyConformsTo<KDRCoreGetBluetoothInfo>(*toy));
    EXPECT_TRUE(KDRToyConformsTo<KDRKuldarGetChassisId>(*toy));
    // Ties the traits to the class: a flag set wrongly in Version1Model fails here in either
    // direction.
    EXPECT_EQ(KDRToyConformsTo<KDRKuldarGetSku>(*toy), Model::hasSku);
    EXPECT_EQ(KDRToyConformsTo<KDRCoreGetFactoryConfigBlockCrc>(*toy), Model::hasFactoryConfigBlockCrc);
}

TYPED_TEST_P(Version1ToyTest, ListenerPairsReachTheirCommandObjects)
{
    const auto toy = this->makeToy();
    for (const auto& row : listenerRows<TypeParam>()) {
        SCOPED_TRACE(row.name);
        // Each check adds and removes its own listener, so the rows can share one toy.
        row.check(*toy);
    }
}

TYPED_TEST_P(Version1ToyTest, IsItsOwnModelAndNoOther)
{
    const auto toy = this->makeToy();
    // Looked up through the base class, the way code that holds only a KDRToy would do it.
    const KDRToy& base = *toy;
    EXPECT_NE(base.as<TypeParam>(), nullptr);
    // Each comparison counts as 0 or 1. Together with the check above, a sum of 1 means that the
    // toy answers to its own class and to no other of the four; a model derived from another one
    // would give 2.
    const int models = (base.as<KDRKuldarToy>() != nullptr) + (base.as<KDRTX4Toy>() != nullptr) +
                       (base.as<KDRTROVPlusToy>() != nullptr) + (base.as<KDRRuxelToy>() != nullptr);
    EXPECT_EQ(models, 1);
}

TYPED_TEST_P(Version1ToyTest, HasTheVersion1ControlsAndNoOthers)
{
    const auto toy = this->makeToy();
    ASSERT_NE(toy->ledControl(), nullptr);
    ASSERT_NE(toy->driveControl(), nullptr);
    ASSERT_NE(toy->sensorControl(), nullptr);
    // The getters and the accessors must give the same objects, not equal copies.
    EXPECT_EQ(toy->getLedControl(), toy->ledControl());
    EXPECT_EQ(toy->getDriveControl(), toy->driveControl());
    EXPECT_EQ(toy->getSensorControl(), toy->sensorControl());
    const KDRToy& base = *toy;
    EXPECT_EQ(base.as<KDRToyHasMultiLedControlProtocol>(), nullptr);
    EXPECT_EQ(base.as<KDRToyHasAnimationControlProtocol>(), nullptr);
    // Compared as a vector, so the order of the groups is pinned as well as their names.
    EXPECT_EQ(toy->getSensorControl()->supportedSensorGroupNames(),
              (std::vector<std::string>{"attitude", "accelerometer", "gyroscope", "backEmf", "quaternion", "locator",
                                        "accelOne", "velocity", "speed"}));
}

TYPED_TEST_P(Version1ToyTest, ControlsReachTheRobotThroughTheToysCommands)
{
    const auto toy = this->makeToy();
    // Sent as {128, 0, 90, 1, 0}: speed 128, then heading 90 as two big-endian bytes, then 1 and
    // 0.
    toy->getDriveControl()->rollStartWithHeading(90, 128);
    // Aiming turns the back LED to full brightness: it is the command of
    // setBackLedBrightnessWithBrightness with 255.
    toy->getDriveControl()->aimStart();
    const auto sensors = toy->getSensorControl();
    const auto heard = std::make_shared<ReadingsHeard>();
    sensors->addSensorDataListener(heard);
    // One command carries both masks. After the big-endian pairs {0, 250} and {0, 1} come the
    // standard word 0x00070000 for attitude, a zero byte, and the extended word 0xF0000000 for the
    // quaternion.
    ASSERT_TRUE(sensors->enableSensors({"attitude", "quaternion"}, nullptr));
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x02, 48, {128, 0, 90, 1, 0}, 255},
                                   {0x02, 33, {255}, 255},
                                   {0x02, 17, {0, 250, 0, 1, 0x00, 0x07, 0x00, 0x00, 0, 0xF0, 0x00, 0x00, 0x00}, 255},
                               }));

    // The streaming command is answered first, and only then does a data packet follow, as message
    // 3 of device 0xFF.
    toy->respond(0x02, 17, {});
    // Seven values for the seven bits asked for: three for attitude, delivered unchanged, and four
    // for the quaternion, divided by 10000, so 7071 becomes 0.7071.
    toy->respond(0xFF, 3, shorts({10, -20, 90, 10000, -5000, 0, 7071}));
    ASSERT_EQ(heard->packets.size(), 1U);
    const auto attitude = readingOf<KDRSensorDataAttitude>(heard->packets[0], "attitude");
    const auto quaternion = readingOf<KDRSensorDataQuaternion>(heard->packets[0], "quaternion");
    ASSERT_TRUE(attitude && quaternion);
    EXPECT_EQ(attitude->data(), (std::vector<double>{10, -20, 90}));
    EXPECT_EQ(quaternion->data(), (std::vector<double>{1.0, -0.5, 0, 0.7071}));
}

// Every test of the pattern has to be named here. googletest reports an error at start-up for one
// that is defined but left out, and none can be added to the suite after this point.
REGISTER_TYPED_TEST_SUITE_P(Version1ToyTest, CreatingTheToySendsNothing,
                            EachOperationSendsItsCommandUnchangedToTheDefaultTarget,
                            SupportsExactlyItsCommandsInThePlainFormOnly, ListenerPairsReachTheirCommandObjects,
                            IsItsOwnModelAndNoOther, HasTheVersion1ControlsAndNoOthers,
                            ControlsReachTheRobotThroughTheToysCommands);

// Connected through the real link core to a simulated robot of the model; the rig brings its own
// core bridge.
template <class Toy>
class Version1ToySimulatedTest : public ::testing::Test {};

TYPED_TEST_SUITE_P(Version1ToySimulatedTest);

TYPED_TEST_P(Version1ToySimulatedTest, DrivesAndStreamsThroughItsControls)
{
    using namespace std::chrono_literals;
    SimulatedToyRig<TypeParam> rig(Version1Model<TypeParam>::toyType);

    int versions = 0;
    const auto listener = KDRCoreGetVersions::makeListener([&](const auto& args, const auto& error, uint8_t) {
        EXPECT_FALSE(error);
        // The simulated robot was created from the same toyType, so its answer must carry that
        // number; args is tested first because it is dereferenced.
        EXPECT_TRUE(args && args->modelNumber == Version1Model<TypeParam>::toyType);
        ++versions;
    });
    rig.toy->addGetVersionsResponseListener(listener);
    rig.toy->getVersions();

    const auto heard = std::make_shared<ReadingsHeard>();
    // The listener is in place before streaming starts, so no packet is lost.
    rig.toy->getSensorControl()->addSensorDataListener(heard);
    ASSERT_TRUE(rig.toy->getSensorControl()->enableSensors({"attitude", "quaternion", "speed"}, nullptr));
    rig.toy->getDriveControl()->rollStartWithHeading(90, 255);
    rig.run(2s);
    // Exactly one answer for one request, counted only after run has let it arrive.
    EXPECT_EQ(versions, 1);
    EXPECT_TRUE(rig.robot->motion().isMoving());
    EXPECT_EQ(rig.robot->motion().pose().heading, 90);

    ASSERT_FALSE(heard->packets.empty());
    // The latest packet shows the state after the turn, while earlier ones may still show it under
    // way.
    const auto& last = heard->packets.back();
    const auto attitude = readingOf<KDRSensorDataAttitude>(last, "attitude");
    const auto quaternion = readingOf<KDRSensorDataQuaternion>(last, "quaternion");
    const auto speed = readingOf<KDRSensorDataSpeed>(last, "speed");
    ASSERT_TRUE(attitude && quaternion && speed);
    EXPECT_EQ(attitude->yaw, 90);
    // A turn of 90 degrees has a half angle of 45, whose sine and cosine are about 0.70711. The
    // stream carries whole numbers divided by 10000, so the value delivered is 0.7071, and the
    // small tolerance is measured from that.
    EXPECT_NEAR(quaternion->q2, -0.7071, 1e-9);
    EXPECT_NEAR(quaternion->q3, 0.7071, 1e-9);
    EXPECT_GT(speed->speed, 0);

    // Stopping keeps heading 90 and gets its own half second, so the last check sees the command
    // carried out and not merely sent.
    rig.toy->getDriveControl()->rollStopWithHeading(90);
    rig.run(500ms);
    EXPECT_FALSE(rig.robot->motion().isMoving());
}

REGISTER_TYPED_TEST_SUITE_P(Version1ToySimulatedTest, DrivesAndStreamsThroughItsControls);

}  // namespace kdr::test::v1toys
