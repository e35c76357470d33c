// The flat interface: starting and stopping, result codes, handles, replies and callbacks.
#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/HostCallbacks.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;

// Callbacks that do nothing, there to have valid function pointers to register and remove.
int ignoreMesk(void*, const char*) { return 0; }
int ignoreResponse(void*, uint8_t, uint8_t, const uint8_t*, uint32_t, uint8_t) { return 0; }
int ignoreFailure(void*, uint8_t, uint8_t, uint8_t, uint8_t) { return 0; }

TEST(FlatInterface, WithoutCoreEveryCallAnswersNotStarted)
{
    // The queue, platforms and robots are in place, but KCB_init has not been called.
    BridgeRig rig(false);
    void* handle = nullptr;
    const uint8_t byte = 0;
    EXPECT_EQ(KCB_setMeskCallback(&ignoreMesk), KCB_NotStarted);
    EXPECT_EQ(KCB_clearMeskCallback(&ignoreMesk), KCB_NotStarted);
    EXPECT_EQ(KCB_addApiResponseCallback(&ignoreResponse), KCB_NotStarted);
    EXPECT_EQ(KCB_removeApiResponseCallback(&ignoreResponse), KCB_NotStarted);
    EXPECT_EQ(KCB_addCommandFailedCallback(&ignoreFailure), KCB_NotStarted);
    EXPECT_EQ(KCB_removeCommandFailedCallback(&ignoreFailure), KCB_NotStarted);
    EXPECT_EQ(KCB_sendMesk(nullptr, "b:getbuildid()", nullptr, nullptr), KCB_NotStarted);
    // The address of a local variable is no robot, yet the answer is KCB_NotStarted: the missing
    // core is noticed before the handle is judged.
    EXPECT_EQ(KCB_sendCommandToToy(&handle, 0x10, 0x00, &byte, 1, 255), KCB_NotStarted);
    EXPECT_EQ(KCB_createObject(&handle, KCB_ObjectToy), KCB_NotStarted);
    EXPECT_EQ(KCB_destroyObject(handle, KCB_ObjectToy), KCB_NotStarted);
    // Freeing a string does not ask for a core, so a null pointer gets its own code here.
    EXPECT_EQ(KCB_freeString(nullptr), KCB_BadArgument);

    EXPECT_EQ(rig.startCore(), KCB_InitSucceeded);
    KCB_final();
    // A stopped core answers as one that was never started.
    EXPECT_EQ(KCB_createObject(&handle, KCB_ObjectToy), KCB_NotStarted);
}

TEST(FlatInterface, ObjectsOfEachKind)
{
    BridgeRig rig;
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(KCB_createObject(&first, KCB_ObjectBtLeDiscovery), 0);
    ASSERT_EQ(KCB_createObject(&second, KCB_ObjectBtLeDiscovery), 0);
    for (void* handle : {first, second}) {
        // These handles are numbers from 1000 to 9999 and not addresses, so they must not be
        // dereferenced.
        EXPECT_GE(reinterpret_cast<uintptr_t>(handle), 1000U);
        EXPECT_LE(reinterpret_cast<uintptr_t>(handle), 9999U);
        EXPECT_EQ(KCB_destroyObject(handle, KCB_ObjectBtLeDiscovery), 0);
    }
    // Destroying this kind succeeds even for 42, which lies outside the range handed out. The
    // classic kind below is stricter: destroying it a second time fails.
    EXPECT_EQ(KCB_destroyObject(reinterpret_cast<void*>(42), KCB_ObjectBtLeDiscovery), 0);
    EXPECT_EQ(ConvenienceBridge::instance()->toys().size(), 0U);

    void* classic = nullptr;
    ASSERT_EQ(KCB_createObject(&classic, KCB_ObjectClassicDiscovery), 0);
    EXPECT_EQ(KCB_destroyObject(classic, KCB_ObjectClassicDiscovery), 0);
    EXPECT_LT(KCB_destroyObject(classic, KCB_ObjectClassicDiscovery), 0);

    for (const int32_t type : {0, 4}) {
        // The rig's address serves as a value the core could not produce, so the check below shows
        // that a failed create leaves the caller's pointer alone.
        void* untouched = &rig;
        EXPECT_EQ(KCB_createObject(&untouched, type), KCB_BadArgument);
        EXPECT_EQ(untouched, &rig);
        EXPECT_TRUE(rig.loggedError("Could not create object!  Invalid object type: " + std::to_string(type)));
        // The type alone decides the refusal, as the logged line names the type and not the
        // handle.
        EXPECT_EQ(KCB_destroyObject(first, type), KCB_BadArgument);
        EXPECT_TRUE(rig.loggedError("Could not destroy object!  Invalid object type: " + std::to_string(type)));
    }
    // With nowhere to put the handle the call fails, and the count below shows that no robot was
    // made and left behind.
    EXPECT_EQ(KCB_createObject(nullptr, KCB_ObjectToy), KCB_BadArgument);
    EXPECT_EQ(ConvenienceBridge::instance()->toys().size(), 0U);
}

