/*
 * Tests the Bluetooth LE link through a rig that joins it to the platform, a fake backend and a
 * queue of virtual time. API frames are cut into pieces, and the link pauses after a piece with
 * response until the test completes that write, so each test decides when a frame moves on. The
 * tests follow frames, link states, characteristic values, listeners and shell text from the link
 * to the backend and back to the recording delegate. Link loss gets its own tests, because a robot
 * in its bootloader is followed through its restart instead of being reported as gone.
 */
#include "link/toy/BtLeConnection.h"

#include "tests/link/toy/BleLinkRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kuldar {
namespace {

using test::BleLinkRig;
using test::LogCapture;

// Counts up from 1 and wraps from 255 to 0. Neighbouring pieces of 20 bytes therefore differ, and
// a lost or swapped piece shows up when the writes are joined again.
std::vector<uint8_t> frame(std::size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// Puts the values of all recorded writes together in the order the backend got them, whatever
// their characteristic.
std::vector<uint8_t> joinedWrites(const test::OneRobotBleBackend& backend)
{
    std::vector<uint8_t> bytes;
    for (const auto& write : backend.writes) bytes.insert(bytes.end(), write.value.begin(), write.value.end());
    return bytes;
}

std::vector<bool> acknowledgedFlags(const test::OneRobotBleBackend& backend)
{
    std::vector<bool> flags;
    for (const auto& write : backend.writes) flags.push_back(write.withResponse);
    return flags;
}

class BtLeConnectionTest : public ::testing::Test {
protected:
    // Expects the result 0, which a frame gets even when it has to wait or will fail later;
    // failures arrive through the delegate's write completion. An empty frame gives 1 and so
    // cannot go through this helper.
    void write(const std::vector<uint8_t>& bytes)
    {
        EXPECT_EQ(rig.connection->writeApiData(bytes.data(), bytes.size()), 0);
        rig.queue.runUntilIdle();
    }

    BleLinkRig rig;
};

TEST_F(BtLeConnectionTest, FirstDiscoveredCharacteristicMakesTheLinkConnected)
{
    rig.connect();
    EXPECT_EQ(rig.delegate.states, (std::vector<int32_t>{1, 2}));
    // Bytes that may go out before a piece must be acknowledged. The piece counts in the tests
    // below follow from this number and the piece length of 20.
    EXPECT_EQ(rig.connection->writeAckInterval(), 350u);
    EXPECT_TRUE(rig.connection->radioDescriptor()->isDiscovered(rig.hashOf(BleLinkRig::kApi)));
    EXPECT_TRUE(rig.connection->radioDescriptor()->isDiscovered(rig.hashOf(BleLinkRig::kAntiDos)));
}

TEST_F(BtLeConnectionTest, WritesALongFramePausingOnEachAcknowledgedPiece)
{
    rig.connect();
    const auto bytes = frame(400);
    write(bytes);
    // 17 pieces make 340 bytes, still under 350; the 18th makes 360 and is sent with response, so
    // the link stops there with two pieces left.
    ASSERT_EQ(rig.backend.writes.size(), 18u);  // up to the first piece with response
    EXPECT_TRUE(rig.backend.writes.back().withResponse);
    EXPECT_TRUE(rig.delegate.writesCompleted.empty());

    rig.completeWrite();
    // The acknowledgement restarts the byte count, so piece 19 goes out without response. Piece 20
    // asks for one because it ends the frame.
    ASSERT_EQ(rig.backend.writes.size(), 20u);
    // An acknowledgement in the middle of a frame moves the link on but does not complete the
    // frame.
    EXPECT_TRUE(rig.delegate.writesCompleted.empty());
    rig.completeWrite();

    std::vector<bool> expected(20, false);
    // Indexes count from 0, so these are pieces 18 and 20.
    expected[17] = expected[19] = true;
    EXPECT_EQ(acknowledgedFlags(rig.backend), expected);
    EXPECT_EQ(joinedWrites(rig.backend), bytes);
    EXPECT_EQ(rig.backend.writes.front().characteristic, BleLinkRig::kApi);
    EXPECT_EQ(rig.delegate.writesCompleted, std::vector<bool>{true});
    EXPECT_FALSE(rig.connection->isWriting());
}

TEST_F(BtLeConnectionTest, ASecondFrameWaitsBehindTheFirst)
{
    rig.connect();
    write(frame(6));
    write(frame(7));
    // The second frame was accepted, but its piece stays queued until the first frame's only piece
    // has been acknowledged. The lengths 6 and 7 tell the two apart.
    EXPECT_EQ(rig.backend.writes.size(), 1u);
    rig.completeWrite();
    ASSERT_EQ(rig.backend.writes.size(), 2u);
    EXPECT_EQ(rig.backend.writes[1].value, frame(7));
    rig.completeWrite();
    EXPECT_EQ(rig.delegate.writesCompleted, (std::vector<bool>{true, true}));
}

TEST_F(BtLeConnectionTest, EmptyFrameWritesNothing)
{
    rig.connect();
    const uint8_t byte = 0;
    // The result 1 marks a frame with nothing to send. No completion will follow it, so a caller
    // must not wait for one.
    EXPECT_EQ(rig.connection->writeApiData(&byte, 0), 1);
    rig.queue.runUntilIdle();
    EXPECT_TRUE(rig.backend.writes.empty());
    EXPECT_FALSE(rig.connection->isWriting());
}

TEST_F(BtLeConnectionTest, FailedAcknowledgementEndsTheFrameAsFailed)
{
    rig.connect();
    write(frame(400));
    rig.completeWrite(false);  // piece 18
    EXPECT_EQ(rig.backend.writes.size(), 18u);  // pieces 19 and 20 dropped
    EXPECT_EQ(rig.delegate.writesCompleted, std::vector<bool>{false});
    EXPECT_FALSE(rig.connection->isWriting());

    // A failed frame leaves the link ready for more. This frame is a single piece, so here the
    // failure hits the last piece rather than a middle one.
    write(frame(6));
    rig.completeWrite(false);
    EXPECT_EQ(rig.delegate.writesCompleted, (std::vector<bool>{false, false}));
}

TEST_F(BtLeConnectionTest, RefusedWriteCompletesAsFailedAndTheNextFrameIsWritten)
{
    LogCapture log;
    rig.connect();
    // The platform no longer holds the peripheral: every write is refused at once.
    void* peripheral = rig.connection->platformPeripheral();
    // Taken away behind the link's back: the link still holds the handle, so it tries to write and
    // gets the refusal from the platform.
    Bthp_destroyPeripheral(peripheral);
    rig.delegate.onWriteCompleted = [&](bool) {
        // Whoever waits for the frame goes on at once with the next one.
        const auto next = frame(6);
        rig.delegate.onWriteCompleted = nullptr;
        rig.connection->writeApiData(next.data(), next.size());
    };
    write(frame(400));
    // The first entry is the frame of 400 bytes, the second the 6 bytes written from inside its
    // completion. The link must therefore have finished with the failed frame before it tells the
    // delegate, or the new frame would be caught up in the old one's end.
    EXPECT_EQ(rig.delegate.writesCompleted, (std::vector<bool>{false, false}));
    EXPECT_FALSE(rig.connection->isWriting());
    EXPECT_TRUE(rig.backend.writes.empty());
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 2u);  // one refused piece per frame; the rest of the frame is dropped
    EXPECT_NE(errors[0].find("Immediate error writing characteristic: -104"), std::string::npos);
}

TEST_F(BtLeConnectionTest, UnmappedApiCharacteristicCompletesAsFailed)
{
    LogCapture log;
    // The helper still sees 0 here: a missing mapping is found when the first piece is written,
    // not when the frame is accepted.
    write(frame(45));  // nothing discovered yet
    EXPECT_EQ(rig.delegate.writesCompleted, std::vector<bool>{false});
    EXPECT_FALSE(rig.connection->isWriting());
    const auto errors = log.errors();
    // The frame has three pieces, 20, 20 and 5 bytes, but the first failure drops the other two,
    // so one error is logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot write characteristic, it is not mapped!"), std::string::npos);
}

TEST_F(BtLeConnectionTest, OnlyTheApiCharacteristicAdvancesThePump)
{
    struct WriteRecorder : CharacteristicWriteListener {
        void characteristicWritten(uint32_t hash, bool success) override { seen.push_back({hash, success}); }
        std::vector<std::pair<uint32_t, bool>> seen;
    } listener;
    rig.connect();
    rig.connection->addCharacteristicWriteListener(&listener);
    write(frame(6));

    const uint32_t antiDos = rig.hashOf(BleLinkRig::kAntiDos);
    // Reported by hand for a characteristic that carries no frames. Listeners hear of it, but the
    // API piece must go on waiting for its own report.
    rig.connection->characteristicWritten(antiDos, true);
    EXPECT_TRUE(rig.delegate.writesCompleted.empty());
    EXPECT_TRUE(rig.connection->isWriting());
    rig.completeWrite();
    EXPECT_EQ(rig.delegate.writesCompleted, std::vector<bool>{true});
    const uint32_t api = rig.hashOf(BleLinkRig::kApi);
    EXPECT_EQ(listener.seen, (std::vector<std::pair<uint32_t, bool>>{{antiDos, true}, {api, true}}));

    // A report with no piece waiting (late, or doubled) neither completes nor pumps anything.
    rig.connection->characteristicWritten(api, true);
    EXPECT_EQ(rig.delegate.writesCompleted, std::vector<bool>{true});
    // The listener lives on this test's stack and the link outlives it, so it has to be taken off
    // before the test returns.
    rig.connection->removeCharacteristicWriteListener(&listener);
}

TEST_F(BtLeConnectionTest, ClearWriteQueueDropsPiecesAndALateReportChangesNothing)
{
    rig.connect();
    write(frame(400));
    // Piece 18 is waiting for its report at this point, and pieces 19 and 20 are still queued.
    // Clearing drops both and gives up the wait.
    rig.connection->clearWriteQueue();
    EXPECT_FALSE(rig.connection->isWriting());
    rig.completeWrite();  // the report of the abandoned piece 18
    EXPECT_EQ(rig.backend.writes.size(), 18u);
    EXPECT_TRUE(rig.delegate.writesCompleted.empty());

    write(frame(6));
    rig.completeWrite();
    // The 18 old pieces plus the one piece of the new frame. The late report was not mistaken for
    // this frame's acknowledgement.
    EXPECT_EQ(rig.backend.writes.size(), 19u);
    EXPECT_EQ(rig.delegate.writesCompleted, std::vector<bool>{true});
}

// One way to lose the link. The three flags are set on the link beforehand; reconnects counts
// connects beyond the first, and statesAfterLoss lists what the delegate hears from the loss
// onwards.
struct LinkLossCase {
    const char* name;
    bool inBootloader;
    bool mainAppCorrupt;
    bool rebootExpected;
    int reconnects;
    std::vector<int32_t> statesAfterLoss;
};

// The outcome depends on the flags. In the main application, or with a corrupt one, the loss is
// reported as state 0. With a reboot expected, the delegate hears nothing and no connect follows.
// In the bootloader with neither flag, the link connects again by itself and the delegate sees 1
// and 2 but no 0.
TEST_F(BtLeConnectionTest, PlatformLinkLoss)
{
    const std::vector<LinkLossCase> cases = {
        {"main application", false, false, false, 0, {0}},
        {"bootloader, corrupt application", true, true, false, 0, {0}},
        {"bootloader, reboot expected", true, false, true, 0, {}},
        {"bootloader: follow the restart", true, false, false, 1, {1, 2}},
    };
    for (const LinkLossCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A rig for each case starts its connect count and states from nothing and installs its
        // own backend.
        BleLinkRig local;
        local.connect();
        BtLeConnection& link = *local.connection;
        if (c.inBootloader) link.setInBootloader(true);
        if (c.mainAppCorrupt) link.setMainAppCorrupt(true);
        link.setRebootExpected(c.rebootExpected);
        const auto bytes = frame(400);
        // Leaves the frame stopped at piece 18, so that the loss also has to clear a write in
        // progress.
        link.writeApiData(bytes.data(), bytes.size());
        local.queue.runUntilIdle();
        local.delegate.states.clear();

        void* before = link.platformPeripheral();
        local.backend.dropLink();
        local.queue.runUntilIdle();
        EXPECT_FALSE(link.isWriting());
        EXPECT_EQ(local.backend.connects, 1 + c.reconnects);
        EXPECT_EQ(local.delegate.states, c.statesAfterLoss);
        if (c.reconnects > 0) {
            // Following the restart gives the link a new peripheral, and the characteristics are
            // discovered anew on it.
            EXPECT_NE(link.platformPeripheral(), before);
            EXPECT_TRUE(link.radioDescriptor()->isDiscovered(local.hashOf(BleLinkRig::kApi)));
        } else {
            // Without a reconnect the discovered marks are gone, so later operations count as not
            // mapped.
            EXPECT_FALSE(link.radioDescriptor()->isDiscovered(local.hashOf(BleLinkRig::kApi)));
        }
    }
}

// A robot that keeps coming back in its bootloader: followed at once, then after 500 ms and
// 1 s, then given up on with the link failed. A connect by its owner starts the count afresh.
TEST_F(BtLeConnectionTest, RestartsFromTheBootloaderAreFollowedAFewTimesWithGrowingPauses)
{
    using namespace std::chrono_literals;
    LogCapture log;
    rig.connect();
    BtLeConnection& link = *rig.connection;
    // One more restart seen from the link: it is marked as in the bootloader and then lost. The
    // mark has to be set before the loss, since that is when the link decides whether to follow.
    const auto comesBackInItsBootloader = [&] {
        link.setInBootloader(true);
        rig.backend.dropLink();
        rig.queue.runUntilIdle();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rig.backend.connects = 0;
        rig.delegate.states.clear();
        // Running the queue until idle does not move virtual time, so a delayed connect stays
        // pending. It must be absent after 499 ms or 999 ms and present one millisecond later.
        for (const auto pause : {0ms, 500ms, 1000ms}) {
            comesBackInItsBootloader();
            if (pause > 0ms) {
                EXPECT_EQ(rig.backend.connects, 0);
                rig.queue.advance(pause - 1ms);
                EXPECT_EQ(rig.backend.connects, 0);
                rig.queue.advance(1ms);
            }
            EXPECT_EQ(rig.backend.connects, 1);
            // Back to 0, so each restart is checked for exactly one connect of its own.
            rig.backend.connects = 0;
        }
        comesBackInItsBootloader();
        // Ten seconds is far beyond the longest pause seen, so a fourth follow would have shown
        // itself by now.
        rig.queue.advance(10s);
        EXPECT_EQ(rig.backend.connects, 0);
        // Three followed restarts give a pair of 1 and 2 each; the fourth loss gives 3, for
        // failed.
        EXPECT_EQ(rig.delegate.states, (std::vector<int32_t>{1, 2, 1, 2, 1, 2, 3}));
        EXPECT_TRUE(log.errors().back().find("still in its bootloader after 3 restarts") != std::string::npos);
        // The second round sees the same pauses only if this connect has reset the count. Its own
        // connect and states are wiped at the top of the loop.
        link.connect();
        rig.queue.runUntilIdle();
    }
}

// Nothing would report the end of a link that is already gone, or not yet back.
TEST_F(BtLeConnectionTest, DisconnectWithoutAPlatformLinkEndsAtOnce)
{
    rig.connect();
    BtLeConnection& link = *rig.connection;
    link.setInBootloader(true);
    rig.backend.dropLink();
    rig.queue.runUntilIdle();
    rig.backend.dropLink();  // came back in its bootloader: the next follow waits
    rig.queue.runUntilIdle();
    rig.delegate.states.clear();
    link.disconnect();
    // The pending follow was due after 500 ms. Five seconds show that disconnecting cancelled it.
    rig.queue.advance(std::chrono::seconds(5));
    EXPECT_EQ(rig.delegate.states, (std::vector<int32_t>{4, 0}));
    // The owner's connect and the immediate follow of the first restart; the second follow never
    // took place.
    EXPECT_EQ(rig.backend.connects, 2);

    // Asked to disconnect while in its bootloader, the link ends instead of following.
    link.connect();
    rig.queue.runUntilIdle();
    rig.delegate.states.clear();
    link.disconnect();
    rig.queue.runUntilIdle();
    EXPECT_EQ(rig.delegate.states, (std::vector<int32_t>{4, 0}));
    // The explicit connect just above is the third. Had the link followed its own disconnect,
    // there would be a fourth.
    EXPECT_EQ(rig.backend.connects, 3);
}

TEST_F(BtLeConnectionTest, ConnectRefusedByThePlatformFailsTheLink)
{
    BtLeConnection link(&rig.delegate, RadioDescriptor::forToyType(test::NewerFamily::kToyType), "ZU-1/L-60/");
    EXPECT_LT(link.connect(), 0);
    // The queue has not been run, so both states were reported before connect returned.
    EXPECT_EQ(rig.delegate.states, (std::vector<int32_t>{1, 3}));
}

TEST_F(BtLeConnectionTest, PlatformStatesPassThroughAndOutOfRangeValuesAreIgnored)
{
    LogCapture log;
    // No peripheral is involved; the states are fed in directly. 6 and -1 are out of range. The
    // final 2 is logged but not passed on, because the link counts as connected only once a first
    // characteristic has been discovered.
    for (int32_t state : {1, 3, 4, 5, 6, -1, 2}) rig.connection->handleStateChange(state);
    EXPECT_EQ(rig.delegate.states, (std::vector<int32_t>{1, 3, 4, 5}));
    EXPECT_TRUE(log.containsInfo("BtLe handleStateChange - state:6 previousState:5"));
    EXPECT_TRUE(log.containsInfo("BtLe platform-connection established"));
}

TEST_F(BtLeConnectionTest, ValuesGoToTheirRoleAndToEveryListener)
{
    struct ValueRecorder : CharacteristicUpdatedListener {
        void characteristicUpdated(uint32_t hash, const uint8_t*, std::size_t length) override
        {
            seen.push_back({hash, length});
        }
        std::vector<std::pair<uint32_t, std::size_t>> seen;
    } first, second;
    LogCapture log;
    rig.connect();
    rig.connection->addCharacteristicUpdatedListener(&first);
    rig.connection->addCharacteristicUpdatedListener(&second);
    rig.backend.notify(BleLinkRig::kApiService, BleLinkRig::kApi, {0x8D, 0x0A});
    rig.backend.notify(BleLinkRig::kApiService, BleLinkRig::kShell, {'o', 'k'});
    rig.backend.notify(BleLinkRig::kDfuService, BleLinkRig::kDfuInfo, {1, 2, 3});
    rig.backend.notify(BleLinkRig::kDfuService, BleLinkRig::kAntiDos, {9});
    // An empty value still reaches the listeners, with length 0, and leaves the API bytes recorded
    // by the delegate as they were.
    rig.backend.notify(BleLinkRig::kApiService, BleLinkRig::kApi, {});
    rig.queue.runUntilIdle();

    EXPECT_EQ(rig.delegate.api, (std::vector<uint8_t>{0x8D, 0x0A}));
    EXPECT_EQ(rig.delegate.shell, (std::vector<uint8_t>{'o', 'k'}));
    EXPECT_EQ(rig.delegate.dfu, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(log.containsInfo("Received API: 8D-0A"));
    // Listeners get each value in order of arrival, including the one from kAntiDos, which shows
    // up in none of the delegate's three buffers.
    const std::vector<std::pair<uint32_t, std::size_t>> expected = {
        {rig.hashOf(BleLinkRig::kApi), 2}, {rig.hashOf(BleLinkRig::kShell), 2}, {rig.hashOf(BleLinkRig::kDfuInfo), 3},
        {rig.hashOf(BleLinkRig::kAntiDos), 1}, {rig.hashOf(BleLinkRig::kApi), 0}};
    EXPECT_EQ(first.seen, expected);

    rig.connection->removeCharacteristicUpdatedListener(&first);
    rig.connection->characteristicUpdated(0, nullptr, 5);  // no role has hash 0; a null value counts as empty
    // The removed listener stays at its five values, while the second one receives the sixth.
    EXPECT_EQ(first.seen.size(), 5u);
    EXPECT_EQ(second.seen.back(), (std::pair<uint32_t, std::size_t>{0, 0}));
    EXPECT_EQ(rig.delegate.api.size(), 2u);
    rig.connection->removeCharacteristicUpdatedListener(&second);
}

TEST_F(BtLeConnectionTest, ListenersRemovedDuringADeliveryAreNotCalled)
{
    // A step that finishes removes itself and may take a later step with it.
    struct Step : HeartbeatListener {
        BtLeConnection* link = nullptr;
        Step* alsoRemove = nullptr;
        int ticks = 0;
        void heartbeat() override
        {
            ++ticks;
            // Removes an entry while the link is still going through its listeners, which the
            // delivery has to withstand.
            link->removeHeartbeatListener(this);
            if (alsoRemove) link->removeHeartbeatListener(alsoRemove);
        }
    };
    Step a, b, c;
    a.link = b.link = c.link = rig.connection.get();
    a.alsoRemove = &b;
    rig.connection->addHeartbeatListener(&a);
    rig.connection->addHeartbeatListener(&b);
    rig.connection->addHeartbeatListener(&c);
    EXPECT_EQ(rig.connection->heartbeat(), 0);
    EXPECT_EQ(a.ticks, 1);
    // b was registered when the heartbeat began but was removed by a before its turn. c comes
    // after the removed entries and must not be skipped.
    EXPECT_EQ(b.ticks, 0);
    EXPECT_EQ(c.ticks, 1);
}

TEST_F(BtLeConnectionTest, HeartbeatListeners)
{
    struct Counter : HeartbeatListener {
        void heartbeat() override { ++ticks; }
        int ticks = 0;
    } first, second;
    EXPECT_EQ(rig.connection->heartbeat(), 0);  // none registered
    rig.connection->addHeartbeatListener(&first);
    rig.connection->addHeartbeatListener(&second);
    rig.connection->addHeartbeatListener(&first);  // registered twice, called twice
    rig.connection->heartbeat();
    EXPECT_EQ(first.ticks, 2);
    rig.connection->removeHeartbeatListener(&first);  // removes the first entry only
    rig.connection->heartbeat();
    EXPECT_EQ(first.ticks, 3);
    EXPECT_EQ(second.ticks, 2);
    rig.connection->removeAllHeartbeatListeners();
    rig.connection->heartbeat();
    // 3 for the first and 2 for the second, unchanged by the last heartbeat.
    EXPECT_EQ(first.ticks + second.ticks, 5);
}

TEST_F(BtLeConnectionTest, NotificationSettingChangesRaiseTheOptionsEvent)
{
    std::vector<uint32_t> hashes;
    const auto token = rig.connection->CharacteristicOptionsUpdated.subscribe(
        [&](BtLeConnection&, const CharacteristicOptionsUpdatedEventArgs& args) {
            hashes.push_back(args.characteristicHash);
        });
    rig.connect();
    const uint32_t api = rig.hashOf(BleLinkRig::kApi);
    EXPECT_GE(rig.connection->subscribeCharacteristic(api, true), 0);
    rig.queue.runUntilIdle();
    // One event, raised by the subscription. Connecting and discovering alone raised none,
    // although the handler was already in place.
    EXPECT_EQ(hashes, std::vector<uint32_t>{api});
    EXPECT_EQ(rig.backend.notifySwitches, (std::vector<std::pair<std::string, bool>>{{BleLinkRig::kApi, true}}));
    // The handler refers to the local hashes, so it must not stay subscribed after the test.
    rig.connection->CharacteristicOptionsUpdated.unsubscribe(token);
}

TEST_F(BtLeConnectionTest, CharacteristicOperations)
{
    LogCapture log;
    const uint32_t antiDos = rig.hashOf(BleLinkRig::kAntiDos);
    const uint8_t code[] = {1, 2, 3};
    // Without a mapping the call ends before the peripheral is looked at: both are missing here,
    // and kNotMapped is the answer.
    EXPECT_EQ(rig.connection->writeCharacteristic(antiDos, code, 3, 1), BtLeConnection::kNotMapped);
    EXPECT_EQ(rig.connection->readCharacteristic(antiDos), BtLeConnection::kNotMapped);
    EXPECT_EQ(rig.connection->subscribeCharacteristic(antiDos, true), BtLeConnection::kNotMapped);
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Could not write characteristic, the characteristic is not mapped"), std::string::npos);
    char line[128];
    // The link prints the hash as a signed number, so one above 0x7FFFFFFF appears negative. The
    // expected text is built with the same conversion.
    std::snprintf(line, sizeof line, "Could not read characteristic, the characteristic hash %d is not mapped",
                  static_cast<int32_t>(antiDos));
    EXPECT_NE(errors[1].find(line), std::string::npos);

    // Discovered on this link, but no platform peripheral yet.
    rig.connection->characteristicDiscovered(BleLinkRig::kDfuService, BleLinkRig::kAntiDos);
    EXPECT_EQ(rig.connection->writeCharacteristic(antiDos, code, 3, 1), BtLeConnection::kNoPeripheral);
    EXPECT_EQ(rig.connection->readCharacteristic(antiDos), BtLeConnection::kNoPeripheral);
    EXPECT_EQ(rig.connection->subscribeCharacteristic(antiDos, false), BtLeConnection::kNoPeripheral);

    rig.connect();
    // The last argument chooses the kind of write: 0 sends without response, 1 with, as the
    // backend's records confirm below. Success is a value of at least 1, unlike the 0 of
    // writeApiData.
    EXPECT_GE(rig.connection->writeCharacteristic(antiDos, code, 3, 0), 1);
    EXPECT_GE(rig.connection->writeCharacteristic(antiDos, code, 3, 1), 1);
    EXPECT_EQ(rig.connection->readCharacteristic(antiDos), 0);
    rig.queue.runUntilIdle();
    ASSERT_EQ(rig.backend.writes.size(), 2u);
    EXPECT_FALSE(rig.backend.writes[0].withResponse);
    EXPECT_TRUE(rig.backend.writes[1].withResponse);
    EXPECT_EQ(rig.backend.writes[1].value, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(rig.backend.reads, std::vector<std::string>{BleLinkRig::kAntiDos});
}

TEST_F(BtLeConnectionTest, ShellNeedsItsCharacteristicAndInitialisation)
{
    LogCapture log;
    const uint8_t text[] = {'h', 'i'};
    EXPECT_EQ(rig.connection->initializeShell(), BtLeConnection::kNotMapped);
    EXPECT_EQ(rig.connection->sendShellData(text, 2), BtLeConnection::kNotMapped);
    rig.connect();
    EXPECT_EQ(rig.connection->sendShellData(text, 2), BtLeConnection::kShellNotInitialised);
    const auto errors = log.errors();
    // Both errors come from sendShellData; the initializeShell call that found no mapping logged
    // nothing.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Could not send shell data, the command characteristic is not mapped"),
              std::string::npos);
    EXPECT_NE(errors[1].find("shell not initialized - use bridge shell initialize command first"),
              std::string::npos);

    EXPECT_EQ(rig.connection->initializeShell(), 0);
    // Repeating the call succeeds but does not switch notifications on again: the backend sees one
    // switch in all.
    EXPECT_EQ(rig.connection->initializeShell(), 0);
    rig.queue.runUntilIdle();
    EXPECT_EQ(rig.backend.notifySwitches, (std::vector<std::pair<std::string, bool>>{{BleLinkRig::kShell, true}}));
}

TEST_F(BtLeConnectionTest, ShellTextGoesInAcknowledgedPiecesOfTwenty)
{
    rig.connect();
    rig.connection->initializeShell();
    const auto text = frame(45);
    EXPECT_GE(rig.connection->sendShellData(text.data(), text.size()), 1);
    EXPECT_GE(rig.connection->sendShellData(nullptr, 0), 1);  // one empty write
    rig.queue.runUntilIdle();
    // All four writes are out although none has been completed. Shell text does not pause for
    // acknowledgements the way an API frame does.
    ASSERT_EQ(rig.backend.writes.size(), 4u);
    std::vector<std::size_t> lengths;
    for (const auto& write : rig.backend.writes) {
        EXPECT_EQ(write.characteristic, BleLinkRig::kShell);
        EXPECT_TRUE(write.withResponse);
        lengths.push_back(write.value.size());
    }
    // 45 bytes make 20, 20 and 5; the null text of length 0 makes the last, empty write.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{20, 20, 5, 0}));
}

TEST_F(BtLeConnectionTest, ShellIsSwitchedOnAgainAfterTheLinkCameBack)
{
    rig.connect();
    rig.connection->initializeShell();
    rig.connection->setInBootloader(true);  // the link follows the robot's restart
    rig.backend.dropLink();
    rig.queue.runUntilIdle();
    rig.connection->initializeShell();
    rig.queue.runUntilIdle();
    // One switch for each connection. The restart ended the shell's initialised state; had it been
    // kept, the second call would have done nothing and the robot would send no shell text.
    EXPECT_EQ(rig.backend.notifySwitches.size(), 2u);
}

}  // namespace
}  // namespace kuldar
