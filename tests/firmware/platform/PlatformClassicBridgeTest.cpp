/*
 * Checks that the classic Bluetooth bridge borrows and returns its own callback slot, runs
 * discovery and sessions, and turns platform reports into events. ClassicBridgeEvents records the
 * events as text lines, which the tests compare as whole lists or by the last line. Discovery and
 * session tests use simulated robots and must pump the queue before looking; the dispatcher tests
 * call platformCallback directly. Op codes are numbered differently from the BLE bridge: 3 means
 * Bluetooth on here, but a found peripheral there.
 */
#include "firmware/platform/PlatformClassicBridge.h"
#include "tests/firmware/support/ClassicEngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using Bridge = PlatformClassicBridge;

// The unnamed namespace keeps this helper, and others such as kBytes and withStatus, apart from
// those of the same name in the BLE tests.
std::string handleText(const void* pointer)
{
    return std::to_string(reinterpret_cast<uintptr_t>(pointer));
}

// Every event of the classic bridge as a line of text, in order.
class ClassicBridgeEvents {
public:
    // The handlers keep a pointer to this object, so it must not move while they are subscribed.
    explicit ClassicBridgeEvents(Bridge& bridge) : bridge_(bridge)
    {
        unavailable_ = bridge.BluetoothUnavailable.subscribe([this](Bridge&, const EventArgs&) { lines.push_back("off"); });
        available_ = bridge.BluetoothAvailable.subscribe([this](Bridge&, const EventArgs&) { lines.push_back("on"); });
        discovery_ = bridge.ReceivedDiscoveryString.subscribe(
            [this](Bridge&, const auto& args) { lines.push_back("discovery " + args.discoveryString); });
        state_ = bridge.PeripheralStateChanged.subscribe([this](Bridge&, const auto& args) {
            lines.push_back("state " + handleText(args.peripheral) + " " + std::to_string(static_cast<int>(args.state)));
        });
        // The handle stands before the bytes, so data of two sessions could be told apart. Empty
        // data leaves a line ending in a blank.
        data_ = bridge.PeripheralReceivedData.subscribe([this](Bridge&, const auto& args) {
            lines.push_back("data " + handleText(args.peripheral) + " " + bytesToHex(args.data));
        });
    }
    // Each token goes back to the event it came from; a handler left subscribed would write to
    // lines after its end.
    ~ClassicBridgeEvents()
    {
        bridge_.BluetoothUnavailable.unsubscribe(unavailable_);
        bridge_.BluetoothAvailable.unsubscribe(available_);
        bridge_.ReceivedDiscoveryString.unsubscribe(discovery_);
        bridge_.PeripheralStateChanged.unsubscribe(state_);
        bridge_.PeripheralReceivedData.unsubscribe(data_);
    }
    // A copied recorder would unsubscribe the same tokens twice and yet receive no events of its
    // own.
    ClassicBridgeEvents(const ClassicBridgeEvents&) = delete;
    ClassicBridgeEvents& operator=(const ClassicBridgeEvents&) = delete;

    Strings lines;

private:
    Bridge& bridge_;
    Event<Bridge, EventArgs>::Token unavailable_;
    Event<Bridge, EventArgs>::Token available_;
    Event<Bridge, Bridge::ReceivedDiscoveryStringEventArgs>::Token discovery_;
    Event<Bridge, Bridge::PeripheralStateChangedEventArgs>::Token state_;
    Event<Bridge, Bridge::PeripheralReceivedDataEventArgs>::Token data_;
};

class PlatformClassicBridgeTest : public ClassicEngineFixture {
protected:
    // The body runs after the members are built, so the recorder is already subscribed when the
    // manager goes. With no manager left, a test itself has to create, connect and disconnect its
    // handles.
    PlatformClassicBridgeTest() { manager.reset(); }  // only the bridge's own events here

    ClassicBridgeEvents events{classicBridge};
};

// ---- The callback slot ----

TEST_F(PlatformClassicBridgeTest, FinalPutsTheSavedCallbackBackExactly)
{
    EXPECT_EQ(Btp_getCallback(), &Bridge::platformCallback);
    classicBridge.final();
    EXPECT_EQ(Btp_getCallback(), &classicCoreCallback);
    // Nothing is saved any more, so a second final must leave the slot as it is.
    classicBridge.final();
    EXPECT_EQ(Btp_getCallback(), &classicCoreCallback);

    // An empty slot is a value to restore as well. The doubled init must not save the bridge's own
    // callback over the null, or final could not bring the null back.
    Btp_setCallback(nullptr);
    classicBridge.init();
    classicBridge.init();
    EXPECT_EQ(Btp_getCallback(), &Bridge::platformCallback);
    classicBridge.final();
    EXPECT_EQ(Btp_getCallback(), nullptr);
}

