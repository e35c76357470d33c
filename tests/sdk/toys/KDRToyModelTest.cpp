/*
 * Tests the macro that builds a toy class from a list of command rows, using a small sample model
 * instead of a real one. The recording toy shows which target byte each kind of row sends, which
 * form of a command the toy reports, and that listeners and command objects belong to one toy. The
 * last test sends to both processors of a simulated robot and collects the answers through a
 * single listener.
 */
#include "sdk/toys/core/KDRToyModel.h"

#include "sdk/commands/core/KDRToyCommandAccess.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace kdr::test {
namespace {

// A model with one row of every kind.
#define KDR_SAMPLE_TOY_COMMANDS(X)                                                               \
    X(Caller, ApiAndShell, Ping, ping, Response, pingWithData)                                    \
    X(Caller, SystemInfo, GetMainAppVersion, getMainAppVersion, Response, getMainAppVersionWithTarget) \
    X(Fixed17, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)        \
    X(Default, Power, Sleep, sleep, Response, sleep)                                              \
    X(Notify, Power, WillSleepNotify, willSleepNotify, Async, _)                                  \
    X(Fixed18, Io, SetLed, setLed, Response, setLedWithLedIndex)

class SampleToy : public KDRToy {
public:
    using KDRToy::KDRToy;
    // Each row gives the kind, device, operation, the stem of the accessor (sleep gives
    // sleepCommand()), Response or Async, and the sending method, with _ where there is nothing to
    // send.
    KDR_TOY_MODEL_COMMANDS(KDR_SAMPLE_TOY_COMMANDS)

protected:
    // The command objects are created here, during initialization, not in the inherited
    // constructor.
    void initInternal() override { createCommands(); }
};

class KDRToyModelTest : public RecordingToyTest {};

TEST_F(KDRToyModelTest, EachKindOfRowSendsToItsTarget)
{
    const auto toy = makeRecordingToy<SampleToy>("KS-0001", KDRToyTypeKest);
    // Caller rows take the target as the last argument and send it with 0x10 added: 1 becomes 0x11
    // and 0x20 becomes 0x30, while 255 stays 0xFF. Fixed17 and Fixed18 send 0x11 and 0x12, which
    // are 17 and 18, and Default sends 0xFF.
    toy->pingWithData(std::vector<uint8_t>{7}, 1);
    toy->getMainAppVersionWithTarget(2);
    toy->getMainAppVersionWithTarget(255);
    toy->getMainAppVersionWithTarget(0x20);
    toy->getBoardRevision();
    toy->sleep();
    toy->setLedWithLedIndex(3, 10, 20, 30);
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x10, 0x00, {7}, 0x11},
                                   {0x11, 0x00, {}, 0x12},
                                   {0x11, 0x00, {}, 0xFF},
                                   {0x11, 0x00, {}, 0x30},
                                   {0x11, 0x03, {}, 0x11},
                                   {0x13, 0x01, {}, 0xFF},
                                   {0x1A, 0x04, {3, 10, 20, 30}, 0x12},
                               }));
}

TEST_F(KDRToyModelTest, TheTableListsEachCommandInTheFormOffered)
{
    const auto toy = makeRecordingToy<SampleToy>("KS-0001", KDRToyTypeKest);
    // A Caller row is listed only in the form with a target, so asking for the plain class must
    // fail.
    EXPECT_TRUE(KDRToyConformsTo<KDRApiAndShellPingWithTarget>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRApiAndShellPing>(*toy));
    EXPECT_TRUE(KDRToyConformsTo<KDRPowerWillSleepNotify>(*toy));
    EXPECT_TRUE(KDRToyConformsTo<KDRIoSetLed>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRIoSetAllLedsWith8BitMask>(*toy));
    // A control reaches a fixed-processor command with the class's own target.
    EXPECT_TRUE(KDRToyCallPlain<KDRIoSetLed>(*toy, [](const KDRIoSetLed& command, uint8_t target) {
        command.setLedWithLedIndex(1, 2, 3, 4, target);
    }));
    // Ping has no plain form here, so the call reports false and must not run the callback; FAIL()
    // would expose it.
    EXPECT_FALSE(KDRToyCallPlain<KDRApiAndShellPing>(*toy, [](const auto&, uint8_t) { FAIL(); }));
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{0x1A, 0x04, {1, 2, 3, 4}, 0x12}}));
}

TEST_F(KDRToyModelTest, ListenerPairsReachTheCommandObject)
{
    const auto toy = makeRecordingToy<SampleToy>("KS-0001", KDRToyTypeKest);
    int sleeps = 0;
    const auto listener = KDRPowerWillSleepNotify::makeListener([&](const auto& error, uint8_t source) {
        EXPECT_FALSE(error);
        EXPECT_EQ(source, 0x12);
        ++sleeps;
    });
    toy->addWillSleepNotifyAsyncListener(listener);
    toy->respond(0x13, 25, {}, 0x12);
    toy->removeWillSleepNotifyAsyncListener(listener);
    // Sent again after removal: a count of 1 proves that both the adding and the removing worked.
    toy->respond(0x13, 25, {}, 0x12);
    EXPECT_EQ(sleeps, 1);
    EXPECT_NE(toy->willSleepNotifyCommand(), nullptr);
}

TEST_F(KDRToyModelTest, TwoToysOfOneModelHaveTheirOwnCommandObjects)
{
    const auto first = makeRecordingToy<SampleToy>("KS-0001", KDRToyTypeKest);
    const auto second = makeRecordingToy<SampleToy>("KS-0002", KDRToyTypeKest);
    EXPECT_NE(first->sleepCommand(), second->sleepCommand());
    second->sleep();
    // Sending through one toy must leave the log of the other untouched.
    EXPECT_TRUE(first->takeSent().empty());
    EXPECT_EQ(second->takeSent().size(), 1u);
}

TEST(KDRToyModelSimulatedTest, AnswersOfEitherProcessorReachTheSameListeners)
{
    SimulatedToyRig<SampleToy> rig(KDRToyTypeKest);
    std::vector<uint8_t> sources;
    const auto listener = KDRSystemInfoGetMainAppVersion::makeListener(
        [&](const auto& args, const auto& error, uint8_t source) {
            EXPECT_TRUE(args);
            EXPECT_FALSE(error);
            sources.push_back(source);
        });
    rig.toy->addGetMainAppVersionResponseListener(listener);
    rig.toy->getMainAppVersionWithTarget(1);
    rig.toy->getMainAppVersionWithTarget(2);
    rig.run(std::chrono::seconds(1));
    // Both answers arrive, in the order of the requests, each with the source byte of the
    // processor that was addressed.
    EXPECT_EQ(sources, (std::vector<uint8_t>{0x11, 0x12}));
}

}  // namespace
}  // namespace kdr::test
