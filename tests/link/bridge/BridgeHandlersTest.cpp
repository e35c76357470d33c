// What each Mesk message of the core answers, replies and sends, and what bad text does.
#include "link/bridge/ConvenienceBridge.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;

// Who the message is sent for: the core itself, a robot without a link, or a handle that no
// robot of the core has.
enum class To { Core, UnlinkedToy, Stranger };

// One row of the table below: the text, who it is sent for, and what must come of it. Rows fill
// the fields by position, so their order here matters.
struct Case {
    const char* text;
    To to;
    int32_t result;
    std::string reply;
    std::vector<std::string> sent;
    // Left empty, the log is not looked at, which is not the same as expecting no error. The line
    // is given without the "*** ERROR *** " that loggedError puts in front.
    std::optional<std::string> errorLine;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.text; }

// 70 * 1024 makes 71680 filler characters, more than 64 KiB. This must stay above kCases, whose
// last row takes c_str() while the statics are built in order of definition; placed below, the row
// would read a string not yet constructed.
const std::string kHuge = "b:getbuildid(a=" + std::string(70 * 1024, 'x') + ";)";

// The recipient can decide the result: b:disconnecttoy() gives -1606 for the core, 0 for an
// unlinked robot and -1802 for a stranger. The ds rows pick parts between slashes: TX-12AB/L-61/X
// has the name TX-12AB and the signal -61, and with the later parts gone the signal is answered as
// 127.
const Case kCases[] = {
    {"b:getbuildid()", To::Core, 0, "develop-89", {"b:getbuildid(vers=develop-89;)"}, {}},
    {"b:getcfg()", To::Core, 0, "val=", {"b:getcfg(val=)"}, {}},
    {"b:jniexceptioncheck()", To::Core, 0, "ok", {"b:jniexceptioncheck(val=0;)"}, {}},
    {"b:getbthstate()", To::Core, 0, "on", {"b:getbthstate(state=on;)"}, {}},
    {"b:getpairedclassic()", To::Core, -200, "", {}, {}},
    {"b:bthleserviceloop()", To::Core, 0, "", {}, {}},
    {"b:setlogs(enable=1;)", To::Core, 0, "", {}, {}},
    {"b:createbuf()", To::Core, 0, "n1", {"b:createbuf(buf=n1;size=128)"}, {}},
    {"b:destroybuf()", To::Core, -1609, "", {}, {}},
    {"b:destroybuf(buf=n9;)", To::Core, -1606, "", {}, "couldn't find buffer n9"},
    {"b:getnameds(ds=TX-12AB/L-60/X;)", To::Core, 0, "TX-12AB", {}, {}},
    {"b:getnameds(ds=/L-60/X;)", To::Core, 0, "<unnamed>", {}, {}},
    {"b:getnameds(ds)", To::Core, -1606, "", {}, "Syntax error: ARG must be followed by = VALUE"},
    {"b:getidds(ds=TX-12AB/L-60/X1;)", To::Core, 0, "X1", {}, {}},
    {"b:getidds(ds=TX-12AB;)", To::Core, -106, "", {}, {}},
    {"b:gettypeds(ds=tx-12AB/L-60/X;)", To::Core, 0, "1", {}, {}},
    {"b:gettypeds(ds=QQ-1/L-60/X;)", To::Core, 0, "0", {}, {}},
    {"b:gettypeds(ds=Ball/B/00:11:22;)", To::Core, 0, "7", {}, {}},
    {"b:getrssids(ds=TX-12AB/L-61/X;)", To::Core, 0, "-61", {}, {}},
    {"b:getrssids(ds=TX-12AB;)", To::Core, 0, "127", {}, {}},
    {"b:settoyfilter(name=anything;)", To::Core, 0, "", {}, {}},
    {"b:settoyfilter(name=prefix;)", To::Core, -1606, "", {},
     "Cannot set name prefix scanner filter, there are no prefixes specified"},
    {"b:settoyfilter(name=a,b;)", To::Core, -1606, "", {}, "Cannot set scanner filter, no name provided"},
    {"b:settoyfilter()", To::Core, -1606, "", {}, "Cannot set scanner filter, no name provided"},
    {"b:settoyfilter(name=proximity;)", To::Core, -1606, "", {},
     "Cannot set proximity scanner filter, there is no threshold specified"},
    {"b:settoyfilter(name=proximity;threshold=near;)", To::Core, -1606, "", {},
     "Cannot set proximity scanner filter, the threshold is not a number: near"},
    {"b:settoyfilter(name=nearest;)", To::Core, -1606, "", {}, "Unrecognized scanner filter name: nearest"},
    {"b:stoplookfortoys()", To::Core, -103, "", {}, {}},
    {"b:fwgetversmainapp()", To::Core, -1606, "", {}, {}},
    {"b:disconnecttoy()", To::Core, -1606, "", {}, {}},
    {"b:reconnecttoy()", To::Core, -1606, "", {}, {}},
    {"b:sleepanddisconnect()", To::Core, -1616, "", {}, {}},
    {"b:setapicommandqueue(enable=1;)", To::Core, -1616, "", {}, {}},
    {"b:initshell()", To::Core, -1617, "", {}, {}},
    {"b:connecttoyds()", To::UnlinkedToy, -1, "", {}, "Bridge: no discovery string provided!"},
    {"b:disconnecttoy()", To::UnlinkedToy, 0, "", {}, {}},
    {"b:reconnecttoy()", To::UnlinkedToy, -1, "", {}, {}},
    {"b:sleepanddisconnect()", To::UnlinkedToy, -1616, "", {}, {}},
    {"b:setapicommandqueue(enable=1;)", To::UnlinkedToy, -1616, "", {}, {}},
    {"b:initshell()", To::UnlinkedToy, -1617, "", {}, {}},
    {"s:hello", To::UnlinkedToy, -1, "", {}, {}},
    {"b:connecttoyds(ds=ZU-1/L-60/X;)", To::Stranger, -1802, "", {}, {}},
    {"b:disconnecttoy()", To::Stranger, -1802, "", {}, {}},
    {"s:hello", To::Core, -1802, "", {}, {}},
    // Bad text: the router's codes, and nothing happens.
    {"b", To::Core, -1601, "", {}, "Syntax error: second character must be a colon"},
    {"bx:getbuildid()", To::Core, -1601, "", {}, "Syntax error: second character must be a colon"},
    {"b: getbuildid()", To::Core, -1602, "", {}, "* mesk 'b: getbuildid' not handled"},
    {"c:lookfortoys()", To::Core, -1602, "", {}, "* mesk 'c:lookfortoys' not handled"},
    {"b:nosuchthing(a=1;)", To::Core, -1602, "", {}, "* mesk 'b:nosuchthing' not handled"},
    {kHuge.c_str(), To::Core, -1601, "", {}, {}},
};

