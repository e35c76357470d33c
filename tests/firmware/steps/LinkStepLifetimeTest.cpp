/*
 * Checks that steps talking to a Bluetooth LE rover or a classic robot give up their event
 * subscriptions, both when destroyed in mid-wait and when an update completes. A table of makers
 * supplies the waiting steps: the parameterized test connects both robots, builds and runs one
 * step, destroys it, and then plays further robot events to see that no report follows. Two more
 * tests queue whole strategies in an Updater and compare what it reports. All three end up in
 * expectNothingSubscribed, which looks at the subscriber lists of the central, the manager, the
 * codecs and the listed peripherals.
 */
#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/engine/Updater.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ClassicConnectionStep.h"
#include "firmware/steps/ClassicDisconnectStep.h"
#include "firmware/steps/ClassicSendCommandStep.h"
#include "firmware/steps/ConnectToPeripheralByNameStep.h"
#include "firmware/steps/DisconnectStep.h"
#include "firmware/steps/SendCommandStep.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForApiResponseStep.h"
#include "firmware/steps/WaitForDisconnectionStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "firmware/steps/WriteCharacteristicStep.h"
#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV21Processor.h"
#include "tests/firmware/support/ClassicEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// One Bluetooth LE rover and one classic robot, each with its packet codec, as two strategies
// would hold them.
class LinkStepFixture : public ClassicEngineFixture {
protected:
    static constexpr int32_t kRover = 16;

    // Connects the rover and switches on notifications for its API characteristic, then lets 100
    // ms pass so that the change is through before a step is made. The lookup result is
    // dereferenced at once, so connected must return with the characteristic already discovered.
    std::shared_ptr<Peripheral> readyRover()
    {
        auto peripheral = connected(*rover);
        peripheral->setNotify(*peripheral->findCharacteristic(gatt::apiCharacteristic), true);
        pump(100ms);
        return peripheral;
    }

    // No step holds a subscription anywhere.
    void expectNothingSubscribed() const
    {
        EXPECT_TRUE(central->PeripheralDiscovered.empty());
        EXPECT_TRUE(central->PeripheralConnected.empty());
        EXPECT_TRUE(central->PeripheralDisconnected.empty());
        EXPECT_TRUE(manager->PeripheralDiscovered.empty());
        EXPECT_TRUE(manager->PeripheralConnected.empty());
        EXPECT_TRUE(manager->PeripheralDisconnected.empty());
        EXPECT_TRUE(manager->PeripheralFailedToConnect.empty());
        // The two codecs are of different classes, so both pointers are cast to the common base;
        // without the casts the braced list would have no single element type to deduce.
        for (const kuldar::ApiProcessor* codec :
             {static_cast<const kuldar::ApiProcessor*>(roverCodec.get()),
              static_cast<const kuldar::ApiProcessor*>(&classicCodec)}) {
            EXPECT_TRUE(codec->DataParsed.empty());
            EXPECT_TRUE(codec->APICommandFailed.empty());
        }
        // Walking the central's own list catches a subscription on any peripheral it lists, not
        // just on the one the step was made for.
        for (const auto& peripheral : central->getPeripherals()) {
            EXPECT_TRUE(peripheral->DidWriteCharacteristic.empty());
            EXPECT_TRUE(peripheral->DidUpdateCharacteristic.empty());
        }
        for (const auto& peripheral : manager->getPeripherals()) {
            EXPECT_TRUE(peripheral->ReceivedData.empty());
        }
    }

public:
    // Open to the step makers below.
    using ClassicEngineFixture::central;
    using ClassicEngineFixture::manager;

    std::shared_ptr<kuldar::SimRobot> rover = addRobot(kRover);
    std::shared_ptr<kuldar::SimRobot> ball = addClassicRobot();
    // Steps take this codec as a shared pointer but the classic one as a plain pointer. The
    // fixture therefore has to outlive the classic steps, which it does because the tests hold
    // them in local variables.
    std::shared_ptr<kuldar::ApiV21Processor> roverCodec = std::make_shared<kuldar::ApiV21Processor>();
    kuldar::ApiV1Processor classicCodec;
};

