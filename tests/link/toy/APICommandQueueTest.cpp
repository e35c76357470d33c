/*
 * Drives a command queue on virtual time and checks what reaches its delegate, in which order and
 * after which delays. A submitted command goes on the link if that is idle and otherwise waits;
 * sendNext() reports the write as done and lets the next one go. Sending happens in main queue
 * tasks, so a test has to run the manual queue before it looks at the delegate. The tests cover
 * replacing of waiting commands, the timeout of a lost write, reset, destruction and submission
 * from several threads.
 */
#include "link/toy/APICommandQueue.h"

#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "tests/link/toy/RecordingQueueDelegate.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::LogCapture;

// The sequence number is also the only data byte, so a test can tell from the payload which packet
// was sent.
Packet command(uint8_t deviceId, uint8_t commandId, uint8_t sequence)
{
    return Packet(deviceId, commandId, sequence, 2, {sequence});
}

// The pair 0x16, 0x07 is in the replace table and 0x13, 0x01 is not, so drive() packets replace
// each other while other() packets keep their places.
Packet drive(uint8_t sequence) { return command(0x16, 0x07, sequence); }
Packet other(uint8_t sequence) { return command(0x13, 0x01, sequence); }

std::vector<uint8_t> sequences(const std::vector<Packet>& packets)
{
    std::vector<uint8_t> result;
    for (const Packet& packet : packets) result.push_back(packet.sequence());
    return result;
}

// Members are initialized before the constructor body runs, so the command queue exists before the
// main queue is installed. The destructor goes the other way: it destroys the command queue while
// the main queue is still installed, then uninstalls that before the member itself goes away.
class APICommandQueueTest : public ::testing::Test {
protected:
    APICommandQueueTest() { MainQueue::install(&mainQueue); }
    ~APICommandQueueTest() override
    {
        commandQueue.reset();
        MainQueue::install(nullptr);
    }

    // Completes the command on the link, as the robot does when its write is reported.
    void completeWrite()
    {
        commandQueue->sendNext();
        mainQueue.runUntilIdle();
    }

    void submit(const Packet& packet)
    {
        commandQueue->submit(packet);
        mainQueue.runUntilIdle();
    }

    ManualQueue mainQueue;
    test::RecordingQueueDelegate delegate;
    std::unique_ptr<APICommandQueue> commandQueue = std::make_unique<APICommandQueue>(&delegate);
};

TEST_F(APICommandQueueTest, OneCommandOnTheLinkAtATime)
{
    submit(other(1));
    submit(other(2));
    submit(other(3));
    // The waiting count leaves out the command on the link: 1 is sent, 2 and 3 wait.
    EXPECT_EQ(sequences(delegate.sent), std::vector<uint8_t>{1});
    EXPECT_TRUE(commandQueue->isBusy());
    EXPECT_EQ(commandQueue->waitingCount(), 2u);

    completeWrite();
    completeWrite();
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 2, 3}));
    completeWrite();
    EXPECT_FALSE(commandQueue->isBusy());

    completeWrite();  // nothing waits: stays idle
    EXPECT_FALSE(commandQueue->isBusy());
    submit(other(4));  // and the next command goes at once
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(APICommandQueueTest, ReplaceableCommandTakesThePlaceOfItsWaitingTwin)
{
    submit(other(1));  // on the link
    submit(drive(2));
    submit(other(3));
    submit(drive(4));
    submit(drive(5));
    // 4 takes the place of 2, then 5 that of 4, so 5 still goes ahead of 3, which was submitted
    // before it.
    EXPECT_EQ(commandQueue->waitingCount(), 2u);
    completeWrite();
    completeWrite();
    completeWrite();
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 5, 3}));
    // The data byte is 5 too: the whole packet is replaced, not just its sequence number.
    EXPECT_EQ(delegate.sent[1].data(), std::vector<uint8_t>{5});
}

TEST_F(APICommandQueueTest, WithReplacingDisabledEveryCommandWaits)
{
    commandQueue->setReplacingEnabled(false);
    submit(other(1));
    for (uint8_t s : {2, 3, 4}) submit(drive(s));
    submit(other(5));
    submit(other(6));  // not in the table: never replaced
    // Five completions are enough for six commands, since the first went out on submission.
    for (int i = 0; i < 5; ++i) completeWrite();
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(APICommandQueueTest, CommandOnTheLinkIsNotReplaced)
{
    // The first drive has left the waiting list by the time the second arrives, so the second
    // finds no twin and both are sent.
    submit(drive(1));
    submit(drive(2));
    completeWrite();
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 2}));
}

TEST_F(APICommandQueueTest, ReplaceTable)
{
    const std::vector<std::pair<uint8_t, uint8_t>> table = {
        {0x02, 0x30}, {0x02, 0x33}, {0x02, 0x20}, {0x02, 0x21}, {0x16, 0x01}, {0x16, 0x02},
        {0x16, 0x04}, {0x16, 0x07}, {0x16, 0x09}, {0x16, 0x08}, {0x16, 0x35}, {0x17, 0x0F},
        {0x17, 0x15}, {0x17, 0x0D}, {0x17, 0x2A}, {0x1A, 0x04}, {0x1A, 0x0E}, {0x1A, 0x1A},
        {0x1A, 0x1B}, {0x1A, 0x1C}, {0x1A, 0x2F}, {0x1A, 0x4F}};
    // Counting over all 65536 pairs rules out extra entries. With 22 distinct pairs listed and
    // each found replaceable, the table matches exactly.
    int count = 0;
    for (int device = 0; device < 256; ++device) {
        for (int cmd = 0; cmd < 256; ++cmd) {
            if (APICommandQueue::isReplaceable(static_cast<uint8_t>(device), static_cast<uint8_t>(cmd))) ++count;
        }
    }
    EXPECT_EQ(count, 22);
    for (const auto& [device, cmd] : table) EXPECT_TRUE(APICommandQueue::isReplaceable(device, cmd));
}