// While the engine holds the slot the platform's reports are the engine's; final ends the
// engine's discovery, so the link core is not sent accessories it never asked for.
TEST_F(PlatformClassicBridgeTest, DiscoveryReachesTheEngineAndEndsWithFinal)
{
    const auto first = addClassicRobot();
    EXPECT_EQ(classicBridge.startDiscovery(), 0);
    pump(100ms);
    // Whole-list equality means the robot was reported exactly once in 100 ms, unlike the BLE
    // scan, which repeats its reports.
    EXPECT_EQ(events.lines, Strings{"discovery " + discoveryStringOf(*first)});
    EXPECT_TRUE(classicCoreReports().empty());

    const auto second = addClassicRobot();  // comes into range while the discovery runs
    pump(100ms);
    EXPECT_EQ(events.lines.back(), "discovery " + discoveryStringOf(*second));

    classicBridge.final();
    events.lines.clear();
    // A third robot appears after final. Neither the engine nor the core may hear of it, which
    // shows that the discovery has ended and was not merely redirected.
    addClassicRobot();
    pump(100ms);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_TRUE(classicCoreReports().empty());

    classicBridge.init();  // a fresh discover for the next update
    EXPECT_EQ(classicBridge.startDiscovery(), 0);
    pump(100ms);
    // The list was empty before, and a fresh discovery reports robots already seen in the earlier
    // one, so all three added so far are counted.
    EXPECT_EQ(events.lines.size(), 3U);
}

// Follows one handle through its life: create, connect, write, disconnect. The calls return 0 at
// once, and their outcome arrives as an event after a pump, which is why each step pumps before it
// checks.
TEST_F(PlatformClassicBridgeTest, SessionReportsCarryTheHandleAndTheBytes)
{
    const auto robot = addClassicRobot();
    void* handle = classicBridge.createPeripheral();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(classicBridge.connect(handle, discoveryStringOf(*robot)), 0);
    pump(100ms);
    EXPECT_EQ(events.lines, Strings{"state " + handleText(handle) + " 1"});

    // A version 1 ping: FF FF, device 0, command 1, sequence 7, length 1, checksum.
    EXPECT_EQ(classicBridge.write(handle, {0xFF, 0xFF, 0x00, 0x01, 0x07, 0x01, 0xF6}), 0);
    pump(100ms);
    // The answer: FF FF, response code 0, sequence 7, length 1, checksum.
    EXPECT_EQ(events.lines.back(), "data " + handleText(handle) + " FF-FF-00-07-01-F7");

    EXPECT_EQ(classicBridge.disconnect(handle), 0);
    pump(100ms);
    EXPECT_EQ(events.lines.back(), "state " + handleText(handle) + " 2");
    // A handle serves one session: after the disconnect a further connect on it must give a
    // negative result.
    EXPECT_LT(classicBridge.connect(handle, discoveryStringOf(*robot)), 0);  // the platform forgot it
}

// The address is the part after "/B/" without the closing semicolon. A text lacking the part asked
// for gives an empty string, not the whole text.
TEST_F(PlatformClassicBridgeTest, DiscoveryStringReaders)
{
    EXPECT_EQ(Bridge::getName("Kuldar-01/B/5E:1A:00:00:01:00;"), "Kuldar-01");
    EXPECT_EQ(Bridge::getAddress("Kuldar-01/B/5E:1A:00:00:01:00;"), "5E:1A:00:00:01:00");
    EXPECT_EQ(Bridge::getName("no slash"), "");
    EXPECT_EQ(Bridge::getAddress("Kuldar-01"), "");
}

// ---- The dispatcher ----

struct ClassicOpCodeCase {
    // One row of the table: the report handed to the callback, then the events and log line it
    // must cause. There is no column for host messages, because none may be sent for any row.
    const char* title;
    int code;
    Btp_CallbackArgs args;
    Strings events;
    std::string logLine;  // empty: no log line at all; "*** ERROR *** ..." for an error line
};

std::ostream& operator<<(std::ostream& out, const ClassicOpCodeCase& c) { return out << c.title; }

// Fields not set by these helpers stay zero or null, so a row can also stand for a report that
// lacks its data.
Btp_CallbackArgs withStatus(int32_t status)
{
    Btp_CallbackArgs args{};
    args.status = status;
    return args;
}

Btp_CallbackArgs withBytes(const uint8_t* bytes, uint32_t length)
{
    Btp_CallbackArgs args{};
    args.bytes = bytes;
    args.length = length;
    return args;
}

Btp_CallbackArgs withDiscoveryString(const char* text)
{
    Btp_CallbackArgs args{};
    args.discoveryString = text;
    return args;
}

const uint8_t kBytes[] = {0x01, 0xAB, 0x10};
void* const kHandle = reinterpret_cast<void*>(uintptr_t{0x5A});
// Must stay above the table, which uses it while being initialised; further down it would still be
// an unbuilt string.
const std::string kState = "state " + handleText(kHandle) + " ";