using StepMaker = std::function<std::unique_ptr<Step>(LinkStepFixture&)>;

// The title becomes part of the test's name, so titles must be unique and use only letters, digits
// and underscores.
struct WaitingStepCase {
    const char* title;
    StepMaker make;  // sets the robots up so that the step waits after perform
};

// GoogleTest prints a failing parameter through this operator; without it the case would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const WaitingStepCase& c) { return out << c.title; }

// Adds the parameter in a class of its own, because GoogleTest does not let TEST_F and TEST_P
// share one fixture class and the update tests below use LinkStepFixture directly.
class LinkStepLifetimeTest : public LinkStepFixture, public testing::WithParamInterface<WaitingStepCase> {};

// Makers run with both robots already linked. Each one has to leave its step with something still
// to wait for when run returns, otherwise the test stops at its first assertion.
const WaitingStepCase kWaitingSteps[] = {
    {"ConnectToPeripheralByName",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         // The name is meant to match no robot, which keeps the step searching.
         return std::make_unique<ConnectToPeripheralByNameStep>(t.central, "LR-NOT-IN-RANGE", "");
     }},
    {"WaitForDisconnection",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         // Nobody drops the link before the step is destroyed, so the disconnection it waits for
         // has not come.
         return std::make_unique<WaitForDisconnectionStep>(t.central, t.rover->name(), 20s);
     }},
    {"Disconnect",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         // No fault is needed here: the step is destroyed before time is pumped again, so the
         // disconnection it asked for completes with nobody listening.
         return std::make_unique<DisconnectStep>(t.central, t.rover->name());
     }},
    {"SendCommand",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         // With its answers dropped, the rover leaves the command open and the step goes on
         // waiting for the response.
         t.rover->faults().dropAnswers = -1;
         return std::make_unique<SendCommandStep>(t.central, t.rover->name(), gatt::apiCharacteristic, t.roverCodec,
                                                  0x10, 0x00, 1, Bytes{}, 0xFF, 0xFF);
     }},
    {"WaitForApiResponse",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         // This step only listens. No command 0x10 is sent in this case, so no response to it can
         // arrive.
         return std::make_unique<WaitForApiResponseStep>(t.central, t.rover->name(), gatt::apiCharacteristic, 0x10,
                                                         0x00, 1, t.roverCodec, Bytes{}, 20s);
     }},
    {"WriteCharacteristic",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         // Slowing writes to 500 ms keeps the 400-byte value from being finished when the step is
         // destroyed.
         t.rover->timing().write = 500ms;
         return std::make_unique<WriteCharacteristicStep>(t.central, t.rover->name(), gatt::apiCharacteristic,
                                                          Bytes(400, 0x5A), false, false, 20s);
     }},
    {"ClassicConnection",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         return std::make_unique<ClassicConnectionStep>(t.manager.get(), "5E:1A:00:00:FF:00", "");
     }},
    {"ClassicSendCommand",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         t.ball->faults().dropAnswers = -1;
         return std::make_unique<ClassicSendCommandStep>(t.manager.get(), t.ball->identifier(), &t.classicCodec,
                                                         0x00, 0x01, 1, Bytes{});
     }},
    {"ClassicDisconnect",
     [](LinkStepFixture& t) -> std::unique_ptr<Step> {
         return std::make_unique<ClassicDisconnectStep>(t.manager.get(), t.ball->identifier());
     }},
};

