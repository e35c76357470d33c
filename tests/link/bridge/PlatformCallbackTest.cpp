// The core's callbacks of the two Bluetooth platforms.
#include "link/bridge/BtCoreCallback.h"
#include "link/bridge/BtLeCoreCallback.h"
#include "link/bridge/ConvenienceBridge.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;

// Takes the arguments by value, so a test may leave them zeroed or fill in one field; the callback
// gets a pointer to this copy, valid for the length of the call.
int btle(int code, void* object = nullptr, Bthp_CallbackArgs args = {})
{
    return BtLeCoreCallback::callback(code, object, &args);
}

int classic(int code, void* object = nullptr, Btp_CallbackArgs args = {})
{
    return BtCoreCallback::callback(code, object, &args);
}

TEST(PlatformCallbacks, WithoutCoreTheyAnswerNotStarted)
{
    BridgeRig rig(false);
    // Codes that need the core answer -1801, while the others, among them the made-up 99, are
    // ignored with 0. The code is streamed because the loop would otherwise hide which one failed.
    for (const int code : {2, 4, 7, 8, 9, 10, 12, 13, 15, 16, 17, 19, 20}) EXPECT_EQ(btle(code), -1801) << code;
    for (const int code : {1, 5, 6, 11, 14, 18, 99}) EXPECT_EQ(btle(code), 0) << code;
    // A found peripheral has its own answer, the same one a running core gives when no scan
    // callback is registered.
    EXPECT_EQ(btle(Bthp_OpPeripheralFound), -1000);
    for (const int code : {2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(classic(code), -1801) << code;
    for (const int code : {1, 10}) EXPECT_EQ(classic(code), 0) << code;
}

// The sent text and the later reply are separate columns because they can differ: an unauthorised
// adapter is announced as notauthorized, but a query then answers notsupported.
struct PowerCase {
    int code;
    std::string sent;
    std::string reply;
    int32_t state;
    // Null where no error line is looked for.
    const char* errorLine;
};

TEST(PlatformCallbacks, PowerReports)
{
    const PowerCase cases[] = {
        {Bthp_OpPoweredOff, "b:getbthstate(state=off;)", "off", -109, "Bluetooth device is off - please turn on.\n"},
        {Bthp_OpPoweredOn, "b:getbthstate(state=on;)", "on", 0, nullptr},
        {Bthp_OpUnsupported, "b:getbthstate(state=notsupported;)", "notsupported", -108,
         "Bluetooth is not supported on this device.\n"},
        {Bthp_OpUnauthorized, "b:getbthstate(state=notauthorized;)", "notsupported", -108,
         "Bluetooth use is not authorized on this device.\n"},
    };
    BridgeRig rig;
    for (const PowerCase& c : cases) {
        // Drops the records of the previous case, since the message list is compared whole and
        // must hold a single entry.
        rig.clearRecords();
        EXPECT_EQ(btle(c.code), 0);
        EXPECT_EQ(rig.messages(), (std::vector<test::HostMessage>{{nullptr, c.sent}}));
        std::string reply;
        // Asks through the ordinary message route, so the remembered state is checked as well as
        // the announcement.
        rig.send(nullptr, "b:getbthstate()", &reply);
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(bluetoothLeState(), c.state);
        if (c.errorLine != nullptr) {
            EXPECT_TRUE(rig.loggedError(c.errorLine));
        }
    }
}

// The platform reports its power state when it changes; a restarted core still knows it.
TEST(PlatformCallbacks, PowerStateSurvivesARestart)
{
    BridgeRig rig;
    rig.queue.runUntilIdle();
    // Covers both ways to restart: the host calling KCB_init directly and the corereset message,
    // which arrives through the core being replaced.
    for (const char* restart : {"KCB_init", "b:corereset()"}) {
        if (std::string(restart) == "KCB_init") {
            KCB_init();
        } else {
            rig.send(nullptr, restart);
        }
        // Registers the host's callbacks with the new core before the queue runs, so they are in
        // place for whatever it delivers.
        BridgeRig::registerCallbacks();
        rig.queue.runUntilIdle();
        std::string reply;
        EXPECT_EQ(rig.send(nullptr, "b:getbthstate()", &reply), 0);
        EXPECT_EQ(reply, "on") << restart;
    }
}

// A status the platform does not name counts as disconnected, and the platform lets go of the
// peripheral.
TEST(PlatformCallbacks, UnknownPeripheralStatusDisconnects)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(9);
    void* toy = rig.connect(*robot);
    // Fetched while the robot is still connected, because the checks after the disconnect need the
    // platform's pointer.
    void* peripheral = ConvenienceBridge::instance()->toy(toy)->connection()->platformPeripheral();
    ASSERT_NE(peripheral, nullptr);
    Bthp_CallbackArgs args{};
    args.status = 5;
    EXPECT_EQ(btle(Bthp_OpPeripheralStatus, peripheral, args), 0);
    EXPECT_EQ(rig.statesOf(toy).back(), 0);
    // The platform refuses a write id for a peripheral it has let go, which shows that the release
    // went beyond the toy's own state.
    EXPECT_EQ(Bthp_getNextWriteId(peripheral), -104);
    EXPECT_TRUE(rig.loggedInfo("btleCallback_peripheralStatus(" + testing::PrintToString(peripheral) + ", 5)"));
}

TEST(PlatformCallbacks, WakeDisconnectsTheRobotsToldToSleep)
{
    BridgeRig rig;
    const auto sleeper = rig.world->addRobot(9);
    const auto other = rig.world->addRobot(1);
    void* toy = rig.connect(*sleeper);
    rig.connect(*other);
    // Only the sleeper gets the mark; the other robot is the control that must stay linked through
    // the same wake report.
    ConvenienceBridge::instance()->toy(toy)->setDisconnectAfterSleep(true);
    EXPECT_EQ(btle(Bthp_OpDidWake), 0);
    // The link is examined after the queue has had two seconds to carry out the disconnect.
    rig.queue.advance(2s);
    EXPECT_FALSE(sleeper->isLinked());
    EXPECT_TRUE(other->isLinked());
}

TEST(PlatformCallbacks, ClassicReports)
{
    BridgeRig rig;
    void* discovery = reinterpret_cast<void*>(0x35);
    // Stores the bare pointer, which is fine for the string literals passed here since they
    // outlive the call.
    const auto found = [](const char* ds) {
        Btp_CallbackArgs args{};
        args.discoveryString = ds;
        return args;
    };
    Btp_CallbackArgs paired{};
    paired.pairedNames = "Ball-1,Ball-2";
    Btp_CallbackArgs badPaired{};
    badPaired.pairedNames = "Ball(1)";
    Btp_CallbackArgs farStatus{};
    farStatus.status = 9;

    rig.clearRecords();
    // The discovery string brings its own closing ";", which ends the value in the message and
    // does not count as a delimiter inside it.
    EXPECT_EQ(classic(Btp_OpAccessoryFound, discovery, found("Ball-1/B/00:11:22:33:44:55;")), 0);
    EXPECT_EQ(classic(Btp_OpAccessoryFound, discovery, found("Ba;ll/B/00:11:22:33:44:55;")), 0);
    EXPECT_EQ(classic(Btp_OpPairedNames, nullptr, paired), 0);
    EXPECT_EQ(classic(Btp_OpPairedNames, nullptr, badPaired), 0);
    EXPECT_EQ(classic(Btp_OpPeripheralStatus, discovery, farStatus), 0);
    EXPECT_EQ(classic(Btp_OpPoweredOff), 0);
    EXPECT_EQ(classic(Btp_OpPoweredOn), 0);
    EXPECT_EQ(classic(Btp_OpUnsupported), 0);
    // Eight reports lead to five messages. The accessory with ";" inside its name, the paired
    // names with parentheses and the status 9 produce none, yet the callback still answers 0 for
    // them. A found accessory is sent on behalf of the discovery object, the other messages with a
    // null sender. The comma between paired names is left as it is, so a parser reads two values.
    EXPECT_EQ(rig.messages(), (std::vector<test::HostMessage>{
                                  {discovery, "b:btscanfound(ds=Ball-1/B/00:11:22:33:44:55;)"},
                                  {nullptr, "b:getpairedclassic(commaseparatednames=Ball-1,Ball-2;)"},
                                  {nullptr, "b:getbthstate(state=off;)"},
                                  {nullptr, "b:getbthstate(state=on;)"},
                                  {nullptr, "b:getbthstate(state=notsupported;)"},
                              }));
    EXPECT_TRUE(rig.loggedError("Bluetooth device is not supported.\n"));
    EXPECT_TRUE(rig.loggedError(
        "Not reporting accessory Ba;ll/B/00:11:22:33:44:55;: its discovery string holds a Mesk delimiter"));
}

}  // namespace
}  // namespace kuldar