// Each row runs as a test of its own with a new rig, which is why the b:createbuf() row can count
// on the name n1.
class EveryMessage : public ::testing::TestWithParam<Case> {};

TEST_P(EveryMessage, AnswersRepliesAndSends)
{
    const Case& c = GetParam();
    BridgeRig rig;
    // Work the start left on the main queue runs now, so it cannot mix with what the row's message
    // causes.
    rig.queue.runUntilIdle();
    void* toy = rig.createToy();
    // 0x2468 is a bare number and no robot's address. The core has to turn it away by looking it
    // up; following it as a pointer would be undefined behaviour.
    void* object = c.to == To::Core ? nullptr : c.to == To::UnlinkedToy ? toy : reinterpret_cast<void*>(0x2468);
    rig.clearRecords();

    std::string reply;
    EXPECT_EQ(rig.send(object, c.text, &reply), c.result);
    // Work the message posted runs in this second, so a text sent late is still compared below.
    rig.queue.advance(1s);
    // A negative result must come without a reply, whatever the row says.
    EXPECT_EQ(reply, c.result < 0 ? "" : c.reply);
    // The whole list is compared, so an extra text or another order fails as well as a missing
    // one.
    EXPECT_EQ(rig.texts(), c.sent);
    for (const auto& message : rig.messages()) EXPECT_EQ(message.sender, object);
    if (c.errorLine) {
        EXPECT_TRUE(rig.loggedError(*c.errorLine)) << testing::PrintToString(rig.log.errors());
    }
    // The robot exists in the core and stranger rows too, so this shows for each row that no state
    // was reported, even when a connect was refused for lack of a discovery string.
    EXPECT_EQ(rig.statesOf(toy), std::vector<int>{});
}

// Without values gtest would have no tests to run here. They are numbered by row, so a row put in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, EveryMessage, ::testing::ValuesIn(kCases));

