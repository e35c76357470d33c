/*
 * Tests the BLE central manager against simulated robots: discovery strings, scanning, connecting
 * and the platform's connection reports. The fixture turns three manager events into lines of
 * `events`, in the order they are raised, while names() reads the manager's current list, so a
 * test can tell a raised event from a changed list. Simulated robots act when time is pumped; some
 * tests instead hand a discovery string or a platform report straight in, which takes effect
 * within the call.
 */
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/GattIdentifiers.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// Records from construction on, so the lines a test compares include the discovery that its own
// setup causes.
class CentralManagerTest : public BleEngineFixture {
protected:
    CentralManagerTest()
    {
        central->PeripheralDiscovered.subscribe(this, &CentralManagerTest::onDiscovered);
        central->PeripheralConnected.subscribe(this, &CentralManagerTest::onConnected);
        central->PeripheralDisconnected.subscribe(this, &CentralManagerTest::onDisconnected);
    }

    void onDiscovered(CentralManager&, const CentralManager::PeripheralEventArgs& args)
    {
        events.push_back("discovered " + args.peripheral->getName());
    }
    void onConnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
    {
        events.push_back("connected " + args.peripheral->getName());
    }
    void onDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
    {
        events.push_back("disconnected " + args.peripheral->getName());
    }

    // Keeps the manager's order, which the tests compare along with the names.
    Strings names() const
    {
        Strings all;
        for (const auto& peripheral : central->getPeripherals()) {
            all.push_back(peripheral->getName());
        }
        return all;
    }

    Strings events;
};

TEST_F(CentralManagerTest, OneNameIsOnePeripheralWhoseSignalFollowsTheLastReport)
{
    // A discovery string reads name/L-signal/identifier, so this one gives ZU-7, -60 and the
    // identifier ending in 1. The third string below has the same name with another identifier.
    central->handleDiscoveryStringReceived("ZU-7/L-60/0A1B2C3D-0000-4000-8000-000000000001");
    central->handleDiscoveryStringReceived("ZU-7/L-52/0A1B2C3D-0000-4000-8000-000000000001");
    central->handleDiscoveryStringReceived("ZU-7/L-41/0A1B2C3D-0000-4000-8000-000000000002");

    // Each string raises the event, known name or not; it is the list that holds a name once.
    EXPECT_EQ(events, (Strings{"discovered ZU-7", "discovered ZU-7", "discovered ZU-7"}));
    ASSERT_EQ(names(), Strings{"ZU-7"});
    const auto peripheral = central->findPeripheralByName("ZU-7");
    EXPECT_EQ(peripheral->getRssi(), -41);
    // A second advertiser of the name changes the signal strength only.
    EXPECT_EQ(peripheral->getId(), "0A1B2C3D-0000-4000-8000-000000000001");
    EXPECT_EQ(peripheral->getDiscoveryString(), "ZU-7/L-60/0A1B2C3D-0000-4000-8000-000000000001");
    EXPECT_EQ(central->findPeripheralByName("zu-7"), nullptr);
}

TEST_F(CentralManagerTest, ScanningReportsEveryAdvertisementOfARobot)
{
    const auto robot = addRobot();
    ASSERT_EQ(central->startScanning({gatt::apiService, gatt::dfuService}), 0);
    robot->setRssi(-70);
    pump(250ms);  // one advertisement every 100 ms
    robot->setRssi(-45);
    pump(100ms);

    // At one advertisement per 100 ms, the first 250 ms bring at least two and the next 100 ms
    // another, hence at least three. The exact count depends on when the first one falls.
    EXPECT_GE(events.size(), 3U);
    EXPECT_EQ(events.front(), "discovered " + robot->name());
    EXPECT_EQ(names(), Strings{robot->name()});
    EXPECT_EQ(central->findPeripheralByName(robot->name())->getRssi(), -45);
    EXPECT_EQ(central->stopScanning(), 0);
}

TEST_F(CentralManagerTest, ScanStateRefusals)
{
    addRobot();
    EXPECT_EQ(central->stopScanning(), -600);
    EXPECT_EQ(central->startScanning({gatt::apiService}), 0);
    EXPECT_EQ(central->startScanning({gatt::apiService}), -600);
    EXPECT_EQ(central->stopScanning(), 0);
    EXPECT_EQ(central->stopScanning(), -600);
    // Lets whatever was already under way arrive before the events are cleared, so that a line in
    // the next 500 ms could come only from a scan still running.
    pump(100ms);
    events.clear();
    pump(500ms);
    EXPECT_TRUE(events.empty());
}

TEST_F(CentralManagerTest, ScanStartKeepsOnlyConnectedPeripherals)
{
    const auto linked = addRobot();
    const auto connecting = addRobot();
    const auto seen = addRobot();
    connected(*linked);
    central->handleDiscoveryStringReceived(discoveryStringOf(*connecting));
    // Without a pump the platform's answer has not arrived, so this peripheral stays connecting.
    central->connectPeripheral(central->findPeripheralByName(connecting->name()));
    central->handleDiscoveryStringReceived(discoveryStringOf(*seen));
    ASSERT_EQ(names(), (Strings{linked->name(), connecting->name(), seen->name()}));

    // A service no robot offers keeps the dropped peripherals from being found again, so the list
    // shows what the start itself kept. A connecting peripheral is dropped just like a
    // disconnected one.
    ASSERT_EQ(central->startScanning({"NO-SUCH-SERVICE"}), 0);
    EXPECT_EQ(names(), Strings{linked->name()});
    central->stopScanning();
}

