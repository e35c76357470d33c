/*
 * Tests the classic Bluetooth manager and its peripherals, partly over a simulated robot and
 * partly with platform reports handed in directly. ManagerEvents turns the manager's four events
 * into text lines in one list, so a test can compare their order. Pumping lets the simulated
 * platform answer, while reportState and classicReport deliver a report at once, matched to a
 * peripheral by its handle. A peripheral goes from disconnected through connecting to connected,
 * and a failed attempt leads back to disconnected, from where it can be asked again.
 */
#include "firmware/platform/ClassicBTManager.h"
#include "tests/firmware/support/ClassicEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using State = ClassicPeripheral::State;

// The manager's events as text: "discovered <name>", "connected ...", "disconnected ...",
// "failed ...".
class ManagerEvents {
public:
    explicit ManagerEvents(ClassicBTManager& manager)
    {
        record(manager.PeripheralDiscovered, "discovered ");
        record(manager.PeripheralConnected, "connected ");
        record(manager.PeripheralDisconnected, "disconnected ");
        record(manager.PeripheralFailedToConnect, "failed ");
    }

    Strings lines;

private:
    // The prefix is captured by value because the subscription goes on after this call returns.
    // The captured `this` ties the subscription to this very object, so a copy would not receive
    // the lines.
    void record(Event<ClassicBTManager, ClassicBTManager::PeripheralEventArgs>& event, std::string what)
    {
        // The manager outlives this recorder in every test.
        (void)event.subscribe([this, what](ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args) {
            lines.push_back(what + args.peripheral->name());
        });
    }
};

class ClassicBTManagerTest : public ClassicEngineFixture {
protected:
    // Both initialisers rely on the base fixture being built first: the recorder below
    // dereferences its manager.
    std::shared_ptr<kuldar::SimRobot> robot = addClassicRobot();
    ManagerEvents events{*manager};
};

TEST_F(ClassicBTManagerTest, DiscoveryTurnsAccessoriesIntoPeripherals)
{
    // Stopping without a scan is refused, and so is starting a second one on top of the first.
    EXPECT_EQ(manager->stopScanning(), status::scanStateRefused);
    EXPECT_EQ(manager->startScanning(), status::ok);
    EXPECT_EQ(manager->startScanning(), status::scanStateRefused);
    pump(100ms);

    EXPECT_EQ(events.lines, Strings{"discovered " + robot->name()});
    const auto peripheral = manager->findPeripheralByAddress(robot->identifier());
    ASSERT_NE(peripheral, nullptr);
    EXPECT_EQ(peripheral->name(), robot->name());
    EXPECT_EQ(peripheral->discoveryString(), discoveryStringOf(*robot));
    EXPECT_EQ(peripheral->state(), State::disconnected);
    EXPECT_EQ(manager->findPeripheralByAddress("5e:1a:00:00:01:00"), nullptr);  // exact text
    EXPECT_TRUE(loggedInfo("Starting scanning!"));

    EXPECT_EQ(manager->stopScanning(), status::ok);
    // Were the scan still running, this new robot would add a second line.
    addClassicRobot();
    pump(100ms);
    EXPECT_EQ(events.lines.size(), 1U);
}

TEST_F(ClassicBTManagerTest, OneNameIsOneAccessoryWhateverItsLaterStrings)
{
    // The name decides whether an accessory is known. The second string brings another address
    // under the same name, so it raises the event but adds nothing, and the first address and
    // string stay.
    manager->handleDiscoveryStringReceived("Kuldar-X/B/5E:1A:00:00:AA:00;");
    manager->handleDiscoveryStringReceived("Kuldar-X/B/5E:1A:00:00:BB:00;");

    ASSERT_EQ(manager->getPeripherals().size(), 1U);
    EXPECT_EQ(manager->getPeripherals()[0]->address(), "5E:1A:00:00:AA:00");
    EXPECT_EQ(manager->getPeripherals()[0]->discoveryString(), "Kuldar-X/B/5E:1A:00:00:AA:00;");
    EXPECT_EQ(events.lines, (Strings{"discovered Kuldar-X", "discovered Kuldar-X"}));
    EXPECT_TRUE(loggedInfo("handleDiscoveryStringReceived(Kuldar-X/B/5E:1A:00:00:AA:00;)"));
}

