/*
 * Checks how the BLE bridge takes over the platform's single callback slot between init and final,
 * and how it turns numbered platform reports into typed events, host messages or log lines.
 * BridgeEvents subscribes to the bridge and flattens each event to a line of text, so a test
 * compares whole lists of strings and catches extra or misplaced events too. The dispatcher tests
 * call platformCallback directly with a made-up handle, while the later ones go through the
 * simulated robots. There nothing arrives until the queue is pumped, so act, pump, then compare is
 * the order to keep.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/platform/PlatformBleBridge.h"
#include "tests/firmware/support/BleEngineFixture.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using Bridge = PlatformBleBridge;

// Gives the address as a decimal number, so a handle can be matched as text even after the object
// behind it is gone. The made-up handle 0x5A, for example, reads "90".
std::string handleText(const void* pointer)
{
    return std::to_string(reinterpret_cast<uintptr_t>(pointer));
}

// Every event of the bridge as a line of text, in order.
class BridgeEvents {
public:
    // The handlers capture this, so the recorder must stay at one address from here until the
    // destructor has unsubscribed them.
    explicit BridgeEvents(Bridge& bridge) : bridge_(bridge)
    {
        // Both events carry plain EventArgs, so their tokens share one type and fit one vector.
        // The order counts: the destructor takes index 0 for unavailable and index 1 for
        // available.
        tokens_ = {
            bridge.BluetoothUnavailable.subscribe([this](Bridge&, const EventArgs&) { lines.push_back("unavailable"); }),
            bridge.BluetoothAvailable.subscribe([this](Bridge&, const EventArgs&) { lines.push_back("available"); }),
        };
        discovery_ = bridge.ReceivedDiscoveryString.subscribe(
            [this](Bridge&, const auto& args) { lines.push_back("discovery " + args.discoveryString); });
        // The state is written as its number, so the expected lines can use the same value as the
        // status field of the platform's report.
        state_ = bridge.PeripheralStateChanged.subscribe([this](Bridge&, const auto& args) {
            lines.push_back("state " + handleText(args.peripheral) + " " + std::to_string(static_cast<int>(args.state)));
        });
        characteristic_ = bridge.PeripheralDiscoveredCharacteristic.subscribe([this](Bridge&, const auto& args) {
            lines.push_back("characteristic " + args.serviceUuid + " " + args.characteristicUuid + " " +
                            std::to_string(args.hash));
        });
        // The write id comes before the hash: id 5 that succeeded reads "wrote ok 5 <hash>".
        // Success is the only thing that tells op code 8 from 9 here.
        wrote_ = bridge.PeripheralWroteCharacteristic.subscribe([this](Bridge&, const auto& args) {
            lines.push_back(std::string("wrote ") + (args.success ? "ok " : "failed ") + std::to_string(args.writeId) +
                            " " + std::to_string(args.hash));
        });
        // With no data the line still ends in the blank after the hash, and the expected strings
        // must carry that blank.
        updated_ = bridge.PeripheralUpdatedCharacteristic.subscribe([this](Bridge&, const auto& args) {
            lines.push_back("updated " + std::to_string(args.hash) + " " + bytesToHex(args.data));
        });
        // Only the hash is recorded, so a changed option and a failed change give the same line.
        options_ = bridge.PeripheralChangedOptions.subscribe(
            [this](Bridge&, const auto& args) { lines.push_back("options " + std::to_string(args.hash)); });
    }
    // Takes the handlers off again before lines goes away; one left behind would write into a
    // destroyed vector at the next event.
    ~BridgeEvents()
    {
        bridge_.BluetoothUnavailable.unsubscribe(tokens_[0]);
        bridge_.BluetoothAvailable.unsubscribe(tokens_[1]);
        bridge_.ReceivedDiscoveryString.unsubscribe(discovery_);
        bridge_.PeripheralStateChanged.unsubscribe(state_);
        bridge_.PeripheralDiscoveredCharacteristic.unsubscribe(characteristic_);
        bridge_.PeripheralWroteCharacteristic.unsubscribe(wrote_);
        bridge_.PeripheralUpdatedCharacteristic.unsubscribe(updated_);
        bridge_.PeripheralChangedOptions.unsubscribe(options_);
    }
    // A copy would hold the same tokens and unsubscribe them a second time, while the handlers
    // went on filling the lines of the first object.
    BridgeEvents(const BridgeEvents&) = delete;
    BridgeEvents& operator=(const BridgeEvents&) = delete;

    Strings lines;

private:
    Bridge& bridge_;
    std::vector<Event<Bridge, EventArgs>::Token> tokens_;
    Event<Bridge, Bridge::ReceivedDiscoveryStringEventArgs>::Token discovery_;
    Event<Bridge, Bridge::PeripheralStateChangedEventArgs>::Token state_;
    Event<Bridge, Bridge::PeripheralDiscoveredCharacteristicEventArgs>::Token characteristic_;
    Event<Bridge, Bridge::PeripheralWroteCharacteristicEventArgs>::Token wrote_;
    Event<Bridge, Bridge::PeripheralUpdatedCharacteristicEventArgs>::Token updated_;
    Event<Bridge, Bridge::PeripheralChangedOptionsEventArgs>::Token options_;
};

// Adds the recorder to the engine fixture. As a member of the derived class it is built after the
// fixture's base part and destroyed before it, so the bridge it refers to is there for both
// subscribing and unsubscribing.
class PlatformBleBridgeTest : public BleEngineFixture {
protected:
    BridgeEvents events{bridge};
};

// ---- The callback slot ----

TEST_F(PlatformBleBridgeTest, FinalPutsTheSavedCallbackBackExactly)
{
    // The fixture hands over a bridge that is already initialised, so the slot is the engine's
    // when a test begins.
    EXPECT_EQ(Bthp_getCallback(), &Bridge::platformCallback);
    bridge.final();
    EXPECT_EQ(Bthp_getCallback(), &coreCallback);
    bridge.final();  // nothing saved any more
    EXPECT_EQ(Bthp_getCallback(), &coreCallback);

    // An empty slot is given back empty, not left to the engine.
    Bthp_setCallback(nullptr);
    // A saved null must differ from nothing saved: after this init, final has to write null into
    // the slot, whereas the repeated final above had to leave the slot alone.
    bridge.init();
    // Were the callback saved again here, the bridge would save its own platformCallback and final
    // would leave the engine in the slot.
    bridge.init();  // a second init keeps what the first saved
    EXPECT_EQ(Bthp_getCallback(), &Bridge::platformCallback);
    bridge.final();
    EXPECT_EQ(Bthp_getCallback(), nullptr);
}

// Uses the adapter's power as a report that can go either way: switched off it shows up in the
// engine's events, and switched on after final it shows up in the core's reports. Each half also
// checks that the other side got nothing new.
TEST_F(PlatformBleBridgeTest, ReportsReachTheEngineOnlyWhileItHoldsTheSlot)
{
    world->setAdapterPowered(false);
    queue.runUntilIdle();
    EXPECT_EQ(events.lines, Strings{"unavailable"});
    EXPECT_TRUE(coreReports().empty());

    bridge.final();
    world->setAdapterPowered(true);
    queue.runUntilIdle();
    EXPECT_EQ(events.lines, Strings{"unavailable"});
    EXPECT_EQ(coreReports(), std::vector<int>{Bthp_OpPoweredOn});
}

// With the slot empty the power-off report has no receiver and stays with the platform until a
// callback is set. It comes out during init itself, as no queue run stands between init and the
// checks. The slot was null before init, so final must bring null back even though a report was
// handled on the way.
TEST_F(PlatformBleBridgeTest, InitHearsAHeldBackPowerReportAndFinalStillGivesTheSlotBack)
{
    bridge.final();
    Bthp_setCallback(nullptr);
    world->setAdapterPowered(false);
    queue.runUntilIdle();  // no callback: the platform holds the report back
    // Drops what was sent before, so the list checked after init holds only the message caused by
    // the held-back report.
    sentMesks().clear();

    bridge.init();
    EXPECT_EQ(events.lines, Strings{"unavailable"});
    EXPECT_EQ(sentMesks(), Strings{"b:getbthstate(state=off;)"});

    bridge.final();
    EXPECT_EQ(Bthp_getCallback(), nullptr);
}

// The engine borrows the slot while the link core runs; afterwards the core connects a robot
// as before.
TEST(PlatformBleBridgeCoreTest, TheLinkCoreConnectsAgainAfterFinal)
{
    kuldar::test::BridgeRig rig;
    const auto robot = rig.world->addRobot(9);
    const Bthp_Callback core = Bthp_getCallback();
    ASSERT_NE(core, nullptr);

    Bridge& bridge = Bridge::instance();
    bridge.init();
    {
        // The inner block ends the central's life while the bridge still holds the slot, so the
        // reports of its going away reach the engine and not the core.
        CentralManager central;
        central.setPeripheralWithServices({}, kuldar::test::discoveryStringOf(*robot));
        central.connectPeripheral(central.findPeripheralByName(robot->name()));
        rig.queue.advance(1s);
        EXPECT_EQ(central.findPeripheralByName(robot->name())->getState(), Peripheral::State::connected);
    }
    // The link does not have to be down the moment the central is destroyed; this second lets the
    // queue carry out the disconnect before final hands the slot back.
    rig.queue.advance(1s);
    EXPECT_FALSE(robot->isLinked());
    bridge.final();
    EXPECT_EQ(Bthp_getCallback(), core);

    rig.connect(*robot);
    EXPECT_TRUE(robot->isLinked());
}

// ---- The dispatcher ----

struct OpCodeCase {
    // One row of the table: what platformCallback is given, then the events, host messages and log
    // line it must cause. An empty events or mesks list means that none may appear. An empty
    // logLine leaves the log unchecked.
    const char* title;
    int code;
    Bthp_CallbackArgs args;
    Strings events;
    Strings mesks;
    std::string logLine;  // an information line, or "*** ERROR *** ..." for an error line
};

// GoogleTest prints a parameter through this operator, so a failing row shows its title.
std::ostream& operator<<(std::ostream& out, const OpCodeCase& c) { return out << c.title; }

// The with... helpers start from empty arguments and fill only the fields their op codes need, so
// the rest stay zero or null as in a report that does not carry them.
Bthp_CallbackArgs withStatus(int32_t status)
{
    Bthp_CallbackArgs args{};
    args.status = status;
    return args;
}

Bthp_CallbackArgs withWrite(int32_t writeId, uint32_t hash)
{
    Bthp_CallbackArgs args{};
    args.writeId = writeId;
    args.hash = hash;
    return args;
}

// The length is passed apart from the pointer so that a row can make them disagree, such as length
// 3 with null bytes.
Bthp_CallbackArgs withBytes(uint32_t hash, const uint8_t* bytes, uint32_t length)
{
    Bthp_CallbackArgs args{};
    args.hash = hash;
    args.bytes = bytes;
    args.length = length;
    return args;
}

Bthp_CallbackArgs withUuids(const char* service, const char* characteristic)
{
    Bthp_CallbackArgs args{};
    args.serviceUuid = service;
    args.characteristicUuid = characteristic;
    return args;
}

Bthp_CallbackArgs withDiscoveryString(const char* text)
{
    Bthp_CallbackArgs args{};
    args.discoveryString = text;
    return args;
}

// The values the table is built from stand above it, because objects in one source file are
// initialised from top to bottom.
const uint8_t kBytes[] = {0x01, 0xAB, 0x10};
void* const kHandle = reinterpret_cast<void*>(uintptr_t{0x5A});
// Computed by the platform's own function from the text as it stands. The row for op code 7
// expects this same hash beside the upper-cased UUIDs, so the bridge must not hash its upper-cased
// copy.
const uint32_t kApiHash = Bthp_characteristicHash(gatt::apiCharacteristic);

std::string unhandled(int code)
{
    return "Unhandled BLE Op code: " + std::to_string(code);
}

// The rows cover each op code from -1 to 21. Edges to keep: state 7 is passed on while 8 and -1
// are logged and dropped; a value of length 0 with null bytes is a valid empty value, but length 3
// with null bytes is an error. State 2 has no row, since a disconnect also destroys the handle;
// DisconnectedHandleIsDestroyedBeforeTheEvent runs it with a real one.
const OpCodeCase kOpCodeCases[] = {
    {"2 Bluetooth off", 2, {}, {"unavailable"}, {"b:getbthstate(state=off;)"}, ""},
    {"16 Bluetooth on", 16, {}, {"available"}, {"b:getbthstate(state=on;)"}, ""},
    {"17 not supported", 17, {}, {"unavailable"}, {"b:getbthstate(state=notsupported;)"}, ""},
    {"20 not authorized", 20, {}, {"unavailable"}, {"b:getbthstate(state=notauthorized;)"}, ""},
    {"3 peripheral found", 3, withDiscoveryString("ZU-1/L-60/ID"), {"discovery ZU-1/L-60/ID"}, {}, ""},
    {"3 without its text", 3, {}, {}, {}, "*** ERROR *** FWU BLE op code 3 without a discovery string"},
    {"4 connected", 4, withStatus(1), {"state " + handleText(kHandle) + " 1"}, {}, ""},
    {"4 failed to connect", 4, withStatus(3), {"state " + handleText(kHandle) + " 3"}, {}, ""},
    {"4 state 7, the last in the table", 4, withStatus(7), {"state " + handleText(kHandle) + " 7"}, {}, ""},
    {"4 state 8", 4, withStatus(8), {}, {}, "Invalid state for peripheral: 8"},
    {"4 state 9", 4, withStatus(9), {}, {}, "Invalid state for peripheral: 9"},
    {"4 state -1", 4, withStatus(-1), {}, {}, "Invalid state for peripheral: -1"},
    {"7 upper-cases both texts, hash of the text as given", 7,
     withUuids("00010001-574f-4f20-4b75-6c6461722121", "00010002-574f-4f20-4b75-6c6461722121"),
     {"characteristic 00010001-574F-4F20-4B75-6C6461722121 00010002-574F-4F20-4B75-6C6461722121 " +
      std::to_string(kApiHash)},
     {}, ""},
    {"7 without its texts", 7, withUuids(nullptr, gatt::apiCharacteristic), {}, {},
     "*** ERROR *** FWU BLE op code 7 without its UUIDs"},
    {"8 write done", 8, withWrite(5, kApiHash), {"wrote ok 5 " + std::to_string(kApiHash)}, {}, ""},
    {"9 write failed", 9, withWrite(6, kApiHash), {"wrote failed 6 " + std::to_string(kApiHash)}, {}, ""},
    {"10 value", 10, withBytes(kApiHash, kBytes, 3), {"updated " + std::to_string(kApiHash) + " 01-AB-10"}, {}, ""},
    {"11 value with an error", 11, withBytes(kApiHash, kBytes, 3),
     {"updated " + std::to_string(kApiHash) + " 01-AB-10"}, {}, ""},
    {"10 without bytes", 10, withBytes(kApiHash, nullptr, 0), {"updated " + std::to_string(kApiHash) + " "}, {}, ""},
    {"10 with a length but no bytes", 10, withBytes(kApiHash, nullptr, 3), {}, {},
     "*** ERROR *** FWU BLE value report without its bytes"},
    {"12 option changed", 12, withWrite(0, kApiHash), {"options " + std::to_string(kApiHash)}, {}, ""},
    {"13 option change failed", 13, withWrite(0, kApiHash), {"options " + std::to_string(kApiHash)}, {}, ""},
    {"1 platform error", 1, {}, {}, {}, unhandled(1)},
    {"15 heartbeat", 15, {}, {}, {}, unhandled(15)},
    {"18 will sleep", 18, {}, {}, {}, unhandled(18)},
    {"19 woke", 19, {}, {}, {}, unhandled(19)},
    {"0", 0, {}, {}, {}, unhandled(0)},
    {"5", 5, {}, {}, {}, unhandled(5)},
    {"6", 6, {}, {}, {}, unhandled(6)},
    {"14", 14, {}, {}, {}, unhandled(14)},
    {"21", 21, {}, {}, {}, unhandled(21)},
    {"-1", -1, {}, {}, {}, unhandled(-1)},
};

class OpCodeTest : public PlatformBleBridgeTest, public testing::WithParamInterface<OpCodeCase> {};

// The return value must be 0 for each row, also for reports that are dropped.
TEST_P(OpCodeTest, RaisesTheEventOrLogsAndDrops)
{
    const OpCodeCase& c = GetParam();
    // The parameter is const and the callback takes a pointer to arguments it could change, so it
    // gets a copy.
    Bthp_CallbackArgs args = c.args;
    EXPECT_EQ(Bridge::platformCallback(c.code, kHandle, &args), 0);
    EXPECT_EQ(events.lines, c.events);
    EXPECT_EQ(sentMesks(), c.mesks);
    // The marker is 14 characters long, blanks included. It only picks which log to search and is
    // cut off before the comparison.
    if (c.logLine.rfind("*** ERROR *** ", 0) == 0) {
        EXPECT_TRUE(loggedError(c.logLine.substr(14))) << c.logLine;
    } else if (!c.logLine.empty()) {
        EXPECT_TRUE(loggedInfo(c.logLine)) << c.logLine;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OpCodeTest, testing::ValuesIn(kOpCodeCases));

// A null argument pointer counts as arguments with no fields set. Both codes need a text they then
// lack, so neither may raise an event, and the call still returns 0.
TEST_F(PlatformBleBridgeTest, NoArgumentsAtAllAreReadAsEmpty)
{
    EXPECT_EQ(Bridge::platformCallback(Bthp_OpPeripheralFound, nullptr, nullptr), 0);
    EXPECT_EQ(Bridge::platformCallback(Bthp_OpCharacteristicDiscovered, kHandle, nullptr), 0);
    EXPECT_TRUE(events.lines.empty());
}

// The bridge must not filter repeats: four reports, on, on, off, off, give four messages in that
// order.
TEST_F(PlatformBleBridgeTest, EveryStateReportIsSentEvenWhenTheStateStaysTheSame)
{
    for (int code : {Bthp_OpPoweredOn, Bthp_OpPoweredOn, Bthp_OpPoweredOff, Bthp_OpPoweredOff}) {
        report(code, nullptr);
    }
    EXPECT_EQ(sentMesks(), (Strings{"b:getbthstate(state=on;)", "b:getbthstate(state=on;)",
                                    "b:getbthstate(state=off;)", "b:getbthstate(state=off;)"}));
}

// The callback is called by the platform, which is not prepared for an exception passing through
// it. The bridge has to catch it, log it with the op code and return normally; starting result at
// -1 shows that the 0 really came from the call.
TEST_F(PlatformBleBridgeTest, AnExceptionOfAHandlerStaysInTheBridge)
{
    const auto token = bridge.BluetoothAvailable.subscribe(
        [](Bridge&, const EventArgs&) { throw std::runtime_error("handler out of order"); });
    int result = -1;
    EXPECT_NO_THROW(result = Bridge::platformCallback(Bthp_OpPoweredOn, nullptr, nullptr));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(loggedError("FWU BLE op code 16: a handler raised: handler out of order"));
    bridge.BluetoothAvailable.unsubscribe(token);
}

// ---- Over the platform and the simulated robots ----

TEST_F(PlatformBleBridgeTest, DisconnectedHandleIsDestroyedBeforeTheEvent)
{
    const auto robot = addRobot();
    std::vector<int> handleStillHeld;
    const auto token = bridge.PeripheralStateChanged.subscribe([&](Bridge&, const auto& args) {
        // Asking for the next write id serves as a probe: a positive number means the platform
        // still knows the handle. The expected list 1, 0 says it was held at the connect event and
        // already gone at the disconnect event.
        handleStillHeld.push_back(Bthp_getNextWriteId(args.peripheral) > 0 ? 1 : 0);
    });

    PeripheralHandle handle = bridge.connect(discoveryStringOf(*robot));
    ASSERT_NE(handle, nullptr);
    pump(1s);
    robot->dropLink();
    pump(1s);

    EXPECT_EQ(handleStillHeld, (std::vector<int>{1, 0}));
    // First and last line are checked, which leaves room for other events in between. The handle
    // is used only as a number here, as it no longer exists by now.
    EXPECT_EQ(events.lines.front(), "state " + handleText(handle) + " 1");
    EXPECT_EQ(events.lines.back(), "state " + handleText(handle) + " 2");
    // The handler refers to a local vector, so it must come off the bridge before the test
    // returns.
    bridge.PeripheralStateChanged.unsubscribe(token);
}

TEST_F(PlatformBleBridgeTest, ServicesAreJoinedByACommaAlone)
{
    // No services give an empty text and a single one stands without a comma; two become "a,b"
    // with no blank after the comma.
    EXPECT_EQ(Bridge::joinServiceUuids({}), "");
    EXPECT_EQ(Bridge::joinServiceUuids({gatt::apiService}), gatt::apiService);
    EXPECT_EQ(Bridge::joinServiceUuids({gatt::v1Service, gatt::apiService}),
              std::string(gatt::v1Service) + "," + gatt::apiService);
}

// Runs one scan through its stages: one service, two services, stopped, and started again without
// a filter. The lower bounds of 2 show that a robot is reported repeatedly while the scan runs, so
// exact counts would depend on timing.
TEST_F(PlatformBleBridgeTest, ScanFindsTheRobotsOfTheServicesUntilItStops)
{
    const auto newer = addRobot(kNewerFamily);
    const auto first = addRobot(kFirstGeneration);
    const auto seen = [this](const kuldar::SimRobot& robot) {
        return std::count(events.lines.begin(), events.lines.end(), "discovery " + discoveryStringOf(robot));
    };

    bridge.startScanning({gatt::apiService});
    pump(250ms);
    EXPECT_GE(seen(*newer), 2);
    EXPECT_EQ(seen(*first), 0);

    bridge.startScanning({gatt::v1Service, gatt::apiService});  // the same discover, new services
    // Cleared after the restart, so the counts below come only from the scan with the new
    // services.
    events.lines.clear();
    pump(250ms);
    EXPECT_GE(seen(*newer), 2);
    EXPECT_GE(seen(*first), 2);

    bridge.stopScanning();
    // Reports already on their way when the scan stops may still arrive in these 100 ms. They are
    // cleared, and only then must half a second stay silent.
    pump(100ms);
    events.lines.clear();
    pump(500ms);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(world->ble().isScanning());

    bridge.startScanning({});  // a fresh discover; no filter finds everyone
    events.lines.clear();
    pump(250ms);
    EXPECT_GE(seen(*first), 1);
    EXPECT_GE(seen(*newer), 1);
}

// Ends a scan by final alone, without stopScanning, and shuts the platform down after it. The
// second init and scan must then find the robot again, so no trace of the first scan may block a
// new one.
TEST_F(PlatformBleBridgeTest, FinalEndsTheScanSoTheNextUpdateCanScanAgain)
{
    const auto robot = addRobot();
    bridge.startScanning({gatt::apiService});
    pump(100ms);
    bridge.final();
    Bthp_final();  // as the engine's final does after the bridge's
    pump(100ms);
    EXPECT_FALSE(world->ble().isScanning());

    bridge.init();
    events.lines.clear();
    bridge.startScanning({gatt::apiService});
    pump(250ms);
    EXPECT_FALSE(events.lines.empty());
}

// The text has three parts split by slashes: name, L with the signal strength, and id. "L-47"
// gives -47. Without that part the reader logs a line and returns -128; a missing name or id gives
// an empty text.
TEST_F(PlatformBleBridgeTest, DiscoveryStringReaders)
{
    const std::string text = "ZU-ABCD/L-47/0A1B2C3D-0000-4000-8000-00000000CAFE";
    EXPECT_EQ(Bridge::getName(text), "ZU-ABCD");
    EXPECT_EQ(Bridge::getId(text), "0A1B2C3D-0000-4000-8000-00000000CAFE");
    EXPECT_EQ(Bridge::getRssi(text), -47);

    EXPECT_EQ(Bridge::getRssi("ZU-ABCD"), -128);
    EXPECT_TRUE(log.containsInfo("Error getting rssi: -"));
    EXPECT_EQ(Bridge::getName("no slash"), "");
    EXPECT_EQ(Bridge::getId("ZU-ABCD/L-47"), "");
}

// The number is written out instead of being read from the platform, so a change of the interval
// is noticed here.
TEST_F(PlatformBleBridgeTest, WriteAckIntervalIsThePlatforms)
{
    EXPECT_EQ(Bridge::writeAckInterval(), 350);
}

}  // namespace
}  // namespace firmware_updater::test