TEST_F(CentralManagerTest, AKnownDiscoveryStringIsHandledAtOnceWithoutScanning)
{
    const auto robot = addRobot();
    EXPECT_EQ(central->setPeripheralWithServices({gatt::apiService}, discoveryStringOf(*robot)), 0);
    // The event is there before a pump has run, so the string was handled inside the call.
    EXPECT_EQ(events, Strings{"discovered " + robot->name()});
    EXPECT_TRUE(loggedInfo("CentralManager | setPeripheralWithServices"));
    pump(300ms);
    EXPECT_FALSE(world->ble().isScanning());
    EXPECT_EQ(events.size(), 1U);
    // The refusal confirms that the call above started no scan.
    EXPECT_EQ(central->stopScanning(), -600);

    // Without one it scans.
    EXPECT_EQ(central->setPeripheralWithServices({gatt::apiService}, ""), 0);
    pump(300ms);
    EXPECT_TRUE(world->ble().isScanning());
    EXPECT_GT(events.size(), 1U);
    EXPECT_EQ(central->stopScanning(), 0);
}

TEST_F(CentralManagerTest, ConnectionsFollowThePlatformsReports)
{
    const auto robot = addRobot();
    const auto peripheral = known(*robot);
    central->connectPeripheral(peripheral);
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connecting);
    // The handle is there as soon as the request is made, before the platform reports on it, so
    // that such a report can be matched to this peripheral.
    EXPECT_NE(peripheral->getHandle(), nullptr);
    EXPECT_TRUE(loggedInfo("connectPeripheral: " + robot->name()));
    pump(1s);
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connected);

    // The robot cuts the link from its side; the peripheral's state follows once the platform's
    // report has been pumped through.
    robot->dropLink();
    pump(1s);
    EXPECT_EQ(peripheral->getState(), Peripheral::State::disconnected);
    EXPECT_EQ(events, (Strings{"discovered " + robot->name(), "connected " + robot->name(),
                               "disconnected " + robot->name()}));

    // The same object connects again, with a new handle.
    const PeripheralHandle first = peripheral->getHandle();
    central->connectPeripheral(peripheral);
    pump(1s);
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connected);
    EXPECT_NE(peripheral->getHandle(), first);
}

TEST_F(CentralManagerTest, AFailedConnectionLeavesThePeripheralConnecting)
{
    const auto robot = addRobot();
    robot->faults().refuseConnection = true;
    const auto peripheral = known(*robot);
    central->connectPeripheral(peripheral);
    pump(1s);
    // No event is raised and the state does not fall back. Since only a disconnected peripheral is
    // asked to connect, another connectPeripheral would be skipped in this state.
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connecting);
    EXPECT_EQ(events, Strings{"discovered " + robot->name()});
}

TEST_F(CentralManagerTest, OnlyADisconnectedPeripheralIsAskedToConnect)
{
    const auto robot = addRobot();
    const auto peripheral = known(*robot);
    central->connectPeripheral(peripheral);
    const PeripheralHandle handle = peripheral->getHandle();

    // The first request has logged its own line; clearing limits the checks below to the second
    // request.
    log.clear();
    central->connectPeripheral(peripheral);  // connecting
    EXPECT_TRUE(loggedInfo("Skip connect request: " + robot->name()));
    EXPECT_EQ(peripheral->getHandle(), handle);
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connecting);

    pump(1s);
    log.clear();
    central->connectPeripheral(peripheral);  // connected
    EXPECT_TRUE(loggedInfo("Skip connect request: " + robot->name()));
    EXPECT_FALSE(loggedInfo("connectPeripheral: " + robot->name()));
    // A new connection brings a new handle, so an unchanged one shows that the platform was not
    // asked again.
    EXPECT_EQ(peripheral->getHandle(), handle);
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connected);
}

TEST_F(CentralManagerTest, ReportsForHandlesItNeverHandedOutChangeNothing)
{
    const auto robot = addRobot();
    const auto peripheral = known(*robot);  // no handle yet
    void* const stranger = reinterpret_cast<void*>(uintptr_t{0x77});
    // Null is tried as well because the known peripheral has no handle either: comparing the two
    // without a null check would match them and change its state.
    for (void* handle : {stranger, static_cast<void*>(nullptr)}) {
        Bthp_CallbackArgs args{};
        args.status = 1;
        report(Bthp_OpPeripheralStatus, handle, args);
        args.status = 2;
        report(Bthp_OpPeripheralStatus, handle, args);
    }
    EXPECT_EQ(events, Strings{"discovered " + robot->name()});
    EXPECT_EQ(peripheral->getState(), Peripheral::State::disconnected);
    EXPECT_TRUE(loggedInfo("Received disconnected for an untracked peripheral, going to ignore that."));
}

TEST_F(CentralManagerTest, BluetoothUnavailableStaysSet)
{
    EXPECT_FALSE(central->isBluetoothUnavailable());
    world->setAdapterPowered(false);
    pump(100ms);
    EXPECT_TRUE(central->isBluetoothUnavailable());
    world->setAdapterPowered(true);
    pump(100ms);
    // The flag is latched: power coming back does not clear it.
    EXPECT_TRUE(central->isBluetoothUnavailable());
}

TEST_F(CentralManagerTest, GoingDisconnectsItsPeripheralsAtOnce)
{
    const auto robot = addRobot();
    const auto other = addRobot();
    connected(*robot);
    // Known but never connected, so the teardown also meets a peripheral that has no link to
    // close.
    central->handleDiscoveryStringReceived(discoveryStringOf(*other));
    central.reset();
    // Moves the simulated clock without processing the shared message queue. A disconnect deferred
    // to that queue would still be pending here and the robot still linked.
    queue.advance(100ms);  // no message-pump pass
    EXPECT_FALSE(robot->isLinked());
}

}  // namespace
}  // namespace firmware_updater::test
