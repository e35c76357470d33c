/*
 * Tests a connected BLE peripheral: its table of characteristics, the requests it sends and the
 * platform reports it takes in. The fixture connects a simulated robot through the central manager
 * and keeps the peripheral's four events as lines of `events`. Requests are answered by the
 * simulated robot once time is pumped, while report and reportForCharacteristic hand a platform
 * report straight in. A report counts when it carries the peripheral's own handle and, unless it
 * announces a new characteristic, names one the table holds.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/platform/Peripheral.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// A newer-family robot connected through the engine's own central manager, with a record of
// its peripheral's events.
class PeripheralTest : public BleEngineFixture {
protected:
    PeripheralTest() : robot(addRobot()), peripheral(connected(*robot))
    {
        peripheral->DiscoveredCharacteristic.subscribe(this, &PeripheralTest::onDiscovered);
        peripheral->DidWriteCharacteristic.subscribe(this, &PeripheralTest::onWrote);
        peripheral->DidUpdateCharacteristic.subscribe(this, &PeripheralTest::onUpdated);
        peripheral->DidChangeCharacteristicOptions.subscribe(this, &PeripheralTest::onOptions);
        // Drops what connecting has logged, so a test sees its own lines. `events` is still empty,
        // as the subscriptions came after the characteristics had been discovered.
        log.clear();
    }
    // The central manager in the base class is destroyed after this class's members and may still
    // reach the peripheral, so the handlers are taken off while this object is whole.
    ~PeripheralTest() override
    {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &PeripheralTest::onDiscovered);
        peripheral->DidWriteCharacteristic.unsubscribe(this, &PeripheralTest::onWrote);
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &PeripheralTest::onUpdated);
        peripheral->DidChangeCharacteristicOptions.unsubscribe(this, &PeripheralTest::onOptions);
    }

    void onDiscovered(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args)
    {
        events.push_back("discovered " + args.characteristic->uuid());
        // Borrowed from the peripheral's table; it stays good until the same characteristic is
        // discovered again.
        lastDiscovered = args.characteristic;
    }
    void onWrote(Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args)
    {
        events.push_back("wrote " + args.characteristic->uuid() + (args.success ? " ok" : " failed"));
    }
    void onUpdated(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args)
    {
        // The value is read from the characteristic itself, which holds the new bytes by the time
        // the event is raised.
        events.push_back("updated " + args.characteristic->uuid() + " " + bytesToHex(args.characteristic->value()));
    }
    void onOptions(Peripheral&, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args)
    {
        events.push_back("options " + args.characteristic->uuid());
    }

    // Throws when the characteristic is missing, which fails the test with its name where a null
    // pointer would crash it. The reference lasts until a rediscovery replaces the object.
    Characteristic& characteristic(const char* uuid)
    {
        Characteristic* found = peripheral->findCharacteristic(uuid);
        if (found == nullptr) {
            throw std::runtime_error(std::string("no characteristic ") + uuid);
        }
        return *found;
    }

    // Declared before the peripheral, whose initialiser uses the robot: members are built in this
    // order.
    std::shared_ptr<kuldar::SimRobot> robot;
    std::shared_ptr<Peripheral> peripheral;
    Strings events;
    Characteristic* lastDiscovered = nullptr;
};

TEST_F(PeripheralTest, CharacteristicsAreFiledByHashInAscendingOrder)
{
    const std::vector<Characteristic*> all = peripheral->getCharacteristics();
    ASSERT_EQ(all.size(), 6U);  // the API service's two, the DFU service's four
    for (std::size_t i = 1; i < all.size(); ++i) {
        // Strictly less, so two entries with the same hash would fail too.
        EXPECT_LT(Bthp_characteristicHash(all[i - 1]->uuid().c_str()), Bthp_characteristicHash(all[i]->uuid().c_str()));
    }
    // Written out because gatt::apiService is in lower case and would not compare equal to the
    // text the platform reported.
    EXPECT_EQ(characteristic(gatt::apiCharacteristic).serviceUuid(), "00010001-574F-4F20-4B75-6C6461722121");
}

TEST_F(PeripheralTest, FindingIsCaseSensitive)
{
    EXPECT_NE(peripheral->findCharacteristic(gatt::apiCharacteristic), nullptr);
    // This spelling has the same hash as the one above, so a lookup by hash alone would find it;
    // the text has to be compared as well.
    EXPECT_EQ(peripheral->findCharacteristic("00010002-574f-4f20-4b75-6c6461722121"), nullptr);
    EXPECT_EQ(peripheral->findCharacteristic(gatt::v1ApiCommand), nullptr);  // this robot has none
}

TEST_F(PeripheralTest, RediscoveryReplacesTheCharacteristic)
{
    // Kept for its address alone: the report replaces the object, so it must not be read through
    // afterwards.
    Characteristic* before = &characteristic(gatt::apiCharacteristic);
    Bthp_CallbackArgs args{};
    args.serviceUuid = "00010001-574F-4F20-4B75-6C6461722121";
    args.characteristicUuid = gatt::apiCharacteristic;
    report(Bthp_OpCharacteristicDiscovered, peripheral->getHandle(), args);

    EXPECT_EQ(events, Strings{std::string("discovered ") + gatt::apiCharacteristic});
    EXPECT_EQ(peripheral->getCharacteristics().size(), 6U);
    EXPECT_NE(lastDiscovered, before);
    EXPECT_EQ(peripheral->findCharacteristic(gatt::apiCharacteristic), lastDiscovered);
    EXPECT_TRUE(loggedInfo(std::string("Discovered characteristic: ") + gatt::apiCharacteristic));
}

// Another peripheral's reports, reports without a handle and hashes the table does not hold
// change nothing and raise nothing.
TEST_F(PeripheralTest, ReportsThatAreNotItsOwnChangeNothing)
{
    void* const stranger = reinterpret_cast<void*>(uintptr_t{0x77});
    const Bytes bytes{0x01, 0x02};
    Characteristic& api = characteristic(gatt::apiCharacteristic);
    for (void* handle : {stranger, static_cast<void*>(nullptr)}) {
        Bthp_CallbackArgs args{};
        // A characteristic this robot lacks, so a report taken by mistake would raise the count
        // from 6 to 7.
        args.serviceUuid = gatt::v1Service;
        args.characteristicUuid = gatt::v1ApiCommand;
        report(Bthp_OpCharacteristicDiscovered, handle, args);
        for (int code : {Bthp_OpWriteDone, Bthp_OpValue, Bthp_OpNotifyDone}) {
            reportForCharacteristic(code, handle, gatt::apiCharacteristic, bytes);
        }
    }
    // Here the handle is the peripheral's own and the characteristic is what it does not hold.
    for (int code : {Bthp_OpWriteDone, Bthp_OpWriteFailed, Bthp_OpValue, Bthp_OpNotifyDone}) {
        reportForCharacteristic(code, peripheral->getHandle(), gatt::v1ApiCommand, bytes);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(peripheral->getCharacteristics().size(), 6U);
    EXPECT_TRUE(api.value().empty());
}

TEST_F(PeripheralTest, WriteWithResponseCarriesThePlatformsVerdict)
{
    Characteristic& api = characteristic(gatt::apiCharacteristic);
    // The bytes to send are stored in the characteristic first; writeCharacteristic takes them
    // from there.
    api.setValue({0x8D, 0x0A, 0xD8});
    peripheral->writeCharacteristic(api, true);
    pump(200ms);
    EXPECT_TRUE(loggedInfo(std::string("Characteristic: ") + gatt::apiCharacteristic + " writing: 8D-0A-D8"));

    // A write the platform refuses still ends in the "wrote" event, with success false, so a
    // caller waiting for the answer hears of it.
    robot->faults().writeFault = kuldar::SimWriteFault::RefuseAtOnce;
    peripheral->writeCharacteristic(api, true);
    pump(200ms);
    EXPECT_EQ(events, (Strings{std::string("wrote ") + gatt::apiCharacteristic + " ok",
                               std::string("wrote ") + gatt::apiCharacteristic + " failed"}));
}

TEST_F(PeripheralTest, AccessCodesAreLoggedByLengthOnly)
{
    Characteristic& unlock = characteristic(gatt::unlock);
    // Equal bytes make a logged code easy to find: two neighbours in hex would read 6B-6B,
    // whichever part was written.
    const Bytes code(18, 0x6B);
    unlock.setValue(code);
    peripheral->writeCharacteristic(unlock, true);
    pump(200ms);

    EXPECT_TRUE(robot->isUnlocked());
    EXPECT_TRUE(loggedInfo(std::string("Characteristic: ") + gatt::unlock + " writing: 18 bytes"));
    for (const auto& line : log.infos()) {
        EXPECT_EQ(line.find("6B-6B"), std::string::npos) << line;
    }
}

TEST_F(PeripheralTest, AWriteIsSentWhileConnectingButNotWhileDisconnected)
{
    Characteristic& api = characteristic(gatt::apiCharacteristic);
    api.setValue({0x01});
    robot->dropLink();
    pump(200ms);
    ASSERT_EQ(peripheral->getState(), Peripheral::State::disconnected);
    peripheral->writeCharacteristic(api, true);
    pump(200ms);
    EXPECT_TRUE(loggedInfo("Attempted to send message to disconnected peripheral"));
    EXPECT_FALSE(log.containsInfo("writing:"));
    EXPECT_TRUE(events.empty());

    central->connectPeripheral(peripheral);
    // No pump since the request, so the peripheral is still connecting. The reference taken before
    // the link dropped is used again, so characteristics have to outlast a lost link.
    peripheral->writeCharacteristic(api, false);
    EXPECT_TRUE(loggedInfo(std::string("Characteristic: ") + gatt::apiCharacteristic + " writing: 01"));
}

TEST_F(PeripheralTest, ReadAndNotificationRequestsAreAnswered)
{
    peripheral->readCharacteristic(characteristic(gatt::applicationInformation));
    peripheral->setNotify(characteristic(gatt::apiCharacteristic), true);
    pump(200ms);
    const std::string information = bytesToHex(robot->applicationInformation());
    // The read comes back as an update carrying the value, the notification request as an options
    // event, in the order they were asked for.
    EXPECT_EQ(events, (Strings{std::string("updated ") + gatt::applicationInformation + " " + information,
                               std::string("options ") + gatt::apiCharacteristic}));
    EXPECT_EQ(characteristic(gatt::applicationInformation).value(), robot->applicationInformation());
    EXPECT_TRUE(loggedInfo(std::string("Characteristic: ") + gatt::applicationInformation + " updated to: " + information));
}

TEST_F(PeripheralTest, DeferredDisconnectWaitsForTheMessagePump)
{
    peripheral->disconnect(true);
    // Time passes but the shared message queue is not processed, so the disconnect stays pending
    // however long the clock runs.
    queue.advance(1s);
    EXPECT_TRUE(robot->isLinked());
    EXPECT_EQ(peripheral->getState(), Peripheral::State::connected);

    // This pass sends the disconnect; the 100 ms after it let the platform's report come back and
    // change the state.
    SharedMessageQueue::shared().process();
    queue.advance(100ms);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_EQ(peripheral->getState(), Peripheral::State::disconnected);
}

TEST_F(PeripheralTest, ImmediateDisconnectDoesNotWait)
{
    peripheral->disconnect(false);
    // The queue is not processed here either, so the link can be gone only if disconnect asked the
    // platform itself.
    queue.advance(100ms);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_EQ(Peripheral::writeAckInterval(), 350);
}

}  // namespace
}  // namespace firmware_updater::test