TEST_F(APICommandQueueTest, BurstOfDriveCommandsDoesNotGrowTheQueue)
{
    for (int i = 0; i < 10000; ++i) {
        // The main queue does not run inside this loop, so the bound has to hold at submission and
        // not only after the tasks have run. Sequences cycle through 1 to 255.
        commandQueue->submit(drive(static_cast<uint8_t>(i % 255 + 1)));
        ASSERT_LE(commandQueue->waitingCount(), 1u);
    }
    mainQueue.runUntilIdle();
    completeWrite();
    completeWrite();
    ASSERT_EQ(delegate.sent.size(), 2u);
    EXPECT_EQ(delegate.sent.front().sequence(), 1);
    // 9999 % 255 is 54, so the last drive has sequence 55; everything between it and the first was
    // replaced.
    EXPECT_EQ(delegate.sent.back().sequence(), 9999 % 255 + 1);
    EXPECT_FALSE(commandQueue->isBusy());
}

TEST_F(APICommandQueueTest, LostWriteTimesOutAfterTwoSecondsWithoutAnotherSubmission)
{
    LogCapture log;
    submit(other(1));
    submit(other(2));
    submit(drive(3));
    mainQueue.advance(1500ms);
    EXPECT_EQ(delegate.queueResets, 0);
    EXPECT_EQ(commandQueue->waitingCount(), 2u);

    // This completes the two seconds since command 1 went out. The timeout also drops 2 and 3,
    // which were still waiting, and frees the link.
    mainQueue.advance(500ms);
    EXPECT_EQ(delegate.queueResets, 1);
    EXPECT_EQ(delegate.writeResets, 1);
    EXPECT_EQ(commandQueue->waitingCount(), 0u);
    EXPECT_FALSE(commandQueue->isBusy());
    EXPECT_EQ(log.infos(), std::vector<std::string>{"Command Queue Timeout & Reset"});

    submit(other(4));  // the next command goes at once
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 4}));
    mainQueue.advance(10s);
    EXPECT_EQ(delegate.queueResets, 2);  // that one is lost too: one notice per lost command
}

TEST_F(APICommandQueueTest, EachCommandGetsItsOwnTwoSeconds)
{
    submit(other(1));
    submit(other(2));
    mainQueue.advance(1500ms);
    completeWrite();  // 1 written; 2 goes on the link now
    // Now at 3.0 s. A timer left over from command 1 would have fired at 2.0 s, while command 2
    // has been on the link for only 1.5 s.
    mainQueue.advance(1500ms);
    EXPECT_EQ(delegate.queueResets, 0);
    completeWrite();  // 2 written, nothing waits
    mainQueue.advance(10s);
    EXPECT_EQ(delegate.queueResets, 0);
    EXPECT_EQ(mainQueue.pendingCount(), 0u);  // no timer left behind
}

TEST_F(APICommandQueueTest, ResetDropsWaitingAndPendingSendsWithoutNotice)
{
    submit(other(1));
    submit(other(2));
    // Reset drops 2 and frees the link although 1 was never reported written. The delegate is told
    // to reset its write, but gets no queue reset notice, which is kept for timeouts.
    commandQueue->reset();
    commandQueue->submit(other(3));  // goes on the link at once: the queue is idle
    mainQueue.runUntilIdle();
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 3}));
    EXPECT_EQ(delegate.writeResets, 1);
    EXPECT_EQ(delegate.queueResets, 0);

    commandQueue->submit(other(4));
    commandQueue->reset();  // before 4's turn came
    mainQueue.runUntilIdle();
    completeWrite();
    EXPECT_EQ(sequences(delegate.sent), (std::vector<uint8_t>{1, 3}));
}

TEST_F(APICommandQueueTest, TasksOfADestroyedQueueDoNothing)
{
    // The main queue has not run yet, so the send is still pending when the command queue is
    // destroyed. Five seconds also outlast the two-second timeout.
    commandQueue->submit(other(1));
    commandQueue.reset();
    mainQueue.advance(5s);
    EXPECT_TRUE(delegate.sent.empty());
    EXPECT_EQ(delegate.queueResets, 0);
}

// Commands come from several host threads while the main queue runs the link.
TEST_F(APICommandQueueTest, SubmissionsFromManyThreadsAreSentOnceEachOnTheMainQueue)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            // The command id carries the thread number for the count at the end. Device 0x20 is
            // not in the replace table, so no submission can take the place of another.
            for (int i = 0; i < kPerThread; ++i) commandQueue->submit(command(0x20, static_cast<uint8_t>(t), 1));
        });
    }
    std::size_t seen = 0;
    // Each round accepts at most one new packet and then completes it. Virtual time is not
    // advanced here, so slow threads cannot cause a timeout.
    while (seen < kThreads * kPerThread) {
        mainQueue.runUntilIdle();
        if (delegate.sent.size() == seen) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(delegate.sent.size(), seen + 1) << "two commands on the link at once";
        ++seen;
        commandQueue->sendNext();
    }
    for (auto& thread : threads) thread.join();
    // One more run after the join would bring out a surplus send; the total must stay at 4 * 200 =
    // 800.
    mainQueue.runUntilIdle();
    EXPECT_EQ(delegate.sent.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_FALSE(delegate.offMainThread);
    std::vector<int> perThread(kThreads);
    for (const Packet& packet : delegate.sent) ++perThread[packet.commandId()];
    EXPECT_EQ(perThread, std::vector<int>(kThreads, kPerThread));
}

}  // namespace
}  // namespace kuldar