// Every road by which robots go leaves their handles dead for good: the core answers -1802 and
// touches no freed robot, and no later robot gets an old handle.
enum class Loss { Destroyed, Restarted, Reset, Finalised };

class LostRobot : public ::testing::TestWithParam<Loss> {};

TEST_P(LostRobot, HandleIsRefusedEverywhere)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(9);
    void* toy = rig.connect(*robot);
    // Collects the handles seen so far, starting with the lost one; inserting one that is already
    // there would give false.
    std::set<void*> handles{toy};

    switch (GetParam()) {
    case Loss::Destroyed: EXPECT_EQ(KCB_destroyObject(toy, KCB_ObjectToy), 0); break;
    // Starting a core that is already running replaces it, and its robots go with it.
    case Loss::Restarted: EXPECT_EQ(KCB_init(), KCB_InitSucceeded); break;
    // The reset is sent for the very robot it removes, so the core must still finish this call and
    // answer it.
    case Loss::Reset: EXPECT_EQ(rig.send(toy, "b:corereset()"), 0); break;
    case Loss::Finalised:
        KCB_final();
        EXPECT_EQ(KCB_init(), KCB_InitSucceeded);
        break;
    }
    // A restart drops the callbacks. Without this the empty list at the end would prove nothing,
    // because no message could be recorded.
    BridgeRig::registerCallbacks();
    rig.queue.advance(2s);
    // The link must really go down at the robot, and not just be forgotten by the core.
    EXPECT_FALSE(robot->isLinked());
    // Losing the robot may itself have been reported; from here on nothing may come.
    rig.clearRecords();

    const uint8_t data[] = {1, 2};
    EXPECT_EQ(KCB_sendCommandToToy(toy, 0x10, 0x00, data, 2, 255), KCB_BadArgument);
    for (const char* text : {"b:connecttoyds(ds=ZU-1/L-60/X;)", "b:sleepanddisconnect()", "b:setapicommandqueue(enable=1;)",
                             "b:disconnecttoy()", "b:reconnecttoy()", "b:initshell()", "s:hello"}) {
        EXPECT_EQ(rig.send(toy, text), KCB_BadArgument) << text;
    }
    EXPECT_EQ(KCB_destroyObject(toy, KCB_ObjectToy), KCB_BadArgument);
    // Eight new robots make reuse of a freed address likely to show: each handle must differ from
    // the lost one and from the others.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(handles.insert(rig.createToy()).second);
    rig.queue.advance(1s);
    EXPECT_TRUE(rig.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, LostRobot,
                         ::testing::Values(Loss::Destroyed, Loss::Restarted, Loss::Reset, Loss::Finalised));

TEST(FlatInterface, RestartLeavesNoRobotAndNoCallback)
{
    BridgeRig rig;
    rig.createToy();
    EXPECT_EQ(KCB_init(), KCB_InitSucceeded);
    EXPECT_EQ(ConvenienceBridge::instance()->toys().size(), 0U);
    rig.clearRecords();
    // The message is still handled and answers 0; its text is not delivered, because the new core
    // has no Mesk callback.
    EXPECT_EQ(rig.send(nullptr, "b:getbuildid()"), 0);
    EXPECT_TRUE(rig.messages().empty());
}

