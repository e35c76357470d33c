// A simulated version 2 robot answers the system, identity, firmware and shell commands: through a
// toy, the real link core and the robot's responder, on virtual time.
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRConnectionCommands.h"
#include "sdk/commands/system/KDRFactoryTestCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/system/KDRSystemModeCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

// End-to-end checks in which commands travel from a toy through the link core to a simulated robot
// and the answers come back to listeners. The helper ask subscribes, runs an operation, moves
// virtual time on by 300 ms and returns what was heard; answer builds on it and insists on exactly
// one call with a payload and no error. Tests mostly change the robot with ask and read it back
// with answer. Where the robot replies with a message of another command, a listener for that
// command must be in place before the request goes out.
class KDRSystemSimulatedRobotTest : public ::testing::Test {
protected:
    // What the command's listeners hear within a while of the operation.
    template <class Command, class Operation>
    std::vector<typename KDRHeardCalls<Command>::Call> ask(Operation operation)
    {
        // The command object stays alive until the end of the function, so it is still there when
        // the answer arrives during the advance.
        const auto command = Command::initWithToy(rig.toy);
        // Listening starts before the operation runs, so an answer cannot slip past unheard.
        KDRHeardCalls<Command> heard(*command);
        operation(*command);
        // Time here is virtual and moves when the queue is advanced. These 300 ms therefore also
        // count on the robot's clock, which the up-time test relies on.
        rig.core.queue.advance(300ms);
        return heard.calls();
    }

    // The one payload object that the operation's answer gives.
    template <class Command, class Operation>
    typename Command::Args answer(Operation operation)
    {
        const auto calls = ask<Command>(operation);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one. The explicit branch below does the early exit.
        EXPECT_EQ(calls.size(), 1U);
        if (calls.size() != 1 || !calls[0].args) {
            ADD_FAILURE() << "no answer";
            // Default-made arguments let the calling test go on; the failure is already recorded.
            return {};
        }
        EXPECT_EQ(calls[0].error, std::nullopt);
        return *calls[0].args;
    }

    // gtest builds a new fixture for each test, so names, blocks and flags set in one test do not
    // show up in another.
    KDRCommandRig rig;
};

TEST_F(KDRSystemSimulatedRobotTest, ARobotTellsWhatItIs)
{
    // Set before anything is asked. The value 300 needs more than one byte, so a version number
    // cut to eight bits would show as 44.
    rig.robot->setMainAppVersion({4, 5, 300}, kuldar::SimModel::kSecondaryProcessor);
    EXPECT_EQ(answer<KDRSystemInfoGetManufacturingDate>([](auto& c) { c.getManufacturingDate(); }),
              (KDRSystemInfoGetManufacturingDateResponseArgs{2019, 11, 26}));
    // Compared with the robot's own name instead of a fixed text, so the test does not depend on
    // what the simulator is called.
    EXPECT_EQ(answer<KDRConnectionGetBluetoothAdvertisingName>([](auto& c) { c.getBluetoothAdvertisingName(); }).name,
              rig.robot->name());
    EXPECT_EQ(answer<KDRApiAndShellGetApiProtocolVersion>([](auto& c) { c.getApiProtocolVersion(); }),
              (KDRApiAndShellGetApiProtocolVersionResponseArgs{2, 1}));
    // Target 0x12 sends the question to the second processor, which gives its own name.
    EXPECT_EQ(answer<KDRSystemInfoGetProcessorName>([](auto& c) { c.getProcessorNameWithTarget(0x12); }).name,
              "secondary");

    // The secondary processor's version comes as the robot's message after the acknowledgement.
    const auto notify = KDRSystemInfoGetSecondaryMainAppVersionNotify::initWithToy(rig.toy);
    // Registered before the request, because the message arrives while ask is advancing the queue.
    KDRHeardCalls<KDRSystemInfoGetSecondaryMainAppVersionNotify> version(*notify);
    const auto acks = ask<KDRSystemInfoGetSecondaryMainAppVersion>([](auto& c) { c.getSecondaryMainAppVersion(); });
    // ASSERT stops the test here, as the next line indexes the first element.
    ASSERT_EQ(acks.size(), 1U);
    EXPECT_EQ(acks[0].error, std::nullopt);
    ASSERT_EQ(version.calls().size(), 1U);
    EXPECT_EQ(*version.calls()[0].args, (KDRSystemInfoGetSecondaryMainAppVersionNotifyAsyncArgs{4, 5, 300}));
}

TEST_F(KDRSystemSimulatedRobotTest, SettingsReadBack)
{
    ask<KDRConnectionSetBluetoothName>([](auto& c) { c.setBluetoothNameWithName("Desk 7"); });
    EXPECT_EQ(answer<KDRConnectionGetBluetoothName>([](auto& c) { c.getBluetoothName(); }).name, "Desk 7");

    // The read-back gives 3 and 4 as numbers and then the full block: both numbers as four bytes
    // each, followed by 0xAA and 0xBB.
    ask<KDRSystemInfoSetConfigBlock>([](auto& c) { c.setConfigBlockWithMetaDataVersion(3, 4, {0xAA, 0xBB}); });
    EXPECT_EQ(answer<KDRSystemInfoGetConfigBlock>([](auto& c) { c.getConfigBlock(); }),
              (KDRSystemInfoGetConfigBlockResponseArgs{3, 4, {0, 0, 0, 3, 0, 0, 0, 4, 0xAA, 0xBB}}));

    ask<KDRSystemModeEnableOutOfBoxState>([](auto& c) { c.enableOutOfBoxStateWithIsEnabled(true); });
    EXPECT_TRUE(answer<KDRSystemModeGetOutOfBoxState>([](auto& c) { c.getOutOfBoxState(); }).isEnabled);

    EXPECT_FALSE(answer<KDRFactoryTestGetFactoryModeStatus>([](auto& c) { c.getFactoryModeStatus(); }).factoryStatus);
    // The challenge has to be fetched before entering, since the response is computed from it. The
    // simulated robot accepts its bitwise complement.
    const auto challenge =
        answer<KDRFactoryTestGetFactoryModeChallenge>([](auto& c) { c.getFactoryModeChallenge(); }).securityChallenge;
    ask<KDRFactoryTestEnterFactoryMode>([challenge](auto& c) { c.enterFactoryModeWithSecurityResponse(~challenge); });
    EXPECT_TRUE(answer<KDRFactoryTestGetFactoryModeStatus>([](auto& c) { c.getFactoryModeStatus(); }).factoryStatus);
}