// Codes 7, 8, 9, 0 and -1 are dropped without a log line, where the BLE bridge logs codes it does
// not handle. Null bytes are accepted with length 0 and give an empty data event, but with length
// 3 they are an error. A found accessory's text is passed on whole, semicolon included.
const ClassicOpCodeCase kClassicOpCodeCases[] = {
    {"2 Bluetooth off", 2, {}, {"off"}, ""},
    {"3 Bluetooth on", 3, {}, {"on"}, ""},
    {"4 accessory found", 4, withDiscoveryString("Kuldar-01/B/5E:1A;"), {"discovery Kuldar-01/B/5E:1A;"}, ""},
    {"4 without its text", 4, {}, {}, "*** ERROR *** FWU classic op code 4 without a discovery string"},
    {"5 connected", 5, withStatus(1), {kState + "1"}, ""},
    {"5 disconnected", 5, withStatus(2), {kState + "2"}, ""},
    {"5 failed to connect", 5, withStatus(3), {kState + "3"}, ""},
    {"5 state 8", 5, withStatus(8), {}, "Invalid state for peripheral: 8"},
    {"5 state -1", 5, withStatus(-1), {}, "Invalid state for peripheral: -1"},
    {"6 bytes", 6, withBytes(kBytes, 3), {"data " + handleText(kHandle) + " 01-AB-10"}, ""},
    {"6 without bytes", 6, withBytes(nullptr, 0), {"data " + handleText(kHandle) + " "}, ""},
    {"6 with a length but no bytes", 6, withBytes(nullptr, 3), {}, "*** ERROR *** FWU classic bytes report without its bytes"},
    {"7 write done", 7, {}, {}, ""},
    {"8 paired names", 8, {}, {}, ""},
    {"9 not supported", 9, {}, {}, ""},
    {"0", 0, {}, {}, ""},
    {"-1", -1, {}, {}, ""},
};

class ClassicOpCodeTest : public PlatformClassicBridgeTest, public testing::WithParamInterface<ClassicOpCodeCase> {};

TEST_P(ClassicOpCodeTest, RaisesTheEventOrDrops)
{
    const ClassicOpCodeCase& c = GetParam();
    // A copy, since the parameter is const and the callback takes a changeable pointer.
    Btp_CallbackArgs args = c.args;
    EXPECT_EQ(Bridge::platformCallback(c.code, kHandle, &args), 0);
    EXPECT_EQ(events.lines, c.events);
    // The classic bridge sends the host no Bluetooth state.
    EXPECT_TRUE(sentMesks().empty());
    // An empty logLine is a strict demand here: neither an information nor an error line may have
    // been written.
    if (c.logLine.empty()) {
        EXPECT_TRUE(log.infos().empty());
        EXPECT_TRUE(log.errors().empty());
    } else if (c.logLine.rfind("*** ERROR *** ", 0) == 0) {
        // Skips the 14 characters of the marker, which only says that the text belongs in the
        // error log.
        EXPECT_TRUE(loggedError(c.logLine.substr(14))) << c.logLine;
    } else {
        // Equality with a one-line list also rules out further information lines beside the
        // expected one.
        EXPECT_EQ(log.infos(), Strings{c.logLine});
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ClassicOpCodeTest, testing::ValuesIn(kClassicOpCodeCases));

// Missing arguments are harmful only where a text is needed: the found report raises nothing,
// while the bytes report counts as length 0 and still raises a data event with no bytes.
TEST_F(PlatformClassicBridgeTest, NoArgumentsAtAllAreReadAsEmpty)
{
    EXPECT_EQ(Bridge::platformCallback(Btp_OpAccessoryFound, nullptr, nullptr), 0);
    EXPECT_EQ(Bridge::platformCallback(Btp_OpBytesReceived, kHandle, nullptr), 0);
    EXPECT_EQ(events.lines, Strings{"data " + handleText(kHandle) + " "});
}

// A handler's exception must end inside the bridge, because the platform is the caller. The error
// line names the op code, 3 for power on, together with the exception's text.
TEST_F(PlatformClassicBridgeTest, AnExceptionOfAHandlerStaysInTheBridge)
{
    const auto token = classicBridge.BluetoothAvailable.subscribe(
        [](Bridge&, const EventArgs&) { throw std::runtime_error("handler out of order"); });
    int result = -1;
    EXPECT_NO_THROW(result = Bridge::platformCallback(Btp_OpPoweredOn, nullptr, nullptr));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(loggedError("FWU classic op code 3: a handler raised: handler out of order"));
    // Without this the throwing handler would stay subscribed for as long as the bridge lives.
    classicBridge.BluetoothAvailable.unsubscribe(token);
}

}  // namespace
}  // namespace firmware_updater::test
