// Looking for robots: the scanner's filters, the found handler's rules, the scan time-out and
// the tick observers behind it.
#include "link/bridge/AnythingScannerFilter.h"
#include "link/bridge/BtLeCoreCallback.h"
#include "link/bridge/BtLeScanning.h"
#include "link/bridge/NamePrefixScannerFilter.h"
#include "link/bridge/ProximityScannerFilter.h"
#include "link/bridge/TickObservers.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <set>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;

// Builds a scan result the way a discovery string is laid out: "TX-1A2B" with -60 becomes
// "TX-1A2B/L-60/X".
ScanResult resultFor(const std::string& name, int32_t rssi)
{
    ScanResult result;
    result.discoveryString = name + "/L" + std::to_string(rssi) + "/X";
    result.name = result.discoveryString.c_str();
    // The name points into the longer discovery string with no terminator after it, so this
    // length, 7 for "TX-1A2B", is what marks its end.
    result.nameLength = static_cast<uint32_t>(name.size());
    result.rssi = rssi;
    return result;
}

TEST(ScannerFilters, AcceptAndReject)
{
    const ScanResult tx = resultFor("TX-1A2B", -60);
    EXPECT_EQ(AnythingScannerFilter().filter(tx), ScannerFilter::kAccept);
    // One matching prefix is enough, and case is ignored.
    EXPECT_EQ(NamePrefixScannerFilter({"zu-", "tx-"}).filter(tx), ScannerFilter::kAccept);
    EXPECT_EQ(NamePrefixScannerFilter({"ZU-"}).filter(tx), ScannerFilter::kReject);
    EXPECT_EQ(NamePrefixScannerFilter({"TX-1A2B-LONGER"}).filter(tx), ScannerFilter::kReject);
    // With no prefixes nothing can match, so an empty list rejects instead of letting everything
    // pass.
    EXPECT_EQ(NamePrefixScannerFilter({}).filter(tx), ScannerFilter::kReject);
    EXPECT_EQ(ProximityScannerFilter(-55).filter(tx), ScannerFilter::kReject);
    EXPECT_EQ(ProximityScannerFilter(-70).filter(tx), ScannerFilter::kAccept);
    // The threshold itself still passes.
    EXPECT_EQ(ProximityScannerFilter(-60).filter(tx), ScannerFilter::kAccept);
    EXPECT_EQ(ProximityScannerFilter(-56).filter(resultFor("TX-1", 200)), ScannerFilter::kAccept);
}

// Each test drives the core through host messages and simulated time, then reads what the host
// received and what was logged.
class ScanningTest : public ::testing::Test {
protected:
    // The names the host heard of during a second of scanning.
    std::set<std::string> scan()
    {
        // Forgets earlier messages, so the names returned belong to this scan alone.
        rig.clearRecords();
        EXPECT_GE(rig.send(nullptr, "b:lookfortoys()"), 0);
        rig.queue.advance(1s);
        EXPECT_EQ(rig.send(nullptr, "b:stoplookfortoys()"), 0);
        // A set, because neither the order of reports nor a robot reported twice matters to the
        // tests.
        std::set<std::string> names;
        for (const auto& text : rig.texts()) {
            // The prefix is 14 characters long and the name runs from there to the first slash: in
            // "b:toyfound(ds=TX-NEAR/..." the slash is at 21, which gives 7 characters.
            if (text.rfind("b:toyfound(ds=", 0) == 0) names.insert(text.substr(14, text.find('/') - 14));
        }
        return names;
    }

    std::size_t timeOuts(void* sender) const
    {
        std::size_t count = 0;
        for (const auto& message : rig.messages()) {
            if (message.text == "b:lookfortoys(res=fail;resinfo=timeout;)") {
                // Checked while counting, so a time-out sent to the wrong asker fails the test
                // even when the number is right.
                EXPECT_EQ(message.sender, sender);
                ++count;
            }
        }
        return count;
    }

    std::size_t heartbeatLines(const std::string& line) const
    {
        const auto infos = rig.log.infos();
        return static_cast<std::size_t>(std::count(infos.begin(), infos.end(), line));
    }

    BridgeRig rig;
};

TEST_F(ScanningTest, FiltersChooseWhatTheHostHears)
{
    // The three signal strengths, -50, -60 and -80, are spaced so that each threshold below
    // separates them differently.
    rig.world->addRobot(1, "NEAR")->setRssi(-50);
    rig.world->addRobot(9, "FAR")->setRssi(-80);
    rig.world->addRobot(13, "MID")->setRssi(-60);
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR", "ZU-FAR", "KS-MID"}));

    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=prefix;prefixes=tx-,Ks-;)"), 0);
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR", "KS-MID"}));
    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=prefix;)"), -1606);  // keeps the filter there is
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR", "KS-MID"}));

    // At -65 the robots with -50 and -60 pass and the one with -80 does not. The next threshold,
    // 200, wraps as a signed byte to 200 - 256 = -56, which leaves only -50.
    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=proximity;threshold=-65;)"), 0);
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR", "KS-MID"}));
    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=proximity;threshold=200;)"), 0);  // -56
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR"}));

    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=anything;)"), 0);
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR", "ZU-FAR", "KS-MID"}));

    // A restarted core scans with the filter that lets every robot pass.
    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=prefix;prefixes=TX-;)"), 0);
    EXPECT_EQ(rig.send(nullptr, "b:corereset()"), 0);
    // The restart needs the host's callbacks registered again before the host can hear of robots.
    BridgeRig::registerCallbacks();
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-NEAR", "ZU-FAR", "KS-MID"}));
}