TEST_F(KDRSystemSimulatedRobotTest, PendingUpdatesAreMarkedReadAndCleared)
{
    ask<KDRFirmwareSetPendingUpdateForProcessors>(
        [](auto& c) { c.setPendingUpdateForProcessorsWithProcessorIds({0x11, 0x12}); });
    // Reading the flags leaves the list in place, as the next check still finds both processors.
    EXPECT_EQ(answer<KDRFirmwareGetPendingUpdateFlags>([](auto& c) { c.getPendingUpdateFlags(); }).updateFlags, 1U);
    EXPECT_EQ(answer<KDRFirmwareGetPendingUpdateForProcessors>([](auto& c) { c.getPendingUpdateForProcessors(); }),
              (KDRFirmwareGetPendingUpdateForProcessorsResponseArgs{{0x11, 0x12}}));

    ask<KDRFirmwareClearPendingUpdateProcessors>(
        [](auto& c) { c.clearPendingUpdateProcessorsWithProcessorIds({0x11, 0x12}); });
    // The list is then read through ask and not answer, because answer records a failure when no
    // listener is called.
    EXPECT_EQ(answer<KDRFirmwareGetPendingUpdateFlags>([](auto& c) { c.getPendingUpdateFlags(); }).updateFlags, 0U);
    // Nothing pending is an empty list, which reaches no listener.
    EXPECT_TRUE(ask<KDRFirmwareGetPendingUpdateForProcessors>([](auto& c) { c.getPendingUpdateForProcessors(); })
                    .empty());
}

TEST_F(KDRSystemSimulatedRobotTest, TheShellEchoesOnTheConsoleAndPingsComeBack)
{
    const auto console = KDRApiAndShellSendStringToConsole::initWithToy(rig.toy);
    // The text comes back under a different command from the one that sends it, so this listener
    // is set up first and outlives the ask below.
    KDRHeardCalls<KDRApiAndShellSendStringToConsole> printed(*console);
    ask<KDRApiAndShellSendCommandToShell>([](auto& c) { c.sendCommandToShellWithShellCommandString("help"); });
    ASSERT_EQ(printed.calls().size(), 1U);
    // The robot puts "> " in front of the text it was sent.
    EXPECT_EQ(printed.calls()[0].args->consoleString, "> help");

    // Four bytes more than come back: the answer holds 16 of the 20.
    std::vector<uint8_t> twenty(20, 0x5A);
    EXPECT_EQ(answer<KDRApiAndShellPing>([&](auto& c) { c.pingWithData(twenty); }).data,
              std::vector<uint8_t>(16, 0x5A));
    const auto cids = answer<KDRApiAndShellGetSupportedCids>([](auto& c) { c.getSupportedCidsWithDid(0x1F); }).cids;
    // The comparison is sensitive to order, so the ids must come in ascending order as well as be
    // complete.
    EXPECT_EQ(cids, (std::vector<uint8_t>{19, 20, 21, 39, 49, 52}));
}

TEST_F(KDRSystemSimulatedRobotTest, UpTimeFollowsTheClockAndBadLengthsFail)
{
    const auto first = answer<KDRSystemInfoGetCoreUpTimeInMilliseconds>([](auto& c) { c.getCoreUpTimeInMilliseconds(); });
    rig.core.queue.advance(10s);
    const auto later = answer<KDRSystemInfoGetCoreUpTimeInMilliseconds>([](auto& c) { c.getCoreUpTimeInMilliseconds(); });
    // Between the two requests lie the 300 ms that the first ask advances and the 10 s added by
    // hand, hence 10300 ms. Changing the wait in ask changes this number.
    EXPECT_EQ(later.upTime - first.upTime, 10300U);

    // A magic number of the wrong width: the robot refuses it and the listeners hear its code.
    const auto command = KDRSystemInfoEraseConfigBlock::initWithToy(rig.toy);
    KDRHeardCalls<KDRSystemInfoEraseConfigBlock> heard(*command);
    // Sent straight through the toy, since the command's own operation writes a four-byte number
    // and could not produce a single byte. The refusal is still routed by device and command id to
    // the listener above.
    rig.toy->sendCommandWithDevice(KDRDevice::SystemInfo, 46, {0x01}, KDRDefaultTarget);
    rig.core.queue.advance(300ms);
    ASSERT_EQ(heard.calls().size(), 1U);
    ASSERT_TRUE(heard.calls()[0].error.has_value());
    EXPECT_EQ(heard.calls()[0].error->code, 0x05);
}

}  // namespace
}  // namespace kdr::test
