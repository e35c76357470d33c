/*
 * Exercises the link between the toy layer and the running core in both directions. Messages go
 * out through sendMesk, which returns the core's result and may fill in a reply. Reports come in
 * through the callback functions, which the tests call themselves in the core's place with a
 * made-up toy handle. Reports for mesk listeners wait on the main queue until a test runs it,
 * while API responses reach a toy's registered commands without that step.
 */
#include "sdk/core/KDRCoreBridge.h"

#include "link/util/Log.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRToy.h"
#include "tests/sdk/core/SdkCoreRig.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace kdr::test {
namespace {

using Lines = std::vector<std::string>;

// Serves only as an identity to match reports with toys and must never be dereferenced. The core
// does not own it and refuses a message that names it.
void* const someToy = reinterpret_cast<void*>(0xD000);

// A core that starts tells its host the Bluetooth state, which nobody in these tests listens to.
Lines withoutStartReports(Lines lines)
{
    // Removes every such line, so a test that filters its lines here cannot also check for that
    // warning.
    std::erase(lines, "WARNING >> No mesk listeners were registered");
    return lines;
}

KDRMesk mesk(const std::string& name, KDRMesk::Arguments arguments = {})
{
    return KDRMesk(name, 'b', std::move(arguments));
}

class KDRCoreBridgeTest : public ::testing::Test {
protected:
    SdkCoreRig rig;
    KDRCoreBridge& bridge = SdkCoreRig::bridge();
};

TEST_F(KDRCoreBridgeTest, StartsAndStopsTheCoreOnce)
{
    ToyLoggingSwitch logging;
    bridge.initBridge();  // already running
    bridge.final();
    bridge.final();
    // A preset text shows whether sendMesk touches the reply. On a stopped bridge it returns -1
    // and leaves the text alone; after the restart the same call returns 0 and overwrites it.
    std::optional<std::string> reply = "untouched";
    EXPECT_EQ(bridge.sendMesk(mesk("getbuildid"), nullptr, &reply), -1);
    EXPECT_EQ(reply, "untouched");
    EXPECT_FALSE(rig.log.containsInfo("KCB_sendMesk"));
    bridge.initBridge();
    EXPECT_EQ(bridge.sendMesk(mesk("getbuildid"), nullptr, &reply), 0);
    EXPECT_EQ(reply, "develop-89");
    EXPECT_EQ(rig.log.errors(), (Lines{"(KDRCoreBridge) ERROR >> NOT initialized"}));
    EXPECT_EQ(withoutStartReports(rig.linesOf("KDRCoreBridge")),
              (Lines{"INFO >> Finalized", "INFO >> Initialized",
                                                   "INFO >> Sending mesk: b:getbuildid", "ERROR >> NOT initialized"}));
}

struct ReplyCase {
    KDRMesk message;
    bool succeeds;
    std::optional<std::string> reply;
};

TEST_F(KDRCoreBridgeTest, PassesTheCoreResultAndReply)
{
    const std::string ds = kuldar::BleDiscoveryString::build("TX-1234", -60, "0000-1111");
    const std::vector<ReplyCase> cases{
        {mesk("getnameds", {{"ds", ds}}), true, "TX-1234"},
        {mesk("gettypeds", {{"ds", ds}}), true, "1"},
        {mesk("settoyfilter", {{"name", "prefix"}, {"prefixes", "TX"}}), true, std::nullopt},  // no reply at all
        {mesk("getnameds"), false, std::nullopt},       // refused: no "ds"
        {mesk("nosuchmessage"), false, std::nullopt},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.message.string());
        // Unlike a stopped bridge, a running one clears the old text when the core fails the
        // message or gives no reply, so a caller cannot mistake it for an answer.
        std::optional<std::string> reply = "stale";
        const int32_t result = bridge.sendMesk(expected.message, nullptr, &reply);
        EXPECT_EQ(result >= 0, expected.succeeds) << result;
        EXPECT_EQ(reply, expected.reply);
        EXPECT_EQ(bridge.sendMesk(expected.message, nullptr), result);
    }
    // A handle the core does not own is refused by the core, not by the bridge.
    EXPECT_EQ(bridge.sendMesk(mesk("disconnecttoy"), someToy), -1802);
}

