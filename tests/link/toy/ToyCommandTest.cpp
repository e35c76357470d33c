// What a ready robot object does with commands and with what the robot sends back.
#include "tests/link/toy/ToyRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::ToyRig;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kApiDevice = 0x10, kPing = 0x00, kNoSuchCommand = 0x7F;
// An error code, not a command id: the refused command's failure event must carry it.
constexpr uint8_t kBadCommandId = 0x02;

// A ready robot of the type.
std::unique_ptr<ToyRig> readyRig(int32_t type)
{
    // Connecting runs ten virtual seconds by default, and the recorder is subscribed before that,
    // so the states of the connection are already in robot.states when a test gets the rig. The
    // check is an EXPECT because gtest's ASSERT macros need a function returning void; after a
    // failure here the test still goes on.
    auto rig = std::make_unique<ToyRig>();
    rig->connect(*rig->world->addRobot(type));
    EXPECT_EQ(rig->robot.toy->state(), Toy::Ready);
    return rig;
}

// As the bridge builds a host's command: an explicit target brings source 1 with it.
Packet command(Toy& toy, uint8_t device, uint8_t commandId, Bytes data = {}, uint8_t target = 0xFF)
{
    // Building a packet takes a sequence number from the robot object even if the packet is never
    // sent, so packets should be built in the order they are to be sent.
    Packet packet(device, commandId, toy.nextSequence(), 2, std::move(data));
    // 0xFF means no target here, so it cannot be asked for as a real one; the packet then keeps
    // its default target and source.
    if (target != 0xFF) {
        packet.setTargetId(target);
        packet.setSourceId(0x01);
    }
    return packet;
}

// The fields up to target describe the command to send. Device, command and data are also expected
// back in the answer, and apiVersion, flags and source are checked on the answer alone.
struct ResponseCase {
    int32_t type;
    uint8_t device;
    uint8_t command;
    Bytes data;  // the ping's data, echoed by the newer protocols
    uint8_t target;
    uint32_t apiVersion;
    uint8_t flags;
    uint8_t source;
};

class ToyResponse : public ::testing::TestWithParam<ResponseCase> {};

// In the type 13 case the command goes to target 0x12, and the answer must name 0x12 as its source
// and carry flags 0x2A. The three cases without a target expect 0x0A and source 0xFF. The answer's
// own target stays 0xFF in every case, even where the command named source 1.
TEST_P(ToyResponse, ReachesTheHostWithItsSourceOnlyWhenTheRobotNamedOne)
{
    const ResponseCase& c = GetParam();
    auto rig = readyRig(c.type);
    Toy& toy = *rig->robot.toy;
    toy.sendPacket(command(toy, c.device, c.command, c.data, c.target));
    rig->queue.advance(1s);
    // An ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(rig->robot.packets.size(), 1u);
    const Packet& answer = rig->robot.packets.front();
    EXPECT_EQ(answer.deviceId(), c.device);
    EXPECT_EQ(answer.commandId(), c.command);
    EXPECT_EQ(answer.sequence(), 1);  // a new robot's first command
    EXPECT_EQ(answer.data(), c.data);
    EXPECT_EQ(answer.apiVersion(), c.apiVersion);
    EXPECT_EQ(answer.flags(), c.flags);
    EXPECT_EQ(answer.sourceId(), c.source);
    EXPECT_EQ(answer.targetId(), 0xFF);
}

// Version 1 over Bluetooth LE and over the classic link, version 2, version 2.1 with a target.
INSTANTIATE_TEST_SUITE_P(Versions, ToyResponse,
                         ::testing::Values(ResponseCase{1, 0x00, 0x01, {}, 0xFF, 1, 0x0A, 0xFF},
                                           ResponseCase{7, 0x00, 0x01, {}, 0xFF, 1, 0x0A, 0xFF},
                                           ResponseCase{9, kApiDevice, kPing, {1, 2, 3}, 0xFF, 2, 0x0A, 0xFF},
                                           ResponseCase{13, kApiDevice, kPing, {1, 2, 3}, 0x12, 2, 0x2A, 0x12}));