TEST_F(ClassicBTManagerTest, ConnectsAndHearsTheLinkDrop)
{
    const auto peripheral = found(*robot);
    manager->connectPeripheral(peripheral);
    EXPECT_EQ(peripheral->state(), State::connecting);
    EXPECT_TRUE(loggedInfo("connectPeripheral: " + robot->name()));
    pump(100ms);
    EXPECT_EQ(peripheral->state(), State::connected);
    EXPECT_TRUE(robot->isLinked());

    // Already connected, so the request is skipped and no second "connected" line follows.
    manager->connectPeripheral(peripheral);
    EXPECT_TRUE(loggedInfo("Skip connect request: " + robot->name()));

    robot->dropLink();
    pump(100ms);
    EXPECT_EQ(peripheral->state(), State::disconnected);
    EXPECT_EQ(events.lines, (Strings{"discovered " + robot->name(), "connected " + robot->name(),
                                     "disconnected " + robot->name()}));
}

// Pruning drops what is disconnected only: a connection still under way has its outcome to come.
TEST_F(ClassicBTManagerTest, StartingADiscoveryKeepsAConnectingAccessory)
{
    const auto other = addClassicRobot();
    robot->faults().refuseConnection = true;  // the session never opens
    // The attempt has to stay unsettled: once reported as failed, the accessory would be
    // disconnected and pruned like the idle one.
    holdAttempts();
    const auto connecting = found(*robot);
    manager->connectPeripheral(connecting);
    const auto idle = found(*other);
    pump(100ms);
    ASSERT_EQ(connecting->state(), State::connecting);

    manager->startScanning();
    // Looked at before a pump, so the list shows the pruning alone, before the scan can find the
    // idle accessory again.
    EXPECT_EQ(manager->getPeripherals(), std::vector<std::shared_ptr<ClassicPeripheral>>{connecting});
    pump(100ms);
    EXPECT_EQ(manager->getPeripherals().size(), 2U);  // the idle one found again, as a new object
    // `idle` still holds the old object, so the new one cannot have been given the same memory
    // address and the comparison is meaningful.
    EXPECT_NE(manager->findPeripheralByAddress(other->identifier()), idle);
}

TEST_F(ClassicBTManagerTest, AFailedConnectionLeavesTheAccessoryDisconnected)
{
    robot->faults().refuseConnection = true;
    const auto peripheral = found(*robot);
    manager->connectPeripheral(peripheral);
    pump(100ms);
    // The failure is handed in for the peripheral's own handle, which exists because
    // connectPeripheral was called before.
    reportState(peripheral->handle(), 3);
    EXPECT_EQ(peripheral->state(), State::disconnected);
    EXPECT_EQ(events.lines.back(), "failed " + robot->name());

    // It can be asked again.
    robot->faults().refuseConnection = false;
    manager->connectPeripheral(peripheral);
    pump(100ms);
    EXPECT_EQ(peripheral->state(), State::connected);
}

// The platform refuses at once when the accessory left the system since its discovery. Left
// connecting, the accessory would never be asked again.
TEST_F(ClassicBTManagerTest, ARequestThePlatformRefusesIsAFailedConnection)
{
    const auto peripheral = found(*robot);
    world->classic().setPowered(false);
    pump(100ms);
    manager->connectPeripheral(peripheral);
    // Checked without a pump: the refusal is the return value of the request itself, so the state,
    // the event and the error line must be settled inside the call.
    EXPECT_EQ(peripheral->state(), State::disconnected);
    EXPECT_EQ(events.lines.back(), "failed " + robot->name());
    EXPECT_TRUE(loggedError("FWU classic connect of " + robot->name() + " refused: -4"));

    world->classic().setPowered(true);
    pump(100ms);
    manager->connectPeripheral(peripheral);
    pump(100ms);
    EXPECT_EQ(peripheral->state(), State::connected);
}