TEST_F(KDRCoreBridgeTest, PostsEachMeskToEveryListenerOnTheMainQueue)
{
    const auto first = std::make_shared<RecordingMeskListener>();
    const auto second = std::make_shared<RecordingMeskListener>();
    bridge.addMeskListener(first);
    bridge.addMeskListener(second);
    bridge.addMeskListener(first);  // once is enough
    bridge.addMeskListener(nullptr);

    EXPECT_EQ(KDRCoreBridge_meskCallback(someToy, "b:toychangedstate(state=1;)"), 0);
    EXPECT_EQ(KDRCoreBridge_meskCallback(someToy, "b:toychangedstate(state=2;)"), 0);
    // The callbacks have returned, but delivery waits for the main queue, even on the same thread.
    EXPECT_TRUE(first->heard.empty());
    EXPECT_TRUE(second->heard.empty());
    rig.queue.runUntilIdle();

    const Lines both{"b:toychangedstate(state=1;)", "b:toychangedstate(state=2;)"};
    EXPECT_EQ(first->textsFrom(someToy), both);
    EXPECT_EQ(second->textsFrom(someToy), both);
    // One parsed message is shared by all listeners.
    ASSERT_EQ(first->heard.size(), 2U);
    EXPECT_EQ(first->heard[0].mesk, second->heard[0].mesk);
    EXPECT_EQ(first->heard[0].name, "toychangedstate");
}

TEST_F(KDRCoreBridgeTest, AMeskWithoutListenersIsNeitherParsedNorPosted)
{
    ToyLoggingSwitch logging;
    auto gone = std::make_shared<RecordingMeskListener>();
    bridge.addMeskListener(gone);
    // The bridge does not keep its listeners alive. This one is gone before the report, so the
    // count of tasks run is 0.
    gone.reset();
    EXPECT_EQ(KDRCoreBridge_meskCallback(someToy, "b:toychangedstate(state=2;)"), 0);
    EXPECT_EQ(rig.queue.runUntilIdle(), 0U);
    EXPECT_EQ(rig.linesOf("KDRCoreBridge"), (Lines{"WARNING >> No mesk listeners were registered"}));
}

TEST_F(KDRCoreBridgeTest, AListenerReleasedOrRemovedBeforeItsTurnHearsNothing)
{
    auto released = std::make_shared<RecordingMeskListener>();
    const auto removed = std::make_shared<RecordingMeskListener>();
    const auto kept = std::make_shared<RecordingMeskListener>();
    bridge.addMeskListener(released);
    bridge.addMeskListener(removed);
    bridge.addMeskListener(kept);
    EXPECT_EQ(KDRCoreBridge_meskCallback(someToy, "b:toychangedstate(state=2;)"), 0);
    // The report is already posted when this listener dies, so delivery has to check again that it
    // still exists. The removed listener goes only after the first delivery, which is why it hears
    // state 2 but not state 0.
    released.reset();
    rig.queue.runUntilIdle();
    bridge.removeMeskListener(removed);
    EXPECT_EQ(KDRCoreBridge_meskCallback(someToy, "b:toychangedstate(state=0;)"), 0);
    rig.queue.runUntilIdle();
    EXPECT_EQ(removed->textsFrom(someToy), (Lines{"b:toychangedstate(state=2;)"}));
    EXPECT_EQ(kept->textsFrom(someToy), (Lines{"b:toychangedstate(state=2;)", "b:toychangedstate(state=0;)"}));
}

TEST_F(KDRCoreBridgeTest, CleanupDropsTheMeskListenersButNotTheToys)
{
    const auto listener = std::make_shared<RecordingMeskListener>();
    bridge.addMeskListener(listener);
    const auto toy = KDRToy::create(someToy, KDRDiscoveryInfo("TX-1", KDRToyTypeTX4, "id", -50));
    const auto command = std::make_shared<RecordingCommand>();
    // Responses find this command by device 0x00 and command 0x01, the pair passed to the callback
    // below. The registration is made on the toy, so bridge.cleanup leaves it in place.
    toy->registerDelegate(command, 0x00, 0x01);
    bridge.cleanup();

    EXPECT_EQ(KDRCoreBridge_meskCallback(someToy, "b:toychangedstate(state=2;)"), 0);
    const uint8_t data[] = {0x01, 0x02};
    EXPECT_EQ(KDRCoreBridge_apiResponseCallback(someToy, 0x00, 0x01, data, 2, 0xFF), 0);
    rig.queue.runUntilIdle();
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(command->responses, (std::vector<HeardResponse>{{{0x01, 0x02}, 0xFF}}));
}