TEST(BridgeHandlers, BufferCapacities)
{
    BridgeRig rig;
    // The size is read with its prefix (0x20 is 32, 010 is octal 8), cut to its low 16 bits and
    // then held to 8192. So 70000 - 65536 gives 4464 and 0x10000 gives 0; with the limit applied
    // first, both would come out as 8192.
    const std::pair<const char*, const char*> sizes[] = {
        {"0x10000", "b:createbuf(buf=n1;size=0)"},    {"70000", "b:createbuf(buf=n2;size=4464)"},
        {"9000", "b:createbuf(buf=n3;size=8192)"},    {"0x20", "b:createbuf(buf=n4;size=32)"},
        {"010", "b:createbuf(buf=n5;size=8)"},
    };
    for (const auto& [size, sent] : sizes) {
        rig.clearRecords();
        EXPECT_EQ(rig.send(nullptr, std::string("b:createbuf(size=") + size + ";)"), 0);
        EXPECT_EQ(rig.texts(), std::vector<std::string>{sent});
    }
    // N1 finds the buffer made as n1, so case does not count in names. The second destroy fails
    // because the buffer is already gone.
    EXPECT_EQ(rig.send(nullptr, "b:destroybuf(buf=N1;)"), 0);
    EXPECT_EQ(rig.send(nullptr, "b:destroybuf(buf=n1;)"), -1606);

    // A restarted core names its buffers from n1 again.
    EXPECT_EQ(rig.send(nullptr, "b:corereset()"), 0);
    BridgeRig::registerCallbacks();
    std::string reply;
    EXPECT_EQ(rig.send(nullptr, "b:createbuf()", &reply), 0);
    // Five buffers were made before the reset, so a counter that survived it would give n6 here.
    EXPECT_EQ(reply, "n1");
}

TEST(BridgeHandlers, SetLogsSwitchesTheSink)
{
    BridgeRig rig;
    EXPECT_EQ(rig.send(nullptr, "b:setlogs(disable=1;)"), 0);
    rig.log.clear();
    rig.send(nullptr, "b:getcfg()");
    EXPECT_TRUE(rig.log.infos().empty());
    // The presence of enable switches the log on, not its value: enable=0 does it too, early
    // enough for this very call to log its result.
    EXPECT_EQ(rig.send(nullptr, "b:setlogs(enable=0;)"), 0);
    EXPECT_TRUE(rig.loggedInfo("KCB_sendMesk sent: 0"));
    rig.send(nullptr, "b:setlogs()");
    // The switching call may itself have logged, so the capture is emptied before checking that
    // the next call stays silent.
    rig.log.clear();
    rig.send(nullptr, "b:getcfg()");
    EXPECT_TRUE(rig.log.infos().empty());
    // Leaves the sink on, so the test does not end with logging switched off.
    rig.send(nullptr, "b:setlogs(enable=1;)");
}

// The robot work a message asks for, on a linked robot of each protocol version.
class LinkedRobot : public ::testing::TestWithParam<int32_t> {};

TEST_P(LinkedRobot, SleepsAndDisconnects)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(GetParam());
    void* toy = rig.connect(*robot);
    EXPECT_EQ(rig.send(toy, "b:setapicommandqueue(enable=1;)"), 0);
    EXPECT_EQ(rig.send(toy, "b:sleepanddisconnect()"), 0);
    // Virtual time for the sleep command, its answer and the disconnect that follows; nothing of
    // this runs while the queue stands still.
    rig.queue.advance(3s);
    EXPECT_EQ(rig.statesOf(toy).back(), 0);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_FALSE(robot->isAwake());
    const auto responses = rig.responses();
    ASSERT_FALSE(responses.empty());  // the sleep command's answer still reaches the host
    const auto& answer = responses.back();
    // The sleep command's ids depend on the apiVersion of the robot's model: 0x00 and 0x22 for
    // version 1, 0x13 and 0x01 for the others.
    EXPECT_EQ(answer.deviceId, robot->model().apiVersion == 1 ? 0x00 : 0x13);
    EXPECT_EQ(answer.commandId, robot->model().apiVersion == 1 ? 0x22 : 0x01);
}

