// The engine's owner: starting and stopping the engine, its pump, and the engine's messages
// handed to each listener by a task of its own.
#include "firmware/fwu.h"
#include "sdk/core/KDRCoreBridge.h"
#include "tests/firmware/toy/UpdateJobTest.h"

namespace firmware_updater::test {
namespace {

// Heard messages, by text; only the overload without a toy is the engine's.
class RecordingEngineListener : public KDRMeskReceived {
public:
    void meskReceived(const KDRMesk& mesk, void*) override { heard.push_back("from a toy: " + mesk.string()); }
    void meskReceived(const KDRMesk& mesk) override { heard.push_back(mesk.string()); }
    Texts heard;
};

// The link core stands aside while the engine runs, as a job has it do.
class KDRFirmwareCoreBridgeTest : public UpdateJobTest {
protected:
    KDRFirmwareCoreBridgeTest()
    {
        KDRCoreBridge::sharedBridge().final();
        run(1s);
        toys.core.log.clear();
    }
    ~KDRFirmwareCoreBridgeTest() override { KDRCoreBridge::sharedBridge().initBridge(); }

    KDRFirmwareCoreBridge& bridge = KDRFirmwareCoreBridge::sharedBridge();
};

TEST_F(KDRFirmwareCoreBridgeTest, StartsAndStopsTheEngineOnce)
{
    const Bthp_Callback before = Bthp_getCallback();
    bridge.initFirmwareUpdaterCore();
    bridge.initFirmwareUpdaterCore();
    EXPECT_TRUE(bridge.initialized());
    EXPECT_NE(Bthp_getCallback(), before);
    bridge.finalFirmwareUpdaterCore();
    bridge.finalFirmwareUpdaterCore();
    EXPECT_FALSE(bridge.initialized());
    EXPECT_EQ(Bthp_getCallback(), before);
    EXPECT_EQ(toys.core.linesOf("KDRFirmwareCoreBridge"),
              (Texts{"INFO >> Initialized", "WARNING >> Already initialized", "INFO >> Finalized",
                     "WARNING >> Not initialized"}));
    // A stopped engine takes no message.
    EXPECT_EQ(fwu_handleMesk("f:messagepump()"), -301);
}

// The engine's timed work runs every 1/30 s while it runs, and not after.
TEST_F(KDRFirmwareCoreBridgeTest, PumpsTheEngineThirtyTimesASecond)
{
    bridge.initFirmwareUpdaterCore();
    int ran = 0;
    const auto count = [&ran] { ++ran; };
    SharedMessageQueue::shared().add(count, 0s);
    run(33ms);
    EXPECT_EQ(ran, 0);
    run(1ms);
    EXPECT_EQ(ran, 1);
    SharedMessageQueue::shared().add(count, 0s);
    run(34ms);
    EXPECT_EQ(ran, 2);

    bridge.finalFirmwareUpdaterCore();
    const auto late = SharedMessageQueue::shared().add(count, 0s);
    run(1s);
    EXPECT_EQ(ran, 2);
    SharedMessageQueue::shared().remove(late);
    // The pump's message is never logged.
    EXPECT_EQ(toys.core.linesOf("KDRFirmwareCoreBridge"), (Texts{"INFO >> Initialized", "INFO >> Finalized"}));
}

TEST_F(KDRFirmwareCoreBridgeTest, HandsEachMessageToEachListenerByATaskOfItsOwn)
{
    const auto first = std::make_shared<RecordingEngineListener>();
    const auto second = std::make_shared<RecordingEngineListener>();
    bridge.addMeskListener(first);
    bridge.addMeskListener(second);
    bridge.addMeskListener(nullptr);
    const std::size_t waiting = toys.core.queue.pendingCount();

    KDRFirmwareCoreBridge_meskCallback("f:progress(id=3;value=0.500000;)");
    KDRFirmwareCoreBridge_meskCallback("x");  // too short to be a message
    EXPECT_EQ(toys.core.queue.pendingCount(), waiting + 2);
    EXPECT_TRUE(first->heard.empty());
    toys.core.queue.runUntilIdle();
    bridge.removeMeskListener(second);
    KDRFirmwareCoreBridge_meskCallback("b:getbthstate(state=off;)");
    toys.core.queue.runUntilIdle();
    bridge.removeMeskListener(first);

    EXPECT_EQ(first->heard, (Texts{"f:progress(id=3;value=0.500000;)", "b:getbthstate(state=off;)"}));
    EXPECT_EQ(second->heard, (Texts{"f:progress(id=3;value=0.500000;)"}));
    EXPECT_EQ(toys.core.linesOf("KDRFirmwareCoreBridge"),
              (Texts{"INFO >> Received mesk: f:progress(id=3;value=0.500000;)", "INFO >> Received mesk: x",
                     "INFO >> Received mesk: b:getbthstate(state=off;)"}));
}

TEST_F(KDRFirmwareCoreBridgeTest, LogsWhatItSendsByName)
{
    bridge.initFirmwareUpdaterCore();
    bridge.sendMesk(KDRMesk("messagepump", 'f'));
    bridge.sendMesk(KDRMesk("destroy", 'f', KDRMesk::Arguments{{"id", 4}}));
    bridge.finalFirmwareUpdaterCore();
    EXPECT_EQ(toys.core.linesOf("KDRFirmwareCoreBridge"),
              (Texts{"INFO >> Initialized", "INFO >> Sending mesk: destroy", "INFO >> Finalized"}));
}

}  // namespace
}  // namespace firmware_updater::test