// The counters are atomic because reports arrive on the core thread while the main thread is at
// work.
class CountingCommand : public KDRAPIDataReceived {
public:
    void handleAPIResponse(const std::vector<uint8_t>&, uint8_t) override { ++responses; }
    void handleAPIError(const KDRError&, uint8_t) override { ++errors; }
    std::atomic<int> responses{0};
    std::atomic<int> errors{0};
};

// The core reports on its own thread while toys are made, fitted with commands and dropped on
// the main thread; neither side may see the other half done.
TEST_F(KDRCoreBridgeTest, ReportsMeetToysThatComeAndGoOnAnotherThread)
{
    constexpr int kReports = 2000;
    // This toy outlives the loop, so none of the reports may miss it. The passing toys share its
    // handle and can be dropped in the middle of a report, so their own counts are not predictable
    // and not checked.
    const auto steady = KDRToy::create(someToy, KDRDiscoveryInfo("TX-1", KDRToyTypeTX4, "id", -50));
    const auto counted = std::make_shared<CountingCommand>();
    steady->registerDelegate(counted, 0x00, 0x01);

    std::atomic<bool> reporting{true};
    std::thread core([&] {
        for (int i = 0; i < kReports; ++i) {
            const uint8_t data[] = {static_cast<uint8_t>(i)};
            KDRCoreBridge_apiResponseCallback(someToy, 0x00, 0x01, data, 1, 0xFF);
            KDRCoreBridge_commandFailedCallback(someToy, 0x00, 0x01, 6, 0xFF);
        }
        reporting = false;
    });
    int made = 0;
    // The lower bound makes sure some toys are made even if the reporting thread finishes first.
    while (reporting || made < 10) {
        const auto passing = KDRToy::create(someToy, KDRDiscoveryInfo("TX-2", KDRToyTypeTX4, "id", -50));
        const auto command = std::make_shared<CountingCommand>();
        passing->registerDelegate(command, 0x00, 0x01);
        // Registering under 0x02 changes the steady toy's delegates while reports for 0x01 look
        // them up, without altering the expected counts.
        steady->registerDelegate(counted, 0x00, 0x02);
        steady->unregisterDelegate(counted, 0x00, 0x02);
        ++made;
    }
    // After this no report is in flight. The counts are complete without running the queue, since
    // API reports are delivered on the reporting thread.
    core.join();
    EXPECT_EQ(counted->responses, kReports);
    EXPECT_EQ(counted->errors, kReports);
}

// The toy layer's logging switch reaches the core through the bridge: the core logs while it is
// told to, and the bridge reports that it could not tell a stopped core.
TEST_F(KDRCoreBridgeTest, CarriesTheLoggingSwitchToTheCore)
{
    // Switching on and then off leaves the core told to be quiet, and the clear below removes the
    // lines this wrote.
    KDRLogger::enableLogging(true);
    KDRLogger::enableLogging(false);
    rig.log.clear();
    EXPECT_EQ(bridge.sendMesk(mesk("getbuildid"), nullptr), 0);
    EXPECT_FALSE(rig.log.containsInfo("KCB_sendMesk"));  // the core is quiet now
    KDRLogger::enableLogging(true);
    EXPECT_EQ(bridge.sendMesk(mesk("getbuildid"), nullptr), 0);
    EXPECT_TRUE(rig.log.containsInfo("KCB_sendMesk: b:getbuildid"));

    bridge.final();
    KDRLogger::enableLogging(false);  // not told, not logged
    KDRLogger::enableLogging(true);
    KDRLogger::enableLogging(false);
    // The switch changes before its message is sent, so enable=1 is logged while enable=0 is not.
    // With the core stopped, only the attempt to switch on leaves an error line.
    EXPECT_EQ(withoutStartReports(rig.linesOf("KDRCoreBridge")),
              (Lines{"INFO >> Sending mesk: b:setlogs(enable=1;)", "INFO >> Sending mesk: b:getbuildid",
                     "INFO >> Finalized", "ERROR >> NOT initialized"}));
    Log_setEnabled(true);  // the core's own default, for the tests after this one
}

}  // namespace
}  // namespace kdr::test