// The ping queued behind the refused command shows that a refusal does not hold up the next
// command. The refusal must appear in failures and not in packets, the ping the other way round.
TEST(ToyCommand, RefusedCommandReachesOnlyTheFailureEvent)
{
    auto rig = readyRig(9);
    Toy& toy = *rig->robot.toy;
    toy.sendPacket(command(toy, kApiDevice, kNoSuchCommand));
    toy.sendPacket(command(toy, kApiDevice, kPing));
    rig->queue.advance(1s);
    ASSERT_EQ(rig->robot.failures.size(), 1u);
    EXPECT_EQ(rig->robot.failures[0].deviceId, kApiDevice);
    EXPECT_EQ(rig->robot.failures[0].commandId, kNoSuchCommand);
    EXPECT_EQ(rig->robot.failures[0].errorCode, kBadCommandId);
    ASSERT_EQ(rig->robot.packets.size(), 1u);  // the ping's answer only
    EXPECT_EQ(rig->robot.packets[0].commandId(), kPing);
}

// The sleep command of each protocol; with disconnect-after-sleep set, its answer takes the link
// down and still reaches the host.
struct SleepCase {
    int32_t type;
    uint8_t device;
    uint8_t command;
    Bytes data;
    uint8_t target;
};

class ToySleep : public ::testing::TestWithParam<SleepCase> {};

TEST_P(ToySleep, AnswerDisconnectsOnlyWhileAsked)
{
    const SleepCase& sleep = GetParam();
    for (const bool disconnectAfterSleep : {false, true}) {
        // Each pass needs its own rig, and the previous one is gone by then: a rig installs itself
        // process-wide, so two must not overlap.
        auto rig = readyRig(sleep.type);
        Toy& toy = *rig->robot.toy;
        toy.setDisconnectAfterSleep(disconnectAfterSleep);
        toy.sendPacket(command(toy, sleep.device, sleep.command, sleep.data, sleep.target));
        rig->queue.advance(2s);
        EXPECT_EQ(rig->robot.packets.size(), 1u);
        // The list starts with the 1 and 2 recorded while readyRig connected; only what follows
        // them comes from the sleep command.
        const std::vector<int32_t> states = disconnectAfterSleep ? std::vector<int32_t>{1, 2, 4, 0}
                                                                 : std::vector<int32_t>{1, 2};
        EXPECT_EQ(rig->robot.states, states);
        EXPECT_EQ(toy.disconnectAfterSleep(), disconnectAfterSleep);  // the flag stays as set
    }
}

// Bytes(5, 0) with parentheses is five zero bytes; braces would make it the two bytes 5 and 0.
INSTANTIATE_TEST_SUITE_P(Protocols, ToySleep,
                         ::testing::Values(SleepCase{1, 0x00, 0x22, Bytes(5, 0), 0xFF},
                                           SleepCase{9, 0x13, 0x01, {}, 0xFF},
                                           SleepCase{13, 0x13, 0x01, {}, 0x11}));

TEST(ToyCommand, SequenceNumbersRunFromOneTo255AndNeverZero)
{
    Toy toy;
    EXPECT_EQ(toy.nextSequence(), 1);
    // The loop uses up the 254 numbers 2 to 255, so the next call has to wrap, and it must give 1,
    // not 0.
    for (int i = 2; i <= 255; ++i) toy.nextSequence();
    EXPECT_EQ(toy.nextSequence(), 1);

    // Host threads may take numbers at once: the numbers still go round the cycle in step.
    Toy shared;
    std::map<int, int> counts;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // Four threads taking 2550 numbers make 10200, which is 40 full cycles of 255. Each
            // number must therefore turn up exactly 40 times; one number given out twice in place
            // of another would upset two counts. Changing the thread or loop count means changing
            // the 40 as well.
            for (int i = 0; i < 2550; ++i) {
                // Taken outside the lock so that the calls can really overlap; the mutex guards
                // only the map.
                const uint8_t sequence = shared.nextSequence();
                std::lock_guard lock(mutex);
                ++counts[sequence];
            }
        });
    }
    // The map is read without the lock below, which is sound only once every thread has been
    // joined.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counts.count(0), 0u);
    EXPECT_EQ(counts.size(), 255u);
    for (const auto& [sequence, count] : counts) EXPECT_EQ(count, 40) << sequence;
}

