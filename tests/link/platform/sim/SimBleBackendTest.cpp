/*
 * Runs the simulated Bluetooth LE backend against simulated robots, from scanning and connecting
 * to commands, restarts and injected faults. A typical test adds a robot to the world, links to
 * it, writes to a characteristic and advances the virtual queue, after which the recorder in
 * events holds what the backend reported. Most results arrive only when the queue moves, so the
 * length of an advance is part of what is tested. Faults are set on the robot itself and take
 * effect on the operations that follow.
 */
#include "tests/link/platform/sim/SimTestSupport.h"

#include "link/init/RadioDescriptor.h"
#include "link/platform/Bthp.h"
#include "link/platform/sim/SimGattLayout.h"
#include "link/util/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace kuldar::test {
namespace {

using Role = CharacteristicRole;

class SimBleBackendTest : public SimWorldTest {};

std::vector<std::string> scanServices() { return split(RadioDescriptor::kScanServiceList, ','); }

TEST_F(SimBleBackendTest, ScanSeesEveryRobotInRangeWithItsNameAndSignalStrength) {
    // Robots are added in type order, so robots()[0] is type 1. One of the 16 types is classic,
    // which leaves the 15 names expected below.
    for (int32_t type = 1; type <= 16; ++type) world->addRobot(type);
    world->robots()[0]->setRssi(-42);
    world->ble().startScan(scanServices());
    queue.advance(250ms);  // three advertising rounds: at 0, 100 and 200 ms

    // Counts advertisements by name, which works only because the robots' names differ.
    std::map<std::string, int> seen;
    for (const auto& ad : events.advertisements) {
        ++seen[ad.localName];
        EXPECT_EQ(ad.localName, ad.peripheralName);
    }
    EXPECT_EQ(seen.size(), 15u);  // the classic robot is not on Bluetooth LE
    for (const auto& robot : world->robots()) {
        // Looking up the classic robot in seen would insert it with a count of 0 and fail the
        // check for 3.
        if (robot->model().isClassic()) continue;
        EXPECT_EQ(seen[robot->name()], 3) << robot->name();
        EXPECT_EQ(robot->name().rfind(robot->model().prefix, 0), 0u);
    }
    EXPECT_EQ(events.advertisements.front().rssi, -42);
    EXPECT_TRUE(world->ble().knowsPeripheral(world->robots()[0]->identifier()));

    world->robots()[0]->setRssi(-80);
    world->ble().stopScan();
    const std::size_t before = events.advertisements.size();
    // Time for about ten more rounds; a scan that was still running would add to the count.
    queue.advance(1s);
    EXPECT_EQ(events.advertisements.size(), before);
}

TEST_F(SimBleBackendTest, ScanFiltersByAdvertisedServiceAndSkipsConnectedRobots) {
    auto firstGeneration = world->addRobot(1);
    auto rover = world->addRobot(15);
    auto zuno = world->addRobot(9);
    connect(*zuno);
    world->ble().startScan({"22BB746F-2BA0-7554-2D72-61646C754B27"});
    // Short enough for a single advertising round, so one matching robot gives exactly one
    // advertisement.
    queue.advance(50ms);
    ASSERT_EQ(events.advertisements.size(), 1u);
    EXPECT_EQ(events.advertisements[0].localName, firstGeneration->name());

    events.advertisements.clear();
    // An empty list filters nothing, so the rover appears as well. The third robot is still
    // missing because it is connected, not because of its services.
    world->ble().startScan({});
    queue.advance(150ms);
    // 150 ms covers the rounds at 0 and 100 ms, so names repeat; the set reduces them to who was
    // seen.
    std::set<std::string> names;
    for (const auto& ad : events.advertisements) names.insert(ad.localName);
    EXPECT_EQ(names, (std::set<std::string>{firstGeneration->name(), rover->name()}));
}

// Every characteristic of the model's radio descriptor is offered, with what the core does to it.
TEST_F(SimBleBackendTest, ConnectingDiscoversTheCharacteristicsOfTheRadioFamily) {
    // Type 7 is left out: it is the classic robot and has no LE characteristics to discover.
    for (int32_t type : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        // Empties the record for each type, so the connects and services below belong to this
        // robot alone.
        events = BleRecorder{};
        auto robot = world->addRobot(type);
        connect(*robot);
        ASSERT_EQ(events.connects, std::vector<std::string>{robot->identifier()}) << type;
        // The descriptor names characteristics by hash, so the discovered UUIDs are hashed to make
        // the two comparable. Services are flattened, as the lookup does not depend on which
        // service holds a characteristic.
        std::map<uint32_t, uint32_t> properties;  // hash -> properties
        for (const auto& [service, characteristics] : events.services)
            for (const auto& c : characteristics) properties[Bthp_characteristicHash(c.uuid.c_str())] = c.properties;

        const auto descriptor = RadioDescriptor::forToyType(type);
        // True only if the characteristic exists and offers all the requested bits; having just
        // one of two is not enough.
        auto has = [&](Role role, uint32_t bits) {
            const auto found = properties.find(descriptor->characteristicForRole(role));
            return found != properties.end() && (found->second & bits) == bits;
        };
        EXPECT_TRUE(has(Role::ApiCommand, BleCharacteristic::Write | BleCharacteristic::WriteWithoutResponse)) << type;
        EXPECT_TRUE(has(Role::ApiResponse, BleCharacteristic::Notify)) << type;
        // These roles are checked for presence only. A hash of 0 means that the radio family has
        // no characteristic for the role.
        for (int32_t role = 3; role <= 9; ++role) {
            if (descriptor->characteristicForRole(static_cast<Role>(role)) == 0) continue;
            EXPECT_TRUE(properties.count(descriptor->characteristicForRole(static_cast<Role>(role)))) << type << "/" << role;
        }
        if (descriptor->characteristicForRole(Role::DfuInfo)) {
            EXPECT_TRUE(has(Role::DfuInfo, BleCharacteristic::Read));
        }
        if (descriptor->characteristicForRole(Role::AntiDos)) {
            EXPECT_TRUE(has(Role::AntiDos, BleCharacteristic::Write));
        }
        if (descriptor->characteristicForRole(Role::DfuControl)) {
            EXPECT_TRUE(has(Role::DfuControl, BleCharacteristic::Write | BleCharacteristic::Notify));
        }
    }
}

// One ping and the processor its answer should come from. The robot echoes the data, so data
// serves as both the request and the expected answer.
struct PingCase {
    int32_t toyType;
    uint8_t deviceId, commandId;
    Bytes data;
    uint8_t target;
    uint8_t expectedSource;
};

class SimBlePing : public SimBleBackendTest, public ::testing::WithParamInterface<PingCase> {};

TEST_P(SimBlePing, PingFrameIsAnsweredInValueUpdatesOfAtMost20Bytes) {
    const PingCase& ping = GetParam();
    auto robot = world->addRobot(ping.toyType);
    makeReady(*robot);
    const auto reader = exchange(*robot, ping.deviceId, ping.commandId, ping.data, ping.target, 0x01);

    // The whole answer must form one frame, even when it came in several value updates.
    ASSERT_EQ(reader.parsed.size(), 1u);
    EXPECT_EQ(reader.parsed[0].deviceId, ping.deviceId);
    EXPECT_EQ(reader.parsed[0].commandId, ping.commandId);
    EXPECT_EQ(reader.parsed[0].sequence, 0x42);
    EXPECT_EQ(reader.parsed[0].data, ping.data);
    EXPECT_EQ(reader.parsed[0].sourceId, ping.expectedSource);
    EXPECT_TRUE(reader.failed.empty());
    for (const auto& value : events.values) EXPECT_LE(value.bytes.size(), 20u);
    // Rounds up to whole pieces: 20 bytes give (20 + 19) / 20 = 1 update and 21 give 2. The
    // equality also demands that pieces be filled before a new one starts.
    EXPECT_EQ(events.values.size(), (answerBytes(*robot).size() + 19) / 20);
}

// The test name is made from the toy type alone and names must be unique, so a type can appear
// only once in this list.
INSTANTIATE_TEST_SUITE_P(
    Generations, SimBlePing,
    ::testing::Values(PingCase{1, 0x00, 0x01, {}, 0xFF, 0xFF},                   // version 1
                      PingCase{9, 0x10, 0x00, Bytes(16, 0xD8), 0xFF, 0xFF},      // version 2, escaped, two pieces
                      PingCase{15, 0x10, 0x00, {1, 2, 3}, 0x12, 0x12},           // version 2.1, second processor
                      PingCase{13, 0x10, 0x00, {}, 0x11, 0x11}),
    [](const auto& info) { return "type" + std::to_string(info.param.toyType); });

TEST_F(SimBleBackendTest, UnlockAcceptsOnlyTheConfiguredCodeAndLockedRobotsIgnoreCommands) {
    auto robot = world->addRobot(9);
    connect(*robot);
    // Notifications go on before the unlock, so the missing answer below is due to the lock and
    // not to a silent characteristic.
    world->ble().setNotify(robot->identifier(), "", uuidOf(*robot, Role::ApiCommand), true);
    write(*robot, Role::AntiDos, Bytes(18, 0x00));
    queue.advance(50ms);
    ASSERT_EQ(events.writes.size(), 1u);
    EXPECT_FALSE(events.writes[0].success);
    EXPECT_FALSE(robot->isUnlocked());
    EXPECT_TRUE(exchange(*robot, 0x10, 0x00).parsed.empty());
    // The command never counted as received, which tells a locked robot from one whose answer was
    // merely not delivered.
    EXPECT_TRUE(robot->receivedCommands().empty());

    write(*robot, Role::AntiDos, newerFamilyCode());
    queue.advance(50ms);
    EXPECT_TRUE(events.writes.back().success);
    EXPECT_EQ(exchange(*robot, 0x10, 0x00).parsed.size(), 1u);

    world->ble().disconnect(robot->identifier());
    queue.advance(50ms);
    EXPECT_FALSE(robot->isUnlocked());  // every link starts locked
}

TEST_F(SimBleBackendTest, UnconfiguredCodeAcceptsAnyCodeOfTheModelsLength) {
    // With no codes configured only the length matters: for type 4 the 4-byte code fails and an
    // arbitrary 5-byte one passes.
    world->setUnlockCodes({});
    auto robot = world->addRobot(4);
    connect(*robot);
    write(*robot, Role::AntiDos, {1, 2, 3, 4});
    write(*robot, Role::AntiDos, {9, 9, 9, 9, 9});
    queue.advance(50ms);
    ASSERT_EQ(events.writes.size(), 2u);
    EXPECT_FALSE(events.writes[0].success);
    EXPECT_TRUE(events.writes[1].success);
}

TEST_F(SimBleBackendTest, FirstGenerationAnswersOnlyOnceWokenByItsWakeByte) {
    auto robot = world->addRobot(5);
    connect(*robot);
    write(*robot, Role::AntiDos, firstGenerationCode());
    // With the code written and notifications on, being asleep is the one thing left that can keep
    // the robot from answering.
    world->ble().setNotify(robot->identifier(), "", uuidOf(*robot, Role::ApiResponse), true);
    queue.advance(50ms);
    EXPECT_TRUE(exchange(*robot, 0x00, 0x01).parsed.empty());
    write(*robot, Role::Aux8, {0x07});
    write(*robot, Role::Aux6, {0x01});
    queue.advance(50ms);
    EXPECT_TRUE(robot->isAwake());
    EXPECT_EQ(exchange(*robot, 0x00, 0x01).parsed.size(), 1u);
}

TEST_F(SimBleBackendTest, AnswersStayUnsentUntilNotificationsAreOn) {
    auto robot = world->addRobot(16);
    connect(*robot);
    EXPECT_TRUE(exchange(*robot, 0x10, 0x00).parsed.empty());
    // The command did arrive and was handled; only its answer had no way out. Compare the locked
    // robot, which receives nothing.
    EXPECT_EQ(robot->receivedCommands().size(), 1u);
    world->ble().setNotify(robot->identifier(), "", uuidOf(*robot, Role::ApiCommand), true);
    queue.advance(50ms);
    ASSERT_EQ(events.notifySwitches.size(), 1u);
    EXPECT_TRUE(events.notifySwitches[0].success);
    EXPECT_EQ(exchange(*robot, 0x10, 0x00).parsed.size(), 1u);
}

// The DFU information value: corrupt marker at byte 3, location at byte 4.
TEST_F(SimBleBackendTest, ApplicationInformationTellsWhatTheRobotRuns) {
    // A robot with a corrupt main application also sits in its bootloader, so byte 4 is 1 in both
    // of the last cases and only byte 3 tells them apart.
    const std::vector<std::pair<SimApplication, Bytes>> cases{
        {SimApplication::Main, {0, 0, 0, 0, 2, 0, 0, 0}},
        {SimApplication::Bootloader, {0, 0, 0, 0, 1, 0, 0, 0}},
        {SimApplication::CorruptMain, {0, 0, 0, 1, 1, 0, 0, 0}},
    };
    auto robot = world->addRobot(6);
    connect(*robot);
    for (const auto& [application, expected] : cases) {
        // The application changes while the link stays up, so each read has to return the current
        // state and not one saved at connection.
        robot->setApplication(application);
        world->ble().read(robot->identifier(), "", uuidOf(*robot, Role::DfuInfo));
        queue.advance(50ms);
        ASSERT_FALSE(events.values.empty());
        EXPECT_TRUE(events.values.back().success);
        EXPECT_EQ(events.values.back().bytes, expected);
    }
    // A failed read still produces a value event, marked unsuccessful, so a caller waiting for the
    // value is not left hanging.
    world->ble().read(robot->identifier(), "", uuidOf(*robot, Role::AntiDos));
    queue.advance(50ms);
    EXPECT_FALSE(events.values.back().success);  // not readable
}

TEST_F(SimBleBackendTest, JumpToMainThroughDfuControlRestartsTheRobotIntoItsMainApplication) {
    auto robot = world->addRobot(8);
    robot->setApplication(SimApplication::Bootloader);
    connect(*robot);
    write(*robot, Role::DfuControl, {0x1E});
    // Long enough for the write to be confirmed and the link to drop, but not for the restart to
    // finish.
    queue.advance(100ms);
    EXPECT_TRUE(events.writes.back().success);
    EXPECT_EQ(events.disconnects, std::vector<std::string>{robot->identifier()});
    EXPECT_TRUE(robot->isRestarting());

    world->ble().connect(robot->identifier());  // waits for the robot to come back
    // 400 ms after the jump the robot is still away, so the only connect on record is the first
    // one. By 700 ms the waiting request has gone through without being repeated.
    queue.advance(300ms);
    EXPECT_EQ(events.connects.size(), 1u);
    queue.advance(300ms);
    EXPECT_EQ(events.connects.size(), 2u);
    EXPECT_EQ(robot->application(), SimApplication::Main);
}

TEST_F(SimBleBackendTest, StayInBootloaderMakesTheJumpRestartIntoTheBootloader) {
    auto robot = world->addRobot(8);
    robot->setApplication(SimApplication::Bootloader);
    robot->faults().stayInBootloader = true;
    connect(*robot);
    write(*robot, Role::DfuControl, {0x1E});
    // The restart is over well within a second, so finding the bootloader here means the robot
    // came back into it, not that it is still on its way.
    queue.advance(1s);
    EXPECT_FALSE(robot->isRestarting());
    EXPECT_EQ(robot->application(), SimApplication::Bootloader);
}

TEST_F(SimBleBackendTest, RefusedConnectionFails) {
    auto robot = world->addRobot(9);
    robot->faults().refuseConnection = true;
    world->ble().connect(robot->identifier());
    // An identifier that belongs to no robot is reported as a connect failure too, just like the
    // refusal above, which makes two.
    world->ble().connect("00000000-0000-0000-0000-000000000000");
    queue.advance(100ms);
    EXPECT_TRUE(events.connects.empty());
    EXPECT_EQ(events.connectFailures.size(), 2u);
    EXPECT_FALSE(robot->isLinked());
}

TEST_F(SimBleBackendTest, DroppedLinkIsReportedAndEndsTheAnswers) {
    auto robot = world->addRobot(9);
    makeReady(*robot);
    // Encodes and writes by hand because exchange would let 200 ms pass, and the answer would
    // arrive before the link could be dropped.
    AnswerReader reader(2);
    writeApi(*robot, reader.encode(0x10, 0x00, 1));
    queue.advance(12ms);  // the robot has the command, its answer is on its way
    robot->dropLink();
    // Counted after the drop, so any later value would have to be the answer that was still on its
    // way.
    const std::size_t valuesBefore = events.values.size();
    queue.advance(100ms);
    EXPECT_EQ(events.disconnects, std::vector<std::string>{robot->identifier()});
    EXPECT_EQ(events.values.size(), valuesBefore);
    EXPECT_FALSE(robot->isLinked());
    // A lost link makes the robot visible to scans again, so it can be found and reconnected.
    EXPECT_TRUE(robot->isAdvertising());
}

TEST_F(SimBleBackendTest, RefusedWriteFailsAtOnceAndFailingWriteFailsLater) {
    auto robot = world->addRobot(9);
    makeReady(*robot);
    const std::size_t before = events.writes.size();

    robot->faults().writeFault = SimWriteFault::RefuseAtOnce;
    write(*robot, Role::ApiCommand, {0x8D});
    // No advance comes before this check. Callers must therefore be ready for the completion to
    // arrive before their write call has returned.
    ASSERT_EQ(events.writes.size(), before + 1);  // inside the write call itself
    EXPECT_FALSE(events.writes.back().success);

    robot->faults().writeFault = SimWriteFault::FailLater;
    write(*robot, Role::ApiCommand, {0x8D});
    // Still the old count: this failure is reported only once the queue runs.
    EXPECT_EQ(events.writes.size(), before + 1);
    queue.advance(50ms);
    ASSERT_EQ(events.writes.size(), before + 2);
    EXPECT_FALSE(events.writes.back().success);
    EXPECT_TRUE(robot->receivedCommands().empty());

    // Clearing the fault is enough; the link survived both failures and needs no new connection.
    robot->faults().writeFault = SimWriteFault::None;
    EXPECT_EQ(exchange(*robot, 0x10, 0x00).parsed.size(), 1u);
}

TEST_F(SimBleBackendTest, AnswerFaultsCorruptDropAndDelay) {
    auto robot = world->addRobot(9);
    makeReady(*robot);

    // A count of answers to spoil, not a switch: the first answer takes it from 1 to 0 and the
    // next one is intact.
    robot->faults().corruptAnswers = 1;
    auto corrupted = exchange(*robot, 0x10, 0x00, {1, 2, 3});
    EXPECT_TRUE(corrupted.parsed.empty());
    EXPECT_EQ(robot->faults().corruptAnswers, 0);
    EXPECT_EQ(exchange(*robot, 0x10, 0x00).parsed.size(), 1u);

    // Counts down in the same way, so only the next answer is lost.
    robot->faults().dropAnswers = 1;
    EXPECT_TRUE(exchange(*robot, 0x10, 0x00).parsed.empty());
    EXPECT_EQ(exchange(*robot, 0x10, 0x00).parsed.size(), 1u);

    robot->faults().answerDelay = 500ms;
    EXPECT_TRUE(exchange(*robot, 0x10, 0x00).parsed.empty());  // exchange waits 200 ms
    // 200 ms inside exchange plus these 400 ms pass the 500 ms delay.
    queue.advance(400ms);
    AnswerReader late(2);
    late.feed(answerBytes(*robot));
    // Five commands were sent; without the corrupted and the dropped answer, the second, fourth
    // and delayed fifth remain. The reader also has to find its way past the corrupted frame.
    EXPECT_EQ(late.parsed.size(), 3u);  // every answer but the corrupted and the dropped one
}

TEST_F(SimBleBackendTest, AdapterPowerOffDropsLinksAndStopsTheScan) {
    auto robot = world->addRobot(9);
    connect(*robot);
    world->ble().startScan({});
    world->setAdapterPowered(false);
    queue.advance(100ms);
    EXPECT_EQ(world->ble().powerState(), BlePowerState::PoweredOff);
    EXPECT_EQ(events.powers, std::vector<BlePowerState>{BlePowerState::PoweredOff});
    EXPECT_EQ(events.disconnects, std::vector<std::string>{robot->identifier()});
    EXPECT_FALSE(world->ble().isScanning());
    // With the adapter off a connect fails instead of waiting, unlike one to a robot that is
    // restarting.
    world->ble().connect(robot->identifier());
    queue.advance(100ms);
    EXPECT_EQ(events.connectFailures.size(), 1u);

    world->setAdapterPowered(true);
    queue.advance(10ms);
    EXPECT_EQ(events.powers.back(), BlePowerState::PoweredOn);
    world->ble().connect(robot->identifier());
    queue.advance(100ms);
    // The first connection and this one. The attempt made while the power was off was not kept and
    // carried out later.
    EXPECT_EQ(events.connects.size(), 2u);
}

TEST_F(SimBleBackendTest, RemovingAConnectedRobotDropsItsLink) {
    auto robot = world->addRobot(2);
    connect(*robot);
    world->removeRobot(*robot);
    queue.advance(100ms);
    EXPECT_EQ(events.disconnects.size(), 1u);
    // The test's own pointer keeps the robot alive after the world has let go of it, so its state
    // can still be read.
    EXPECT_FALSE(robot->isLinked());
    EXPECT_FALSE(world->ble().knowsPeripheral(robot->identifier()));
}

}  // namespace
}  // namespace kuldar::test