// A step destroyed while it waits leaves no subscription behind: the robots' later events and
// their loss reach no step (the sanitizer build would see a call into the destroyed one).
TEST_P(LinkStepLifetimeTest, NothingReachesAStepDestroyedWhileWaiting)
{
    readyRover();
    connectedClassic(*ball);
    auto step = GetParam().make(*this);
    // The recorder outlives the step, so a report made after the reset would still be counted at
    // the end.
    StepOutcome outcome(*step);
    step->run();
    // A step that had already ended would make the rest of the test prove nothing, hence an
    // assertion that stops here.
    ASSERT_TRUE(outcome.reports.empty());
    step.reset();
    expectNothingSubscribed();

    // Clearing the faults lets the robots answer again, so there is real traffic that could reach
    // a leftover subscription.
    rover->faults() = {};
    ball->faults() = {};
    pump(1s);
    rover->dropLink();
    ball->dropLink();
    // 60 s outlasts the 20 s limits given in the table, so a timer left behind would have run out
    // by now.
    pump(60s);
    EXPECT_TRUE(outcome.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryStep, LinkStepLifetimeTest, testing::ValuesIn(kWaitingSteps),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- In an update ----

// The steps as a strategy for the rover would queue them: connect by name, notifications on,
// a ping, a long value, and the link dropped again.
TEST_F(LinkStepFixture, AnUpdateOverBluetoothLE)
{
    auto strategy = std::make_unique<Strategy>();
    strategy->addStep(std::make_unique<ConnectToPeripheralByNameStep>(central, rover->name(), ""));
    strategy->addStep(std::make_unique<WaitForCharacteristicStep>(central, rover->name(), gatt::apiCharacteristic, true));
    strategy->addStep(std::make_unique<SetNotifyOnCharacteristicStep>(central, rover->name(), gatt::apiCharacteristic));
    strategy->addStep(std::make_unique<SendCommandStep>(central, rover->name(), gatt::apiCharacteristic, roverCodec,
                                                        0x10, 0x00, 7, Bytes{1, 2, 3}, 0xFF, 0xFF));
    strategy->addStep(std::make_unique<WriteCharacteristicStep>(central, rover->name(), gatt::apiCharacteristic,
                                                                Bytes(400, 0x5A), false, false, 10s));
    strategy->addStep(std::make_unique<DisconnectStep>(central, rover->name()));
    Updater updater(std::move(strategy));
    // The recorder is attached before start, otherwise "progress 0/6" would be missed. Its 6 is
    // the number of steps queued above.
    UpdaterRecorder recorder(updater, 6);
    ASSERT_EQ(updater.start(), 0);
    pump(3s);

    // Progress counts finished steps, so the last figure is 5/6; the end of the sixth step shows
    // as "succeeded" and not as 6/6.
    EXPECT_EQ(recorder.events, (Strings{"progress 0/6", "progress 1/6", "progress 2/6", "progress 3/6",
                                        "progress 4/6", "progress 5/6", "succeeded"}));
    EXPECT_FALSE(rover->isLinked());
    // The updater is still alive at this point, so the steps must have unsubscribed on finishing
    // and not merely on destruction.
    expectNothingSubscribed();
}

// The classic robot's start as its strategy queues it: a retrying group that connects and
// pings, a second's wait, then the disconnection.
TEST_F(LinkStepFixture, AnUpdateOverClassicBluetooth)
{
    auto strategy = std::make_unique<Strategy>();
    strategy->addStep(std::make_unique<LogStep>("Classic strategy start"));
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(std::make_unique<ClassicConnectionStep>(manager.get(), ball->identifier(), discoveryStringOf(*ball)));
    group->addStep(std::make_unique<ClassicSendCommandStep>(manager.get(), ball->identifier(), &classicCodec, 0x00,
                                                            0x01, 0, Bytes{}));
    group->addStep(std::make_unique<WaitForTimeoutStep>(1s));
    strategy->addStep(std::move(group));
    strategy->addStep(std::make_unique<ClassicDisconnectStep>(manager.get(), ball->identifier()));
    // Read before the move below empties the pointer. The count is asked for instead of written
    // out, because the strategy decides how the group's inner steps add to it.
    const uint32_t total = strategy->stepCount();
    Updater updater(std::move(strategy));
    UpdaterRecorder recorder(updater, total);
    ASSERT_EQ(updater.start(), 0);
    // At 900 ms the group's one-second wait cannot be over, so the disconnect step has not run and
    // the link must still stand. The 2 s that follow cover the rest of the wait and the
    // disconnection.
    pump(900ms);
    EXPECT_TRUE(ball->isLinked());
    pump(2s);

    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), "succeeded");
    // One ping means the group went through once; a repeated pass would have sent a second.
    EXPECT_EQ(ball->receivedCommands().size(), 1U);
    EXPECT_FALSE(ball->isLinked());
    expectNothingSubscribed();
}

}  // namespace
}  // namespace firmware_updater::test