// Bytes are held until a newline arrives: "a" and "b" send nothing, "c\n" releases "s:abc\n", and
// "e\nf\n" completes the pending "d" and then gives a second message. The newline stays in the
// message.
TEST(ToyCommand, ShellBytesGoToTheHostALineAtATime)
{
    test::RecordedToy robot;
    const auto feed = [&](const std::string& text) {
        robot.toy->shellDataReceived(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    feed("a");
    feed("b");
    EXPECT_TRUE(robot.hostMessages.empty());
    feed("c\n");
    feed("d");
    feed("e\nf\n");
    EXPECT_EQ(robot.hostMessages, (std::vector<std::string>{"s:abc\n", "s:de\n", "s:f\n"}));
}

TEST(ToyCommand, SameStateTwiceIsRaisedOnceAndLoggedTwice)
{
    test::LogCapture log;
    test::RecordedToy robot;
    robot.toy->setState(Toy::Failed);
    robot.toy->setState(Toy::Failed);
    // The second call still logs "3 to 3" but raises no event, so subscribers can take each event
    // as a real change.
    EXPECT_EQ(robot.states, std::vector<int32_t>{Toy::Failed});
    const auto lines = log.infos();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " change state 0 to 3"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " change state 3 to 3"), 1);
}

// A command whose write never completes: the queue gives up after its time-out and the robot
// tells the host.
TEST(ToyCommand, LostCommandResetsTheQueueAndTellsTheHost)
{
    // A rig that is never connected, rather than a bare robot object, because the time-out can
    // only pass on the rig's virtual clock.
    ToyRig rig;
    Toy& toy = *rig.robot.toy;
    toy.sendPacket(command(toy, kApiDevice, kPing));  // no link: nothing is written
    rig.queue.advance(3s);
    EXPECT_EQ(rig.robot.hostMessages, std::vector<std::string>{"b:commandqueuereset()"});
    EXPECT_TRUE(rig.logged("Command Queue Timeout & Reset"));
}

TEST(ToyCommand, WithoutALinkOperationsAnswerMinusOne)
{
    test::LogCapture log;
    Toy toy;
    // Disconnecting with no link counts as success, unlike the calls below.
    EXPECT_EQ(toy.disconnect(), 0);
    EXPECT_EQ(toy.reconnect(), -1);
    EXPECT_EQ(toy.initialize(), -1);
    EXPECT_EQ(toy.sendShellCommand("help"), -1);
    EXPECT_EQ(toy.handleStateChange(2), -1);
    EXPECT_EQ(toy.handleCharacteristicDiscovered("s", "c"), -1);
    EXPECT_EQ(toy.handleCharacteristicWritten(1, true), -1);
    EXPECT_EQ(toy.handleCharacteristicUpdated(1, nullptr, 0), -1);
    EXPECT_EQ(toy.handleOptionsUpdated(1), -1);
    EXPECT_EQ(toy.handleHeartbeat(), -1);
    EXPECT_EQ(toy.handleConnectionStateChange(2), -1);
    EXPECT_EQ(toy.state(), Toy::Disconnected);
    // The whole list is compared, so the calls that log no error must stay silent too.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"*** ERROR *** toy handleStateChange _connection is NULL",
                                                      "*** ERROR *** No connection!"}));
}

}  // namespace
}  // namespace kuldar