// An advertised name comes from outside: one that holds a Mesk delimiter would give the host
// other keys, or a broken message, so such a robot is not reported.
TEST_F(ScanningTest, NamesThatWouldBreakTheMessageAreNotReported)
{
    rig.world->addRobot(1, "PLAIN");
    // Unfiltered, this name would put a second key, state, into the toyfound message; the next two
    // would close the list early or open a quote.
    rig.world->addRobot(9, "X;state=2");
    rig.world->addRobot(9, "Y)");
    rig.world->addRobot(9, "'Q");
    EXPECT_EQ(scan(), (std::set<std::string>{"TX-PLAIN"}));
    bool logged = false;
    for (const auto& line : rig.log.errors()) {
        logged = logged || (line.find("Not reporting toy ZU-X;state=2/L") != std::string::npos &&
                            line.find("holds a Mesk delimiter") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

TEST_F(ScanningTest, FoundRobotsWithoutNameOrSignalAreDropped)
{
    EXPECT_GE(rig.send(nullptr, "b:lookfortoys()"), 0);
    // Cleared after the scan has started, so the texts compared below come from the reports made
    // by hand.
    rig.clearRecords();
    const auto found = [](const char* ds) {
        Bthp_CallbackArgs args{};
        args.discoveryString = ds;
        return BtLeCoreCallback::callback(Bthp_OpPeripheralFound, scanDiscover(), &args);
    };
    // A dropped report is no failure to the platform: it still gets 0, and the reason appears only
    // in the log.
    EXPECT_EQ(found("/L-60/X"), 0);
    EXPECT_EQ(found("TX-1/L127/X"), 0);
    // 127, -128 and -127 all count as no signal, which makes -126 the weakest strength that is
    // reported.
    EXPECT_EQ(found("TX-1/L-128/X"), 0);
    EXPECT_EQ(found("TX-1/L-127/X"), 0);
    EXPECT_EQ(found("TX-1/L-126/X"), 0);
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"b:toyfound(ds=TX-1/L-126/X;)"}));
    EXPECT_TRUE(rig.loggedError("no name found: /L-60/X, 0"));
    EXPECT_TRUE(rig.loggedError("no rssi found: 127"));
    EXPECT_TRUE(rig.loggedError("no rssi found: -128"));
    EXPECT_TRUE(rig.loggedError("no rssi found: -127"));
}

TEST_F(ScanningTest, BluetoothOffEndsTheScan)
{
    rig.world->addRobot(1);
    // Shows first that the robot can be heard, so its absence after the adapter goes off is due to
    // the power.
    EXPECT_EQ(scan().size(), 1U);
    EXPECT_GE(rig.send(nullptr, "b:lookfortoys()"), 0);
    rig.clearRecords();
    rig.world->setAdapterPowered(false);
    rig.queue.advance(1s);
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"b:getbthstate(state=off;)"}));
    EXPECT_TRUE(rig.loggedError("Bluetooth device is off - please turn on.\n"));
    std::string reply;
    EXPECT_EQ(rig.send(nullptr, "b:getbthstate()", &reply), 0);
    EXPECT_EQ(reply, "off");
    EXPECT_EQ(bluetoothLeState(), -109);

    Bthp_CallbackArgs args{};
    args.discoveryString = "TX-1/L-60/X";
    // A report that arrives after the scan has ended finds no callback and is answered with -1000
    // and an error line.
    EXPECT_EQ(BtLeCoreCallback::callback(Bthp_OpPeripheralFound, scanDiscover(), &args), -1000);
    EXPECT_TRUE(rig.loggedError("Could not invoke scanning callback in bridge, there is not one registered!\n"));

    rig.world->setAdapterPowered(true);
    rig.queue.advance(1s);
    EXPECT_TRUE(rig.received("b:getbthstate(state=on;)"));
    EXPECT_EQ(bluetoothLeState(), 0);
}

TEST_F(ScanningTest, TimeOutStopsTheScanAndTellsTheAsker)
{
    rig.world->addRobot(1);
    void* discovery = nullptr;
    // A real discovery object serves as sender, to show that the time-out is addressed to whoever
    // asked for the scan.
    KCB_createObject(&discovery, KCB_ObjectBtLeDiscovery);
    EXPECT_GE(rig.send(discovery, "b:lookfortoys(timeout=2;)"), 0);
    // Stops 100 ms short of the deadline; the next step of 200 ms crosses it.
    rig.queue.advance(1900ms);
    EXPECT_TRUE(rig.received("b:toyfound(ds=" + test::discoveryStringOf(*rig.world->robots()[0]) + ";)"));
    EXPECT_EQ(timeOuts(discovery), 0U);
    rig.queue.advance(200ms);
    EXPECT_EQ(timeOuts(discovery), 1U);
    rig.clearRecords();
    rig.queue.advance(3s);
    // Silence for three more seconds shows both that the time-out fires once and that the robot in
    // range is no longer reported.
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_EQ(heartbeatLines("btle-heartbeat on"), 1U);
    EXPECT_EQ(heartbeatLines("btle-heartbeat off"), 1U);
}