TEST_F(ClassicBTManagerTest, ReportsForUntrackedHandlesAreLoggedAndGoNoFurther)
{
    const auto peripheral = found(*robot);
    void* stranger = reinterpret_cast<void*>(uintptr_t{0x77});
    reportState(stranger, 1);
    reportState(stranger, 2);
    reportState(stranger, 3);
    reportState(nullptr, 1);  // the never-connected accessory has no handle either

    // A connection nobody asked for is logged as an error, the other two reports as information.
    EXPECT_TRUE(loggedError("Received a connected for an untracked peripheral"));
    EXPECT_TRUE(loggedInfo("Received disconnected for an untracked peripheral, going to ignore that."));
    EXPECT_TRUE(loggedInfo("Received failed to connect for untracked peripheral"));
    // The handle is logged as a decimal number: 0x77 is 7 * 16 + 7 = 119.
    EXPECT_TRUE(loggedInfo("handlePeripheralStateChanged(119, to: 1)"));
    EXPECT_EQ(events.lines, Strings{"discovered " + robot->name()});
    EXPECT_EQ(peripheral->state(), State::disconnected);
    EXPECT_EQ(manager->getPeripherals().size(), 1U);
}

TEST_F(ClassicBTManagerTest, BluetoothOffIsKeptForGood)
{
    EXPECT_FALSE(manager->isBluetoothUnavailable());
    classicReport(Btp_OpPoweredOff, nullptr);
    classicReport(Btp_OpPoweredOn, nullptr);
    // The power-on report does not take back the power-off before it.
    EXPECT_TRUE(manager->isBluetoothUnavailable());
}

TEST_F(ClassicBTManagerTest, GoingAwayClosesTheSessionsItOpened)
{
    const auto peripheral = connectedClassic(*robot);
    // The test still holds `peripheral`, so the session has to be closed by the manager's going
    // and not by the release of the last peripheral.
    manager.reset();
    pump(100ms);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_TRUE(classicCoreReports().empty());
}

// ---- Its peripherals ----

TEST_F(ClassicBTManagerTest, APeripheralHearsOnlyItsOwnSession)
{
    const auto other = addClassicRobot();
    const auto mine = connectedClassic(*robot);
    const auto theirs = connectedClassic(*other);
    Strings heard;
    // The callback writes to `heard`, which goes out of scope before `mine` does; the token is
    // kept so that the subscription can be ended first.
    const auto token = mine->ReceivedData.subscribe(
        [&](ClassicPeripheral&, const ClassicPeripheral::ReceivedDataEventArgs& args) { heard.push_back(bytesToHex(args.data)); });

    const uint8_t bytes[] = {0x01, 0x02};
    Btp_CallbackArgs args{};
    args.bytes = bytes;
    args.length = 2;
    // The same bytes come three times: for the other session, without a handle, and for this
    // session. The peripheral compares the handle with its own, so one line results.
    classicReport(Btp_OpBytesReceived, theirs->handle(), args);
    classicReport(Btp_OpBytesReceived, nullptr, args);
    EXPECT_TRUE(heard.empty());
    classicReport(Btp_OpBytesReceived, mine->handle(), args);
    EXPECT_EQ(heard, Strings{"01-02"});

    // A version 1 ping over the session, answered by the robot itself.
    mine->write({0xFF, 0xFF, 0x00, 0x01, 0x07, 0x01, 0xF6});
    pump(100ms);
    // The last byte of each packet is the inverted sum of the bytes after the two FF: 00+01+07+01
    // = 09 gives F6 in the ping, and 00+07+01 = 08 gives F7 in the answer. The 07 that was sent
    // comes back, which ties the answer to this ping.
    EXPECT_EQ(heard.back(), "FF-FF-00-07-01-F7");
    mine->ReceivedData.unsubscribe(token);
}

}  // namespace
}  // namespace firmware_updater::test