TEST(FlatInterface, RepliesAndTheirLength)
{
    BridgeRig rig;
    uint32_t length = 99;
    // The length is filled in even when the caller wants no reply: "develop-89" has 10 characters.
    EXPECT_EQ(KCB_sendMesk(nullptr, "b:getbuildid()", nullptr, &length), 0);
    EXPECT_EQ(length, 10U);

    char sentinel = 0;
    // Points at a local character so that a write to the pointer would show. A message without a
    // reply leaves it alone but sets the length to 0.
    char* reply = &sentinel;
    length = 99;
    EXPECT_EQ(KCB_sendMesk(nullptr, "b:setlogs(enable=1;)", &reply, &length), 0);
    EXPECT_EQ(reply, &sentinel);
    EXPECT_EQ(length, 0U);

    EXPECT_EQ(KCB_sendMesk(nullptr, "b:getpairedclassic()", &reply, &length), -200);
    EXPECT_EQ(reply, &sentinel);
    EXPECT_EQ(length, 0U);
    length = 99;
    EXPECT_EQ(KCB_sendMesk(nullptr, "b:getnameds()", &reply, &length), -1606);
    // This failure leaves the length untouched as well, so a caller must look at the result before
    // using it.
    EXPECT_EQ(length, 99U);

    reply = nullptr;
    EXPECT_EQ(KCB_sendMesk(nullptr, "b:getnameds(ds=KS-77/L-50/Q;)", &reply, &length), 0);
    ASSERT_NE(reply, nullptr);
    // The reply ends with a zero byte, which the length of 5 does not count. It belongs to the
    // caller until KCB_freeString.
    EXPECT_STREQ(reply, "KS-77");
    EXPECT_EQ(length, 5U);
    EXPECT_EQ(KCB_freeString(reply), 0);
    EXPECT_EQ(KCB_sendMesk(nullptr, nullptr, &reply, &length), KCB_BadArgument);
    EXPECT_TRUE(rig.loggedInfo("KCB_sendMesk: b:getbuildid()"));
    EXPECT_TRUE(rig.loggedInfo("KCB_sendMesk sent: 0"));
    EXPECT_TRUE(rig.loggedInfo("KCB_sendMesk DONE: b:getbuildid()"));
}

// The callbacks a delivery calls are those listed when it began.
TEST(HostCallbackLists, DeliverFromACopy)
{
    // Static because the callbacks are plain functions and get no pointer through which to reach
    // the test's variables.
    static HostCallbacks* lists = nullptr;
    static std::vector<std::string> calls;
    struct Callbacks {
        static int first(void*, uint8_t, uint8_t, const uint8_t*, uint32_t, uint8_t)
        {
            calls.push_back("first");
            // The callback removes itself while it is being called, then one of the two entries of
            // second, and adds third. None of this may alter the delivery under way.
            lists->removeApiResponse(&first);
            lists->removeApiResponse(&second);
            lists->addApiResponse(&third);
            return 0;
        }
        static int second(void*, uint8_t, uint8_t, const uint8_t*, uint32_t, uint8_t)
        {
            calls.push_back("second");
            return 0;
        }
        static int third(void*, uint8_t, uint8_t, const uint8_t*, uint32_t, uint8_t)
        {
            calls.push_back("third");
            return 0;
        }
    };
    HostCallbacks callbacks;
    lists = &callbacks;
    calls.clear();
    callbacks.addApiResponse(&Callbacks::first);
    callbacks.addApiResponse(&Callbacks::second);
    callbacks.addApiResponse(&Callbacks::second);
    callbacks.deliverApiResponse(nullptr, 1, 2, nullptr, 0, 0xFF);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    calls.clear();
    callbacks.deliverApiResponse(nullptr, 1, 2, nullptr, 0, 0xFF);
    // The list was first, second, second. Without first and one second, and with third at the end,
    // second and third remain.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
    // The static pointer must not outlive the local object it points to.
    lists = nullptr;
}

// A response callback added twice hears each response twice, until it is removed once.
TEST(FlatInterface, ResponseCallbackAddedTwice)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(9);
    void* toy = rig.connect(*robot);
    // The rig has already registered this function, so it is now listed twice.
    KCB_addApiResponseCallback(&BridgeRig::apiResponseCallback);
    KCB_sendCommandToToy(toy, 0x10, 0x00, nullptr, 0, 255);
    rig.queue.advance(1s);
    // One command gives two records. The count runs from the connect on, so it also shows that
    // connecting passed no response to the host.
    EXPECT_EQ(rig.responses().size(), 2U);
    KCB_removeApiResponseCallback(&BridgeRig::apiResponseCallback);
    KCB_sendCommandToToy(toy, 0x10, 0x00, nullptr, 0, 255);
    rig.queue.advance(1s);
    // The records are not cleared: the two from before and one new one make three.
    EXPECT_EQ(rig.responses().size(), 3U);
}