// The messages answer what the link made of them: a robot without a shell characteristic
// refuses both, one with a shell takes the text (the platform's write result).
TEST_P(LinkedRobot, ShellMessagesAnswerTheLinksResult)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(GetParam());
    void* toy = rig.connect(*robot);
    const bool hasShell = GetParam() == 9;
    EXPECT_EQ(rig.send(toy, "b:initshell()"), hasShell ? 0 : -1200);
    const int32_t sent = rig.send(toy, "s:help");
    if (hasShell) {
        EXPECT_GE(sent, 0);
    } else {
        EXPECT_EQ(sent, -1200);
    }
    // Logged even when the link refuses the text, and with the "s:" already cut off.
    EXPECT_TRUE(rig.loggedInfo("Sending shell command: help"));
    rig.queue.advance(1s);
    // Neither a refused nor an accepted shell message may disturb the link, so the states are
    // still just those of the connect.
    EXPECT_EQ(rig.statesOf(toy), (std::vector<int>{1, 2}));
}

TEST_P(LinkedRobot, DisconnectsAndReconnects)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(GetParam());
    void* toy = rig.connect(*robot);
    EXPECT_EQ(rig.send(toy, "b:disconnecttoy()"), 0);
    rig.queue.advance(2s);
    EXPECT_FALSE(robot->isLinked());
    // No discovery string is given: the robot object must still know its robot from the first
    // connect. One that was never connected answers -1, as the table shows.
    EXPECT_EQ(rig.send(toy, "b:reconnecttoy()"), 0);
    rig.queue.advance(10s);
    EXPECT_TRUE(robot->isLinked());
    EXPECT_EQ(rig.statesOf(toy).back(), 2);
}

// Robot 7 is left out because it is a classic one, and its shell answers differ; see the next
// test.
INSTANTIATE_TEST_SUITE_P(Versions, LinkedRobot, ::testing::Values(1, 9, 15));

TEST(BridgeHandlers, AClassicLinkHasNoShell)
{
    BridgeRig rig;
    void* toy = rig.connect(*rig.world->addRobot(7));
    // Starting the shell gives -1 here, while a robot of the other kind without a shell gives
    // -1200. Sending text gives -1200 for both.
    EXPECT_EQ(rig.send(toy, "b:initshell()"), -1);
    EXPECT_EQ(rig.send(toy, "s:help"), -1200);
}

// The host calls on the main queue: the answer is the connect's own. From another thread the
// connect is posted and the answer is 0; either way a refused connect ends in state 3.
TEST(BridgeHandlers, AConnectTheLinkRefusesIsAnsweredAndEndsInFailure)
{
    const std::string unknown = "b:connecttoyds(ds=ZU-0001/L-60/0A1B2C3D-0000-4000-8000-00000000ABCD;)";
    for (const bool fromAnotherThread : {false, true}) {
        SCOPED_TRACE(fromAnotherThread);
        BridgeRig rig;
        void* toy = rig.createToy();
        // Starts at a value neither round expects, so a call that never stored its result would
        // fail the check.
        int32_t result = 1;
        if (fromAnotherThread) {
            std::thread host([&] { result = rig.send(toy, unknown); });
            // The join must come before result is read: it is a plain variable written by the
            // other thread.
            host.join();
        } else {
            result = rig.send(toy, unknown);
        }
        EXPECT_EQ(result, fromAnotherThread ? 0 : -12);
        rig.queue.advance(1s);
        EXPECT_EQ(rig.statesOf(toy), (std::vector<int>{1, 3}));
        // The log has the connect's own -12 in both rounds, also where the caller was told 0,
        // because the line is written once the connect has really run.
        EXPECT_TRUE(rig.loggedInfo("Bridge: started connection to toy ZU-0001/L-60/0A1B2C3D-0000-4000-8000-00000000ABCD: -12"));
    }
}

// A classic robot whose session cannot open after the connect was taken (the adapter went off
// in between) must not stay connecting.
TEST(BridgeHandlers, AClassicSessionThatCannotOpenEndsTheConnectInFailure)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(7);
    void* toy = rig.createToy();
    EXPECT_EQ(rig.send(toy, "b:connecttoyds(ds=" + test::discoveryStringOf(*robot) + ";)"), 0);
    // The adapter must go off after the connect was accepted and before the queue moves. Switched
    // off earlier, the connect would meet the missing adapter itself, which is another case.
    rig.world->setAdapterPowered(false);
    rig.queue.advance(10s);
    EXPECT_EQ(rig.statesOf(toy), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace kuldar