TEST_F(ScanningTest, ArmingAgainKeepsOnlyTheLatestTimeOut)
{
    EXPECT_GE(rig.send(nullptr, "b:lookfortoys(timeout=2;)"), 0);
    rig.queue.advance(1s);
    EXPECT_GE(rig.send(nullptr, "b:lookfortoys(timeout=3.5;)"), 0);
    // The first deadline was at 2 s. Arming again at 1 s with 3.5 s moves it to 4.5 s, so the
    // clock now reads 4.4 s, past the old deadline and just before the new one.
    rig.queue.advance(3400ms);
    EXPECT_EQ(timeOuts(nullptr), 0U);
    rig.queue.advance(200ms);
    EXPECT_EQ(timeOuts(nullptr), 1U);
    rig.queue.advance(5s);
    EXPECT_EQ(timeOuts(nullptr), 1U);
    // Arming again reuses the heartbeat that is already running instead of starting a second one.
    EXPECT_EQ(heartbeatLines("btle-heartbeat on"), 1U);
    EXPECT_EQ(heartbeatLines("btle-heartbeat off"), 1U);
}

TEST_F(ScanningTest, StoppingOrScanningWithoutTimeOutDisarms)
{
    for (const char* disarm : {"b:stoplookfortoys()", "b:lookfortoys(timeout=0;)", "b:lookfortoys()"}) {
        // The heartbeat lines are counted per pass, so those of the previous pass have to go.
        rig.log.clear();
        EXPECT_GE(rig.send(nullptr, "b:lookfortoys(timeout=1;)"), 0);
        EXPECT_GE(rig.send(nullptr, disarm), 0);
        // Runs well past the one-second deadline, so a time-out left armed would show up.
        rig.queue.advance(3s);
        EXPECT_EQ(timeOuts(nullptr), 0U) << disarm;
        EXPECT_EQ(heartbeatLines("btle-heartbeat off"), 1U) << disarm;
    }
}

// The time-out's handler runs without the time-out's lock: the host may look again at once.
TEST_F(ScanningTest, HostMayArmAgainFromTheTimeOutMessage)
{
    int32_t again = 1;
    rig.onMesk = [&](const test::HostMessage& message) {
        // The counter drops only for a time-out message, because && tests the text first; the host
        // thus arms again once and the exchange ends after two time-outs.
        if (message.text == "b:lookfortoys(res=fail;resinfo=timeout;)" && again-- > 0) {
            EXPECT_GE(KCB_sendMesk(nullptr, "b:lookfortoys(timeout=1;)", nullptr, nullptr), 0);
        }
    };
    EXPECT_GE(rig.send(nullptr, "b:lookfortoys(timeout=1;)"), 0);
    // The first time-out comes at about 1 s and arms another for about 2 s; the step after this
    // one brings the clock to 2.1 s.
    rig.queue.advance(1100ms);
    EXPECT_EQ(timeOuts(nullptr), 1U);
    rig.queue.advance(1s);
    EXPECT_EQ(timeOuts(nullptr), 2U);
}

TEST(TickObservers, SixteenPerTickAndTheRemovedAreTold)
{
    // The observer function captures nothing, so the lists it fills must be static; they would
    // keep their contents if the test were repeated in one process, hence the clearing.
    static std::vector<intptr_t> ticked;
    static std::vector<intptr_t> removed;
    ticked.clear();
    removed.clear();
    const TickObserverFunction record = [](TickObserver*, void* context, int32_t operation) {
        const auto number = reinterpret_cast<intptr_t>(context);
        (operation == kTickObserverTick ? ticked : removed).push_back(number);
        // Observer 3 answers -1, which on a tick asks to be taken off the list; the function is
        // then called again with another operation and lands in removed.
        return number == 3 ? -1 : 0;
    };
    for (intptr_t i = 0; i < 20; ++i) addTickObserver(record, reinterpret_cast<void*>(i));
    // Of the 20 observers a single tick serves the first 16, numbers 0 to 15, in the order they
    // were added.
    tickObservers();
    std::vector<intptr_t> first16(16);
    std::iota(first16.begin(), first16.end(), 0);
    EXPECT_EQ(ticked, first16);
    EXPECT_EQ(removed, std::vector<intptr_t>{3});  // it answered a tick with -1
    EXPECT_EQ(tickObserverCount(), 19U);
    removed.clear();
    // A null context matches whatever context an observer was added with: all 19 that remain are
    // removed, and each is told.
    EXPECT_EQ(removeTickObservers(record, nullptr), -1);
    EXPECT_EQ(removed.size(), 19U);
    EXPECT_EQ(tickObserverCount(), 0U);
}

}  // namespace
}  // namespace kuldar