// A host callback may call back into the core: the core holds no lock while it calls out.
TEST(FlatInterface, CallbacksMayCallTheCore)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(9);
    void* toy = rig.connect(*robot);
    std::vector<int32_t> results;
    rig.onMesk = [&](const test::HostMessage& message) {
        // The b:getcfg() sent below is reported through this same hook; without the check each
        // report would send another and the recursion would not end.
        if (message.text != "b:getbuildid(vers=develop-89;)") return;
        results.push_back(KCB_sendMesk(nullptr, "b:getcfg()", nullptr, nullptr));
        results.push_back(KCB_sendCommandToToy(toy, 0x10, 0x00, nullptr, 0, 255));
        results.push_back(KCB_setMeskCallback(&BridgeRig::meskCallback));
        // Removed and added again, the callback is listed once, which is why one response is
        // expected at the end.
        results.push_back(KCB_removeApiResponseCallback(&BridgeRig::apiResponseCallback));
        results.push_back(KCB_addApiResponseCallback(&BridgeRig::apiResponseCallback));
    };
    EXPECT_EQ(rig.send(nullptr, "b:getbuildid()"), 0);
    rig.queue.advance(1s);
    // Five results also show that the hook's body ran just once.
    EXPECT_EQ(results, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(rig.received("b:getcfg(val=)"));
    EXPECT_EQ(rig.responses().size(), 1U);
}

// The core's own processor addressing: 255 names no processor, any other target names one and
// asks the answer back to processor 1.
TEST(FlatInterface, CommandTargets)
{
    BridgeRig rig;
    const auto rover = rig.world->addRobot(15);
    void* toy = rig.connect(*rover);
    // Connecting sends commands of its own, so the test counts from here.
    const std::size_t before = rover->receivedCommands().size();
    const uint8_t data[] = {0xAB};
    EXPECT_EQ(KCB_sendCommandToToy(toy, 0x10, 0x00, data, 1, 255), 0);
    EXPECT_EQ(KCB_sendCommandToToy(toy, 0x10, 0x00, data, 1, 18), 0);
    // A null pointer with a length of 1 is refused, and nothing may reach the robot: the count
    // below rises by two, not three.
    EXPECT_EQ(KCB_sendCommandToToy(toy, 0x10, 0x00, nullptr, 1, 18), KCB_BadArgument);
    rig.queue.advance(1s);
    const auto& commands = rover->receivedCommands();
    ASSERT_EQ(commands.size(), before + 2);
    // With target 255 the command still arrives at the primary processor, and 0xFF in the reply
    // field stands for no target given.
    EXPECT_EQ(commands[before].processor, SimModel::kPrimaryProcessor);
    EXPECT_EQ(commands[before].replyTarget, 0xFF);
    EXPECT_EQ(commands[before + 1].processor, 18);
    EXPECT_EQ(commands[before + 1].replyTarget, 1);
    EXPECT_EQ(commands[before + 1].data, std::vector<uint8_t>{0xAB});
    ASSERT_EQ(rig.responses().size(), 2U);
    // The answer names the processor it came from, so the host can tell the two responses apart.
    EXPECT_EQ(rig.responses()[1].sourceId, 18);
}

TEST(FlatInterface, StatesOutsideTheTableAreNotReported)
{
    BridgeRig rig;
    void* toy = rig.createToy();
    rig.clearRecords();
    // Sets the state on the robot object itself, past the flat interface, to reach a value the
    // table does not hold.
    ConvenienceBridge::instance()->toy(toy)->setState(9);
    EXPECT_TRUE(rig.loggedError("Unknown state for toy: 9 (map had 6 elements)"));
    EXPECT_TRUE(rig.messages().empty());
    ConvenienceBridge::instance()->toy(toy)->setState(5);
    // State 5 is in the table and is reported. The whole list is compared, so the refused 9 has
    // not come through late either.
    EXPECT_EQ(rig.messages(), (std::vector<test::HostMessage>{{toy, "b:toychangedstate(state=5;)"}}));
}

}  // namespace
}  // namespace kuldar
